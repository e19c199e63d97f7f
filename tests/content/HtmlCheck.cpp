/*
 * Walks through the tags of a page from left to right and keeps the names of open elements on a
 * stack. An end tag must match the top of the stack, and the first mismatch is returned as text.
 */
#include "HtmlCheck.h"

#include <QStringList>

namespace {

bool isEmptyElement(const QString &name)
{
    static const QStringList names{"br", "img", "meta", "hr", "link", "input", "wbr", "col", "area", "base"};
    return names.contains(name);
}

bool mayStayOpen(const QString &name)
{
    return name == QLatin1String("li") || name == QLatin1String("p");
}

} // namespace

QString htmlNestingError(const QString &html)
{
    QStringList open;
    qsizetype i = 0;
    while ((i = html.indexOf(u'<', i)) >= 0) {
        if (html.mid(i, 4) == QLatin1String("<!--")) {
            const qsizetype end = html.indexOf(QLatin1String("-->"), i);
            if (end < 0)
                return QStringLiteral("unterminated comment");
            i = end + 3;
            continue;
        }
        // The first ">" ends the tag, even inside quotes, so attribute values in checked pages
        // must not contain one.
        const qsizetype end = html.indexOf(u'>', i);
        if (end < 0)
            return QStringLiteral("unterminated tag at %1").arg(i);
        const QString tag = html.mid(i + 1, end - i - 1);
        i = end + 1;
        if (tag.startsWith(u'!') || tag.startsWith(u'?'))
            continue;
        const bool closing = tag.startsWith(u'/');
        QString name = (closing ? tag.mid(1) : tag).trimmed();
        // Cuts at the first space or slash, so "br /", "br/" and "BR" all give "br".
        name = name.section(u' ', 0, 0).section(u'/', 0, 0).toLower();
        if (name.isEmpty() || !name[0].isLetter())
            return QStringLiteral("not a tag: <%1>").arg(tag);
        if (isEmptyElement(name))
            continue;
        if (!closing) {
            if (!tag.endsWith(u'/'))
                open << name;
            continue;
        }
        // For "<ul><li>a</ul>" the stack is ul, li. The end tag drops li first and then matches
        // ul.
        while (!open.isEmpty() && open.last() != name && mayStayOpen(open.last()))
            open.removeLast();
        if (open.isEmpty() || open.last() != name)
            return QStringLiteral("</%1> closes %2")
                .arg(name, open.isEmpty() ? QStringLiteral("nothing") : open.last());
        open.removeLast();
    }
    while (!open.isEmpty() && mayStayOpen(open.last()))
        open.removeLast();
    if (!open.isEmpty())
        return QStringLiteral("left open: %1").arg(open.join(u' '));
    return QString();
}
