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
};

// The sections of an item, texts as stored (not yet cleaned).
std::vector<Section> sectionsOf(const ListItem &item);

// Removes "<b>", "</b>", "<OL>", "<LI>", "</OL>" and "</LI>" in any letter case.
QString cleanText(const QString &text);

} // namespace PrintableSections
