#pragma once

#include "content/ListItem.h"

#include <QString>

class Database;

// Loading of the item list from the content databases and the user's
// custom-data database. Window1.AddListItems forwards to AddListItems.
namespace ItemListLoading {

// The databases a section is read from.
struct Sources
{
    Database &txtDB;
    Database &imgLocDB;
    Database &customDataDB;
};

// One section of the list: its header (named `title`), then its items sorted
// by name. `title` is the translation of "INFORMATION", "INTERACTIVE",
// "CHARTS", "PROTOCOLS" or "POINTS"; the information section is its header
// alone. A statement that fails or a table that lacks a column the section
// needs is logged and gives no rows; the section is still returned.
ListItemList loadSection(const QString &title, const Sources &sources);

// Appends the section named `title` to app().ListItems, read from app()'s
// databases.
void AddListItems(const QString &title);

// Empties app().ListItems and loads the five sections in list order.
void loadAllSections();

// The keys of the five sections, in list order.
const QStringList &sectionKeys();

} // namespace ItemListLoading
