/*
 * Builds the list of headings and texts that is printed for an item: a note comes first if there
 * is one to show, then the sections of the item's kind. Library texts keep their markup until
 * printedText removes it, while the user's own texts are turned into plain text at once and
 * flagged so that they are not cleaned again. The order in which sections are appended is the
 * order on paper.
 */
#include "PrintableSections.h"

#include "ContentQueries.h"
#include "HtmlText.h"
#include "ItemNotes.h"
#include "ListItem.h"

#include "i18n/Strings.h"

namespace PrintableSections {

namespace {

QString h2(const QString &text)
{
    return QStringLiteral("<h2>") + text;
}

QString h3(const QString &text)
{
    return QStringLiteral("<h3>") + text;
}

// What the description page shows of a text the user typed, so that paper
// reads as the screen does.
QString shownText(const QString &typed)
{
    return HtmlText::plainText(HtmlText::ownText(typed));
}

// A section of a library text, or of an own text as the page shows it.
Section section(const QString &heading, const QString &text, bool own)
{
    // The flag set for an own text makes printedText leave it alone. Without it, a "<b>" the user
    // typed as ordinary characters would be removed as markup.
    return own ? Section{heading, shownText(text), true} : Section{heading, text};
}

// Entry i of keys is the heading for field i of each row, so the keys must stand in the order in
// which the query gives its fields. The parameter type accepts only an array of exactly four.
void addFields(std::vector<Section> &out, const std::vector<ContentQueries::Fields> &rows, const char *const (&keys)[4],
               bool own)
{
    for (const ContentQueries::Fields &row : rows) {
        for (size_t i = 0; i < 4; ++i) {
            // An empty field leaves out its heading as well.
            if (!row[i].isEmpty())
                out.push_back(section(h3(Strings::langText(keys[i])), row[i], own));
        }
    }
}

// A chart without a description of its own is described by its points instead. An empty
// description row leads to that listing, and its heading is added even when the points cannot be
// read.
void addChart(std::vector<Section> &out, const ListItem &item)
{
    for (const QString &description : ContentQueries::chartDescriptions(item.ID)) {
        if (!description.isEmpty()) {
            out.push_back({h2(Strings::langText("DESCRIPTION")), description});
            continue;
        }
        out.push_back({h2(Strings::langText("POINT_DESCRIPTIONS")), QString()});
        if (const auto points = ContentQueries::chartPoints(item.ID)) {
            for (const ContentQueries::NamedText &point : *points)
                out.push_back({h3(point.name), point.description});
        }
    }
}

void addProtocol(std::vector<Section> &out, const ListItem &item)
{
    // The order follows the fields returned by protocolFields.
    static const char *const keys[4] = {"DESCRIPTION", "CAUSES", "TREATMENT", "COMPLICATIONS"};
    out.push_back({h2(Strings::langText("PROTOCOL_INFORMATION")), QString()});
    addFields(out, ContentQueries::protocolFields(item.ID, item.isCustom), keys, item.isCustom);
    if (item.isCustom) {
        // Without a points list the function ends before the second heading is added, and the
        // protocol's own fields stay in the output.
        const auto points = ContentQueries::customProtocolPoints(item.ID);
        if (!points)
            return;
        out.push_back({h2(Strings::langText("POINT_INFORMATION")), QStringLiteral(" ")});
        for (const ContentQueries::NamedText &point : *points) {
            // A point needs both a name and a description to be printed; one with only a name is
            // passed over.
            if (!point.name.isEmpty() && !point.description.isEmpty()) {
                // A custom protocol can mix the user's points with library points, so the flag of
                // the point decides and not that of the protocol. The colon is added after the
                // conversion, outside the user's text.
                const QString name = point.own ? shownText(point.name) : point.name;
                out.push_back(section(h3(name + QChar(u':')), point.description, point.own));
            }
        }
    } else {
        const auto points = ContentQueries::protocolPoints(item.ID);
        if (!points)
            return;
        out.push_back({h2(Strings::langText("POINT_INFORMATION")), QString()});
        for (const ContentQueries::NamedText &point : *points) {
            if (!point.name.isEmpty() && !point.description.isEmpty())
                out.push_back({h3(point.name), point.description});
        }
    }
}

void addPoint(std::vector<Section> &out, const ListItem &item)
{
    // The order follows the fields returned by pointFields.
    static const char *const keys[4] = {"DESCRIPTION", "TCM", "A_K_A", "EMOTIONS"};
    out.push_back({h2(Strings::langText("POINT_INFORMATION")), QString()});
    addFields(out, ContentQueries::pointFields(item.ID, item.isCustom), keys, item.isCustom);
}

} // namespace

std::vector<Section> sectionsOf(const ListItem &item)
{
    std::vector<Section> out;
    const std::optional<QString> note = ItemNotes::readNote(item);
    // A note of white space alone gets no heading. A shown note is passed on untrimmed and without
    // the plain flag, so printedText cleans it like a library text.
    if (ItemNotes::isShown(note))
        out.push_back({h2(Strings::langText("NOTES")), *note});

    switch (item.kind()) {
    case ListItem::Kind::Interactive:
        for (const QString &description : ContentQueries::interactivePrintDescriptions(item.ID)) {
            if (!description.isEmpty())
                out.push_back({h2(Strings::langText("DESCRIPTION")), description});
        }
        break;
    case ListItem::Kind::Chart:
        addChart(out, item);
        break;
    case ListItem::Kind::Protocol:
        addProtocol(out, item);
        break;
    case ListItem::Kind::Point:
        addPoint(out, item);
        break;
    // These kinds have no texts of their own, so a note is all they can give.
    case ListItem::Kind::Header:
    case ListItem::Kind::Other:
        break;
    }
    return out;
}

QString cleanText(const QString &text)
{
    QString cleaned = text;
    // Only these exact tags go, and the text between them stays: "<B>Shen</b> Men" gives "Shen
    // Men". A tag with attributes does not match and is kept.
    for (const char *tag : {"<b>", "</b>", "<OL>", "<LI>", "</OL>", "</LI>"})
        cleaned.remove(QLatin1String(tag), Qt::CaseInsensitive);
    return cleaned;
}

QString printedText(const Section &section)
{
    return section.plain ? section.text : cleanText(section.text);
}

} // namespace PrintableSections
