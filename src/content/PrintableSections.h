#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class ListItem;

// The item's text shaped for the printer: pairs of a heading ("<h2>" or
// "<h3>" followed by its text, no closing tag) and a text. ListItem's
// getHeadings and getSectionContents return the two halves.
namespace PrintableSections {

struct Section
{
    QString heading;
    QString text;
    // The text is the user's own, already as the description page shows it:
    // plain text, in which nothing is markup.
    bool plain = false;
};

// The sections of an item: the library's texts and notes as stored (not yet
// cleaned), the user's own texts in plain text. An own point's name in a
// heading is written as the page shows it.
std::vector<Section> sectionsOf(const ListItem &item);

// Removes "<b>", "</b>", "<OL>", "<LI>", "</OL>" and "</LI>" in any letter case.
QString cleanText(const QString &text);

// A section's text as it goes to the printer: a plain text as it is, any
// other cleaned.
QString printedText(const Section &section);

} // namespace PrintableSections
