#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

class Database;
class ListItem;

// The user's note on an item, as the description pages read it. Notes are
// stored under the item's kind as it was titled in the language of the day
// (`ListItem::ItemType`), so a note is looked for under the kind's title in
// every language, the current one first.
namespace ItemNotes {

// The titles a note of an item of this `ItemType` may be stored under: the
// type itself first, then the kind's title in each of the five languages.
QStringList titlesOfKind(const QString &itemType);
// The values bound where a statement names the titles as
// `item_type IN (?, ?, ?, ?, ?, ?, ?)`: the first seven titles of the kind,
// the type itself repeated where there are fewer.
QVariantList titleParams(const QString &itemType);

// The stored text of the item's note (from the custom-data database for a
// custom item, else from the notes database), or no value when it has none.
std::optional<QString> readNote(const ListItem &item);
// The stored text of the note kept in `db` for the item of that id and kind.
std::optional<QString> readNote(Database &db, qint64 id, const QString &itemType);

// The row a note is read from: the first row under the first of the kind's
// titles that has one.
struct StoredNote
{
    qint64 rowId = 0;
    QString text;
};
// Looks the item's note row up in `db`: false when the table cannot be read;
// otherwise `found` holds the row, or no value when the item has none.
bool findNote(Database &db, qint64 id, const QString &itemType, std::optional<StoredNote> &found);

// Whether a stored note shows: it has something besides white space.
inline bool isShown(const std::optional<QString> &note)
{
    return note && !note->trimmed().isEmpty();
}

} // namespace ItemNotes
