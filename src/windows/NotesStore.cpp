#include "NotesStore.h"

#include "app/App.h"
#include "content/ItemNotes.h"
#include "platform/Database.h"

namespace NotesStore {

namespace {

bool fail(Database &db, bool began, QString *error)
{
    if (error)
        *error = db.errorMessage();
    if (began)
        db.rollback();
    return false;
}

} // namespace

Sources appSources()
{
    return {app().notesDB, app().customDataDB};
}

QString lookUp(const Sources &sources, qint64 itemID, const QString &itemType, bool isCustom)
{
    return ItemNotes::readNote(isCustom ? sources.custom : sources.notes, itemID, itemType).value_or(QString());
}

bool write(const Sources &sources, qint64 itemID, const QString &itemType, bool isCustom, const QString &text,
           QString *error)
{
    Database &db = isCustom ? sources.custom : sources.notes;
    std::optional<ItemNotes::StoredNote> shown;
    if (!ItemNotes::findNote(db, itemID, itemType, shown))
        return fail(db, false, error);

    // A transaction left open on the connection is this one's; otherwise a
    // new one holds the write together.
    const bool began = !db.inTransaction();
    if (began && !db.execute("BEGIN TRANSACTION"))
        return fail(db, false, error);
    // Only the row the editor showed takes the text: a note kept under
    // another title (an earlier program kept one per language) stays as it is.
    const bool written =
        shown ? db.execute("UPDATE notes SET value = ? WHERE id = ?", {text, shown->rowId})
              : db.execute("INSERT INTO notes (item_type, item_id, value) VALUES (?, ?, ?)", {itemType, itemID, text});
    if (!written || !db.commit())
        return fail(db, true, error);
    return true;
}

} // namespace NotesStore
