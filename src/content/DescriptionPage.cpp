/*
 * Builds the HTML description of a list item by joining strings. The body starts with the
 * frequency legend, then the item's note, then a section chosen by the item's kind and filled from
 * ContentQueries; search hits are marked last, over the finished body. The fixed head and closing
 * are added separately by wrap. Library texts enter as HTML, while the user's own texts and notes
 * first pass through HtmlText.
 */
#include "DescriptionPage.h"

#include "ContentQueries.h"
#include "HtmlText.h"
#include "ItemNotes.h"
#include "ListItem.h"

#include "app/App.h"
#include "i18n/Strings.h"
#include "platform/Database.h"
#include "platform/Folders.h"
#include "platform/Log.h"

#include <QStringList>
#include <QUrl>

#include <chrono>

namespace DescriptionPage {

namespace {

QString sectionHeading(const QString &text)
{
    return QStringLiteral("<h2><center>") + text + QStringLiteral("</center></h2>");
}

// The text is inserted unchanged, so the caller must already have turned it into HTML; pageText
// does this for fields.
QString fieldBlock(const char *key, const QString &text)
{
    return QStringLiteral("<h3>") + Strings::langText(key) + QStringLiteral(":</h3>") + text + QStringLiteral("<br />");
}

// The library's texts are HTML fragments and go into the page as they are;
// the user's own texts show what was typed.
QString pageText(const QString &text, bool own)
{
    return own ? HtmlText::ownText(text) : text;
}

// Entry i of each row is shown under keys[i], so both must be in the same order. With several rows
// the headings repeat for each row.
void appendFields(QString &body, const std::vector<ContentQueries::Fields> &rows, const char *const (&keys)[4],
                  bool own)
{
    for (const ContentQueries::Fields &row : rows) {
        for (size_t i = 0; i < 4; ++i) {
            // An empty field loses its heading as well.
            if (!row[i].isEmpty())
                body += fieldBlock(keys[i], pageText(row[i], own));
        }
    }
}

// Shows the chart's own descriptions until an empty one appears, then lists the points instead.
// For rows "A", "", "B" the page holds A and the point list, and B is not reached. A chart without
// rows adds nothing.
void appendChart(QString &body, const ListItem &item)
{
    for (const QString &description : ContentQueries::chartDescriptions(item.ID)) {
        if (!description.isEmpty()) {
            body += sectionHeading(Strings::langText("DESCRIPTION")) + QStringLiteral("<br />") + description +
                    QStringLiteral("<br />");
            continue;
        }
        body += sectionHeading(Strings::langText("POINT_DESCRIPTIONS"));
        if (const auto points = ContentQueries::chartPoints(item.ID)) {
            for (const ContentQueries::NamedText &point : *points)
                body += QStringLiteral("<h3>") + point.name + QStringLiteral("</h3>") + point.description +
                        QStringLiteral("<br />");
        }
        // The point list belongs to the chart, not to the row, so going on could print it again
        // for another empty row.
        break;
    }
}

void appendProtocol(QString &body, const ListItem &item)
{
    static const char *const keys[4] = {"DESCRIPTION", "CAUSES", "TREATMENT", "COMPLICATIONS"};
    body += sectionHeading(Strings::langText("PROTOCOL_INFORMATION"));
    appendFields(body, ContentQueries::protocolFields(item.ID, item.isCustom), keys, item.isCustom);
    const auto points =
        item.isCustom ? ContentQueries::customProtocolPoints(item.ID) : ContentQueries::protocolPoints(item.ID);
    // A failed read leaves out the heading too, while an empty list still gets the heading.
    if (!points)
        return;
    body += QStringLiteral("<br />") + sectionHeading(Strings::langText("POINT_INFORMATION"));
    for (const ContentQueries::NamedText &point : *points) {
        // This also skips the empty entries that customProtocolPoints returns for points it could
        // not find.
        if (!point.name.isEmpty() && !point.description.isEmpty())
            body += QStringLiteral("<h3>") + pageText(point.name, point.own) + QStringLiteral(":</h3>") +
                    pageText(point.description, point.own) + QStringLiteral("<br />");
    }
}

// With showTitle the heading is the general one; without it the point's name takes its place,
// which keeps several joined bodies apart.
void appendPoint(QString &body, const ListItem &item, bool showTitle)
{
    static const char *const keys[4] = {"DESCRIPTION", "TCM", "A_K_A", "EMOTIONS"};
    body += sectionHeading(showTitle ? Strings::langText("POINT_INFORMATION") : pageText(item.Name, item.isCustom));
    appendFields(body, ContentQueries::pointFields(item.ID, item.isCustom), keys, item.isCustom);
}

void appendInteractive(QString &body, const ListItem &item)
{
    // Only the first row counts, even if later rows have text.
    const QStringList descriptions = ContentQueries::interactiveDescriptions(item.ID);
    if (!descriptions.isEmpty() && !descriptions.first().isEmpty())
        body += fieldBlock("DESCRIPTION", descriptions.first());
}

} // namespace

const QString &head()
{
    // Byte for byte the frame the pages have always had: the rules of h2 and
    // body are indented by 13 spaces, h3's by 12, and the fallback family is
    // written "sanserif".
    static const QString text =
        QStringList{
            QStringLiteral("<html>"),
            QStringLiteral("<head>"),
            QStringLiteral("<META http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">"),
            QStringLiteral("    <style type=\"text/css\">"),
            QStringLiteral("        h3"),
            QStringLiteral("        {"),
            QStringLiteral("            margin-bottom:2px;"),
            QStringLiteral("            color:#227722;"),
            QStringLiteral("        }"),
            QStringLiteral("        h2"),
            QStringLiteral("        {"),
            QStringLiteral("             margin-bottom:2px;"),
            QStringLiteral("             color:#227722;"),
            QStringLiteral("        }"),
            QStringLiteral("        body"),
            QStringLiteral("        {"),
            QStringLiteral("             font-size: 0.9em;"),
            QStringLiteral("        }"),
            QStringLiteral("    </style>"),
            QStringLiteral("</head>"),
            QStringLiteral("<body style=\"font-family:helvetica, sanserif\">"),
        }
            .join(QChar(u'\r'));
    return text;
}

const QString &closing()
{
    static const QString text = QStringLiteral("</body>\r\r</html>");
    return text;
}

QString wrap(const QString &body)
{
    return head() + body + closing();
}

// The empty name for an unknown type is what makes legendPath give no value, so legendBlock stops
// before it asks for a title.
QString legendFileName(qint64 overlayType)
{
    switch (overlayType) {
    case 0:
        return QStringLiteral("ElectricalFrequencyLegend.jpg");
    case 1:
        return QStringLiteral("ChromaticFrequencyLegend.jpg");
    case 2:
        return QStringLiteral("LaserFrequencyLegend.jpg");
    default:
        return QString();
    }
}

QString legendTitleKey(qint64 overlayType)
{
    switch (overlayType) {
    case 0:
        return QStringLiteral("ELECTRICAL_BR_FREQUENCIES");
    case 1:
        return QStringLiteral("TREATMENT_BR_COLORS");
    case 2:
        return QStringLiteral("LASER_BR_FREQUENCIES");
    default:
        return QString();
    }
}

std::optional<QString> legendPath(const DescriptionContext &context)
{
    const QString file = legendFileName(context.currOverlayType);
    if (file.isEmpty())
        return std::nullopt;
    // A given folder is used as it is, without a check that the picture exists.
    if (!context.legendFolder.isEmpty())
        return context.legendFolder + QChar(u'/') + file;
    // When the private temporary folder cannot be made safe the legend is
    // left out, and the log says why once.
    QString error;
    const std::optional<QString> path = Folders::privateTemporaryFile(file, &error);
    // Kept across calls, so rebuilding pages with the same error does not fill the log; a
    // different error text is logged again.
    static QString reported;
    if (!path && error != reported) {
        reported = error;
        Log::debug(QStringLiteral("The frequency legends are left out of the descriptions: ") + error);
    }
    return path;
}

// Pictures 2 and 3 get no legend even while the overlay is on.
QString legendBlock(qint64 currPicture, const DescriptionContext &context)
{
    if (!context.overlayFreqZones || currPicture == 2 || currPicture == 3)
        return QString();
    const std::optional<QString> path = legendPath(context);
    if (!path)
        return QString();
    // The address is written without quotes in the tag below, so it must hold no spaces. Full
    // encoding turns a folder "My Files" into "My%20Files".
    const QString url = QUrl::fromLocalFile(*path).toString(QUrl::FullyEncoded);
    const qint64 ticks = context.ticks.value_or(systemTicks());
    return QStringLiteral("<CENTER><h2>") + Strings::translate(legendTitleKey(context.currOverlayType)) +
           QStringLiteral("</h2><IMG BORDER=0 SRC = ") + url + QChar(u'?') + QString::number(ticks) +
           QStringLiteral("><BR><BR></CENTER>");
}

qint64 systemTicks()
{
    // A steady clock does not jump when the system time is changed.
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    // Multiplying before dividing keeps the part below a second: 1500 ms gives 90000 / 1000 = 90
    // ticks, whereas dividing first would give 60.
    return qint64(std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count() * 60 / 1000);
}

QString body(const ListItem &item, bool showTitle, const DescriptionContext &context)
{
    QString body = legendBlock(item.CurrPicture, context);

    const std::optional<QString> note = ItemNotes::readNote(item);
    // The note is dereferenced below, so isShown must be true only for a note that has a value.
    if (ItemNotes::isShown(note))
        body += sectionHeading(Strings::langText("NOTES")) + QStringLiteral("<br />") + HtmlText::noteToHtml(*note) +
                QStringLiteral("<br />");

    // Headers and other kinds have no section of their own; their body is at most the legend and
    // the note.
    switch (item.kind()) {
    case ListItem::Kind::Chart:
        appendChart(body, item);
        break;
    case ListItem::Kind::Protocol:
        appendProtocol(body, item);
        break;
    case ListItem::Kind::Point:
        appendPoint(body, item, showTitle);
        break;
    case ListItem::Kind::Interactive:
        appendInteractive(body, item);
        break;
    case ListItem::Kind::Header:
    case ListItem::Kind::Other:
        break;
    }

    // Highlighting must come after all HTML is built, since the span tags would otherwise be
    // escaped as typed text. It covers headings and the note too.
    return HtmlText::highlight(body, app().searchText);
}

// If several rows match, the last one is returned; a failed statement gives an empty page.
QString informationPage()
{
    QString page;
    std::optional<RecordSet> rs = app().txtDB.select("SELECT text FROM imageText WHERE name = 'Disclaimer'");
    if (rs) {
        for (; !rs->eof(); rs->moveNext())
            page = rs->field(QStringLiteral("text")).stringValue();
    }
    return page;
}

} // namespace DescriptionPage
