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
// alone. A statement that fails (a damaged page, a missing table) or a table
// that lacks a column the section needs is logged and gives no rows; its
// file (as the database names it) is added to `unreadable` unless listed
// there already. The section is still returned, with what could be read.
ListItemList loadSection(const QString &title, const Sources &sources, QStringList *unreadable = nullptr);

// Appends the section named `title` to app().ListItems, read from app()'s
// databases; the files that could not be read in full go to `unreadable`.
void AddListItems(const QString &title, QStringList *unreadable = nullptr);

// Empties app().ListItems and loads the five sections in list order. Returns
// the files of which a table could not be read, each once, in the order met.
QStringList loadAllSections();

// The keys of the five sections, in list order.
const QStringList &sectionKeys();

} // namespace ItemListLoading
