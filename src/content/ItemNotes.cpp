/*
 * Finds the user's note on an item whichever language's title of the item's kind it was stored
 * under. The titles are gathered in order of preference, cut or padded to a fixed number and bound
 * to one select, and the rows found are then ranked by that same order. Reading a note by item
 * only chooses the database and then takes this path.
 */
#include "ItemNotes.h"

#include "ItemListLoading.h"
#include "ListItem.h"

#include "app/App.h"
#include "i18n/Strings.h"
#include "platform/Database.h"

namespace ItemNotes {

namespace {

// Must equal the number of question marks in the IN list of findNote, as every title is bound to
// one of them.
constexpr int MaxTitles = 7;

// A title missing in the language is looked up in English, and if that fails too the key itself is
// returned, so the WRONG_DICTIONARY marker never ends up among the titles.
QString titleIn(const QString &key, const QString &language)
{
    QString text = Strings::getLocalizedValue(key, language);
    if (text == Strings::WRONG_DICTIONARY)
        text = Strings::getLocalizedValue(key, QStringLiteral("English"));
    return text == Strings::WRONG_DICTIONARY ? key : text;
}

} // namespace

QStringList titlesOfKind(const QString &itemType)
{
    QStringList titles{itemType};
    if (itemType == ListItem::HeaderType)
        return titles;
    for (const QString &key : ItemListLoading::sectionKeys()) {
        // The type is recognised by its current translation. A type that matches no section key
        // keeps itself as its only title.
        if (Strings::translate(key) != itemType)
            continue;
        for (const QString &language : Strings::languageNames()) {
            const QString title = titleIn(key, language);
            if (!titles.contains(title))
                titles << title;
        }
        break;
    }
    return titles;
}

QVariantList titleParams(const QString &itemType)
{
    const QStringList titles = titlesOfKind(itemType).mid(0, MaxTitles);
    QVariantList params;
    // With three titles, positions 3 to 6 take the first title again, which adds no rows to an IN
    // test. The list always holds the type itself, so first() has an element.
    for (int i = 0; i < MaxTitles; ++i)
        params << titles.value(i, titles.first());
    return params;
}

std::optional<QString> readNote(const ListItem &item)
{
    return readNote(item.isCustom ? app().customDataDB : app().notesDB, item.ID, item.ItemType);
}

std::optional<QString> readNote(Database &db, qint64 id, const QString &itemType)
{
    std::optional<StoredNote> found;
    // A failed read and a missing note look the same to the caller here; findNote keeps them
    // apart.
    if (!findNote(db, id, itemType, found) || !found)
        return std::nullopt;
    return found->text;
}

bool findNote(Database &db, qint64 id, const QString &itemType, std::optional<StoredNote> &found)
{
    found.reset();
    const QVariantList titles = titleParams(itemType);
    std::optional<RecordSet> rs = db.select(
        "SELECT id, value, item_type FROM notes WHERE item_id = ? AND item_type IN (?, ?, ?, ?, ?, ?, ?) ORDER BY id",
        QVariantList{id} + titles);
    if (!rs)
        return false;
    // Titles form the outer loop so that their order outranks the row id: with row 3 under the
    // second title and row 9 under the first, row 9 is taken. Among rows of one title, the ORDER
    // BY puts the lowest id first.
    for (const QVariant &title : titles) {
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            if (rs->field(QStringLiteral("item_type")).stringValue() == title.toString()) {
                found = StoredNote{rs->field(QStringLiteral("id")).integerValue(),
                                   rs->field(QStringLiteral("value")).stringValue()};
                return true;
            }
        }
    }
    return true;
}

} // namespace ItemNotes
