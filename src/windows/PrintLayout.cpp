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

// Texts longer than this are wrapped a paragraph at a time as the pages need
// them, so a long job reaches its first page (and its progress) soon.
constexpr qsizetype LongText = 20000;

// Draws the text with its first baseline at y. Lines that would reach below
// the page bottom continue on the next page at the same left edge and line
// spacing, the first one a line below the page's top. Returns the y below the
// last line.
qint64 flowText(PageSurface &g, const QString &text, double x, qint64 y, double W)
{
    const double H = g.pageHeight();
    const double lineHeight = g.stringHeight(QString(), 0);
    const double below = std::max(0.0, lineHeight - g.textAscent());
    if (text.size() <= LongText) {
        const double height = lineHeight * double(g.wrappedLines(text, W).size());
        if (double(y) + height - lineHeight + below <= H) {
            g.drawString(text, x, double(y), W);
            return whole(double(y) + height + 2);
        }
    }

    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList paragraphs = normalised.split(QLatin1Char('\n'));
    qsizetype nextParagraph = 0;
    QStringList lines; // of the paragraph being drawn
    qsizetype nextLine = 0;
    double baseline = double(y);
    bool firstPage = true;
    while (true) {
        qsizetype room = std::max<qsizetype>(0, qsizetype(std::floor((H - below - baseline) / lineHeight)) + 1);
        if (!firstPage)
            room = std::max<qsizetype>(1, room); // a page takes at least one line, however small it is
        QStringList page;
        while (page.size() < room) {
            if (nextLine >= lines.size()) {
                if (nextParagraph >= paragraphs.size())
                    break;
                lines = g.wrappedLines(paragraphs.at(nextParagraph++), W);
                nextLine = 0;
            }
            const qsizetype count = std::min(room - page.size(), lines.size() - nextLine);
            page += lines.mid(nextLine, count);
            nextLine += count;
        }
        if (!page.isEmpty())
            g.drawString(page.join(QLatin1Char('\n')), x, baseline, 0);
        if (nextLine >= lines.size() && nextParagraph >= paragraphs.size())
            return whole(baseline + double(page.size()) * lineHeight + 2);
        g.nextPage();
        if (g.cancelled())
            return 0;
        baseline = lineHeight;
        firstPage = false;
    }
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

qint64 printSection(const QString &heading, const QString &text, PageSurface &g, qint64 y, qint64 x)
{
    return printPlainSection(heading, printableText(text), g, y, x);
}

qint64 printPlainSection(const QString &heading, const QString &text, PageSurface &g, qint64 y, qint64 x)
{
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
    const auto need = [&](const QString &part) { return blank ? hh + 2 : hh + 2 + g.stringHeight(part, W) + 10; };
    // A section that does not fit in the rest of the page starts a new one;
    // one that starts a page is never moved. A long text is measured by its
    // beginning first: when that does not fit, neither does the whole.
    bool toNextPage = false;
    if (y > 0) {
        const QString head = text.left(LongText);
        toNextPage = H - double(y) < need(head) || (head.size() < text.size() && H - double(y) < need(text));
    }
    g.setTextSize(headingSize);

    if (toNextPage) {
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
    return flowText(g, text, double(x), y, W);
}

} // namespace PrintLayout
