#pragma once

#include "platform/Database.h"

#include <QString>
#include <QVariant>

#include <optional>

// What the stores of the user's custom points and protocols share: the
// transaction around a save or a delete, the form their texts are stored in,
// and the checks a save makes before it writes.
namespace StoreSupport {

// One transaction around the statements of a save or a delete on the user's
// database: begun when made, rolled back when it goes out of scope without a
// successful commit(), so a failure part way leaves every row as it was. Why
// it failed goes to the caller's `error`, when it asked for it.
class Transaction
{
public:
    explicit Transaction(Database &db, QString *error = nullptr);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // Whether the transaction could be opened.
    bool begun() const { return begun_; }
    bool commit();
    // Records why the work failed (the database's message of the last
    // statement); returns false for the caller to return.
    bool fail();
    QString error() const { return error_; }

private:
    void record(const QString &message);

    Database &db_;
    QString *callerError_;
    bool begun_ = false;
    bool committed_ = false;
    QString error_;
};

// A text as stored: without surrounding white space, and never NULL.
QVariant storedText(const QString &text);

// Whether the row of that id exists, read with `select` (one bound id); no
// value when the select fails.
std::optional<bool> rowExists(Database &db, const Sql &select, qint64 id);

// Whether a library row (read from the text database with `libraryCount`) or
// a row of the user's (read from `customDB` with `customCount`) bears the
// name, compared without surrounding white space. Each statement counts the
// rows of one bound name as "count". No value when either cannot be read.
std::optional<bool> nameInUse(Database &txtDB, const Sql &libraryCount, Database &customDB, const Sql &customCount,
                              const QString &name);

} // namespace StoreSupport
