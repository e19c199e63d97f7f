#pragma once

#include "content/ListItem.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

// How the loading phase finds the selected item again after a reload in
// another language.
namespace LoadingRules {

// The item selected before a reload.
struct SavedSelection
{
    qint64 row = -1; // the selected row before the reload; -1 none
    qint64 id = 0;
    QString type; // ItemType, normalised to the new language
    bool custom = false;
    int headerIndex = -1; // for a section header: which of the headers (0 = first)
};

// A section title of any of the five languages becomes the title of the
// current language; any other text (a header's "Header") stays.
QString normaliseItemType(const QString &type);

// What to remember of `item` shown at `row` (a header is remembered by its
// place among the headers of `items`).
SavedSelection save(qint64 row, const ListItem &item, const ListItemList &items);

// The row to select after the reload: the last row whose item has the saved
// id, type and custom flag; for a header, the header of the same section;
// -1 when nothing matches. `itemAtRow` gives the item of a row (nullptr past
// the end), `rowCount` the number of rows.
qint64 findRow(const SavedSelection &saved, qint64 rowCount, const std::function<const ListItem *(qint64)> &itemAtRow);

// The one message for the files of which a table could not be read while the
// list loaded: one line per file, a file of the user's own folder
// (`userFolder`) named with that folder, a file of the program's own with the
// note that reinstalling restores it.
QString unreadableFilesMessage(const QStringList &files, const QString &userFolder);

} // namespace LoadingRules
