#pragma once

#include "platform/Database.h"

#include <QString>

// One transaction around the statements of a save or a delete on the user's
// database: begun when made, rolled back when it goes out of scope without a
// successful commit(), so a failure part way leaves every row as it was.
class StoreTransaction
{
public:
    explicit StoreTransaction(Database &db) : db_(db)
    {
        // A connection without autocommit opens its own transaction with the
        // first write; one with autocommit needs it opened here.
        begun_ = !db_.autoCommit() || db_.execute("BEGIN IMMEDIATE");
        if (!begun_)
            error_ = db_.errorMessage();
    }
    ~StoreTransaction()
    {
        if (begun_ && !committed_)
            db_.rollback();
    }
    StoreTransaction(const StoreTransaction &) = delete;
    StoreTransaction &operator=(const StoreTransaction &) = delete;

    // Whether the transaction could be opened.
    bool begun() const { return begun_; }
    bool commit()
    {
        committed_ = begun_ && db_.commit();
        if (!committed_ && error_.isEmpty())
            error_ = db_.errorMessage();
        return committed_;
    }
    // Records why the work failed (the database's message of the last statement).
    bool fail()
    {
        error_ = db_.errorMessage();
        return false;
    }
    QString error() const { return error_; }

private:
    Database &db_;
    bool begun_ = false;
    bool committed_ = false;
    QString error_;
};
