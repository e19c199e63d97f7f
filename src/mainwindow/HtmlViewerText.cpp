/*
 * Copies the page and puts a paragraph start between a heading's end tag and an image tag that
 * only whitespace separates from it.
 */
#include "HtmlViewerText.h"

#include <QRegularExpression>

namespace HtmlViewerText {

QString forViewer(const QString &page)
{
    static const QRegularExpression headingThenPicture(QStringLiteral("(</h[1-6]>)(\\s*<img\\b)"),
                                                       QRegularExpression::CaseInsensitiveOption);
    QString text = page;
    text.replace(headingThenPicture, QStringLiteral("\\1<p>\\2"));
    return text;
}

} // namespace HtmlViewerText
