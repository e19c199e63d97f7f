#pragma once

#include <QString>
#include <QtGlobal>

class Database;

// The user's notes on charts, protocols and points: one note per item, kept in
// the table `notes` of "notes.db" (library items) or of "custom.db" (the
// user's own points and protocols). A note is stored under the item's kind as
// titled in the language of the day, and found again under that kind's title
// in any of the five languages, so a change of language neither hides a note
// nor makes a second one.
namespace NotesStore {

// The two databases the notes live in (App.notesDB and App.customDataDB).
struct Sources
{
    Database &notes;
    Database &custom;
};
// The application's two connections.
Sources appSources();

// The note of an item, or the empty text when it has none (or the database
// cannot be read).
QString lookUp(const Sources &sources, qint64 itemID, const QString &itemType, bool isCustom);

// Writes the note of an item exactly as given (also when empty), in one
// transaction: the row `lookUp` reads is updated (no other row of the item
// changes), or one row is added when there is none. False,
// with the database's reason in `error`, when anything failed; the stored
// note is then as it was.
bool write(const Sources &sources, qint64 itemID, const QString &itemType, bool isCustom, const QString &text,
           QString *error = nullptr);

} // namespace NotesStore
