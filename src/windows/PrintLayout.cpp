#include "PrintLayout.h"

#include <QRegularExpression>

#include <cmath>

namespace PrintLayout {

namespace {

const QString Arial = QStringLiteral("Arial");

qint64 whole(double value)
{
    return qint64(std::trunc(value));
}

} // namespace

std::optional<qint64> otherSurface(qint64 view, const std::array<qint64, 4> &pictureIDs)
{
    static const qint64 pair[4] = {2, 3, 0, 1};
    if (view < 0 || view > 3)
        return std::nullopt;
    const qint64 other = pair[view];
    if (pictureIDs[size_t(other)] == 0)
        return std::nullopt;
    return other;
}

PagePlan planPages(PageRange range, bool hasOtherSurface, bool everything)
{
    PagePlan plan;
    plan.currentView = range.first == 1;
    plan.otherView = plan.currentView && range.last > 1 && hasOtherSurface;
    plan.text = everything && range.last > 1;
    plan.textOnNewPage = plan.text && plan.currentView;
    return plan;
}

QString legendTitle(const QString &translated)
{
    static const QRegularExpression lineBreak(QStringLiteral("<BR>"), QRegularExpression::CaseInsensitiveOption);
    QString title = translated;
    return title.replace(lineBreak, QStringLiteral(" "));
}

qint64 printLegend(PageSurface &g, const Picture &legend, const QString &title, qint64 x)
{
    // Measured in whatever the page holds before the title's own settings.
    const double h = g.stringHeight(title, g.pageWidth());
    g.setTextFont(Arial);
    g.setTextSize(14);
    g.setBold(true);
    g.setForeColor(HeadingColour);
    g.drawString(title, double(x), h + 3, 0);
    g.drawPicture(legend, double(2 * x), h + 8, double(whole(legend.width() / 2.0)),
                  double(whole(legend.height() / 2.0)));
    return whole(h + 8 + legend.height() / 2.0 + 5);
}

QString printableText(const QString &text)
{
    static const QRegularExpression lineBreak(QStringLiteral("<br\\s*/?>"), QRegularExpression::CaseInsensitiveOption);
    QString printable = text;
    return printable.replace(lineBreak, QStringLiteral("\n"));
}

qint64 printSection(const QString &heading, const QString &sectionText, PageSurface &g, qint64 y, qint64 x)
{
    const QString text = printableText(sectionText);
    const double W = g.pageWidth();
    const double H = g.pageHeight();
    g.setTextFont(Arial);
    QString title = heading;
    if (title.startsWith(QLatin1String("<h2>"))) {
        title.remove(0, 4);
        g.setTextSize(14);
    } else if (title.startsWith(QLatin1String("<h3>"))) {
        title.remove(0, 4);
        g.setTextSize(12);
    }
    g.setForeColor(HeadingColour);
    g.setBold(true);
    const double hh = g.stringHeight(title, W);

    const bool blank = text.trimmed().isEmpty();
    const double headingSize = double(whole(g.textSize()));
    g.setTextSize(10);
    const double need = blank ? hh + 2 : hh + 2 + g.stringHeight(text, W) + 10;
    g.setTextSize(headingSize);

    // A section is never split, and one that starts a page is never moved.
    if (H - double(y) < need && y > 0) {
        g.nextPage();
        y = whole(hh + 2);
    }
    y = whole(double(y) + g.stringHeight(title, W) + 2);
    g.drawString(title, double(x), double(y), W);
    if (blank)
        return y;

    y = whole(double(y) + g.stringHeight(title, W));
    g.setTextFont(Arial);
    g.setTextSize(10);
    g.setForeColor(Qt::black);
    g.setBold(false);
    g.drawString(text, double(x), double(y), W);
    return whole(double(y) + g.stringHeight(text, W) + 2);
}

} // namespace PrintLayout
