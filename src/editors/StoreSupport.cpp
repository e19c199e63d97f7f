/*
 * Wraps a group of database writes in a transaction that is undone unless it is committed, and
 * supplies the text form and the lookups used before writing. The constructor opens the
 * transaction, and the caller runs its statements and then calls commit(), or fail() at the first
 * error; the destructor does any rollback. The free functions keep no state and report a failed
 * read as an empty optional, separate from a false answer.
 */
#include "editors/StoreSupport.h"

namespace StoreSupport {

// Both the database and the string behind `error` are kept by address, so they must outlive this
// object. The string is written only on failure; after a success it still holds whatever the
// caller had in it.
Transaction::Transaction(Database &db, QString *error) : db_(db), callerError_(error)
{
    // A connection without autocommit opens its own transaction with the
    // first write; one with autocommit needs it opened here.
    begun_ = !db_.autoCommit() || db_.execute("BEGIN IMMEDIATE");
    // The message is kept in error_ as well, so a later commit() returns false and still reports
    // why the opening failed.
    if (!begun_)
        record(db_.errorMessage());
}

// Runs on every way out of the caller's scope, early returns included, so callers need no rollback
// of their own. A commit() that was tried and failed also ends here, since committed_ is then
// false. A transaction that never opened is left alone.
Transaction::~Transaction()
{
    if (begun_ && !committed_)
        db_.rollback();
}

bool Transaction::commit()
{
    // The short circuit keeps a transaction that never opened from reaching the database's commit.
    committed_ = begun_ && db_.commit();
    // An earlier message is kept because it names the first cause; the commit's own message is
    // taken only when nothing was recorded before.
    if (!committed_ && error_.isEmpty())
        record(db_.errorMessage());
    return committed_;
}

// Only records the message: the rollback waits for the destructor, and commit() does not look at a
// recorded failure, so the caller must return after this. Call it straight after the failing
// statement, before another one can replace the database's message.
bool Transaction::fail()
{
    record(db_.errorMessage());
    return false;
}

void Transaction::record(const QString &message)
{
    // Each call overwrites the previous message in both places, so the object's text and the
    // caller's stay equal.
    error_ = message;
    if (callerError_)
        *callerError_ = message;
}

QVariant storedText(const QString &text)
{
    const QString trimmed = text.trimmed();
    // A null string is replaced by an empty one that is not null, so the bound value is text. For
    // example, "  Knee " is stored as "Knee", and a null QString as "".
    return trimmed.isNull() ? QVariant(QStringLiteral("")) : QVariant(trimmed);
}

// There are three outcomes: no value when the select failed, false for no row, true for at least
// one. Test has_value() before the answer, because an optional that holds false still counts as
// true in a plain if.
std::optional<bool> rowExists(Database &db, const Sql &select, qint64 id)
{
    const std::optional<RecordSet> rows = db.select(select, {id});
    if (!rows)
        return std::nullopt;
    return !rows->eof();
}

std::optional<bool> nameInUse(Database &txtDB, const Sql &libraryCount, Database &customDB, const Sql &customCount,
                              const QString &name)
{
    // The same trimming as in storedText(), so " Knee " is looked up in the form in which it would
    // be stored.
    const QString wanted = name.trimmed();
    const std::optional<RecordSet> library = txtDB.select(libraryCount, {wanted});
    const std::optional<RecordSet> custom = customDB.select(customCount, {wanted});
    // Both selects must succeed, even if one already found the name; a partial answer is never
    // given as a result.
    if (!library || !custom)
        return std::nullopt;
    // The counts are read without an eof() test, so each statement has to yield a row even when
    // nothing matches, as an SQL COUNT does. With counts of 0 and 1 the name is in use; only 0 and
    // 0 leave it free.
    return library->field(QStringLiteral("count")).integerValue() > 0 ||
           custom->field(QStringLiteral("count")).integerValue() > 0;
}

} // namespace StoreSupport
