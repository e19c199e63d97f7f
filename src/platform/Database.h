#pragma once

#include "Sql.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <optional>
#include <vector>

struct sqlite3;

// One value of a result row. NULL reads as "" or 0; numbers stored as text
// convert the way SQLite converts them (leading numeric prefix).
class FieldValue
{
public:
    FieldValue() = default;
    explicit FieldValue(QVariant v) : value_(std::move(v)) {}

    bool isNull() const { return !value_.isValid() || value_.isNull(); }
    QString stringValue() const;
    qint64 integerValue() const;
    double doubleValue() const;
    bool booleanValue() const { return integerValue() != 0; }
    QByteArray blobValue() const;
    const QVariant &variant() const { return value_; }

private:
    QVariant value_;
};

// The rows a select returned, read in full. Column lookup by name ignores case.
class RecordSet
{
public:
    RecordSet() = default;
    RecordSet(QStringList columns, std::vector<std::vector<QVariant>> rows);

    bool eof() const { return row_ >= rows_.size(); }
    void moveNext()
    {
        if (row_ < rows_.size())
            ++row_;
    }
    void moveFirst() { row_ = 0; }
    int recordCount() const { return int(rows_.size()); }
    int fieldCount() const { return int(columns_.size()); }
    QString columnName(int index) const { return columns_.value(index); }

    bool hasField(const QString &name) const { return columnIndex(name) >= 0; }
    // The value of the named column in the current row ("" / 0 past the end or for an unknown name).
    FieldValue field(const QString &name) const;
    // The value of the column at a 0-based position in the current row.
    FieldValue idxField(int index) const;

private:
    int columnIndex(const QString &name) const;

    QStringList columns_;
    QHash<QString, int> index_;
    std::vector<std::vector<QVariant>> rows_;
    size_t row_ = 0;
};

// An SQLCipher connection with the semantics the program was designed around:
//  - connect() opens an existing file, applies the key and runs a probe query,
//    so a wrong key or a damaged file fails here and not at the first select;
//  - createDatabaseFile() opens with create, applies the key and probes;
//  - select() returns no value when the statement fails; nothing throws;
//  - every value is bound as a `?` parameter;
//  - without autocommit a transaction begins before the first write, and
//    commit() with no open transaction succeeds;
//  - a database that another connection is writing is waited for
//    (BusyTimeoutMs) instead of failing at once as locked.
// Move-only; closing happens in the destructor too.
class Database
{
public:
    // How long a statement waits for a database that another connection is
    // writing before it fails as busy.
    static constexpr int BusyTimeoutMs = 5000;

    Database() = default;
    explicit Database(QString file, QString encryptionKey = {}, bool autoCommit = true);
    ~Database();
    Database(Database &&other) noexcept;
    Database &operator=(Database &&other) noexcept;
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    QString databaseFile() const { return file_; }
    void setDatabaseFile(const QString &file) { file_ = file; }
    void setEncryptionKey(const QString &key) { key_ = key; }
    bool autoCommit() const { return autoCommit_; }
    void setAutoCommit(bool on) { autoCommit_ = on; }
    // How long this connection waits for a busy database (BusyTimeoutMs
    // unless set); applies from the next open.
    void setBusyTimeout(int ms) { busyTimeoutMs_ = ms; }

    bool connect();
    bool createDatabaseFile();
    // Reads every page of the open file and checks its structure (SQLite's
    // quick check), the pages a probe never reaches included. False when a
    // page is damaged (the error then means not a database) or the file
    // cannot be read.
    bool checkPages();
    void close();
    bool isOpen() const { return db_ != nullptr; }

    std::optional<RecordSet> select(const Sql &sql, const QVariantList &params = {});
    bool execute(const Sql &sql, const QVariantList &params = {});
    bool commit();
    bool rollback();
    qint64 lastRowID() const;
    // Rows inserted, updated or deleted through this connection since it was
    // opened, and transactions rolled back (0 while closed): what was read
    // before is stale when it changed.
    qint64 changeCount() const;
    bool inTransaction() const { return inTransaction_; }

    bool error() const { return errorCode_ != 0; }
    int errorCode() const { return errorCode_; }
    // The last failure said the file holds no database this connection can
    // read: damaged, another program's file, or encrypted with another key
    // (not a file that could not be reached, locked or busy).
    bool errorMeansNotADatabase() const;
    // The last failure was another connection holding the file (busy or locked).
    bool errorMeansBusy() const;
    QString errorMessage() const { return errorMessage_; }
    // The reason of the last failure in the engine's own words, and the
    // system's where it gave one, without the file's name: "database disk
    // image is malformed", "unable to open database file (No such file or
    // directory)". Empty when the failure was none of theirs.
    QString errorCause() const { return errorCause_; }

private:
    bool open(bool create);
    bool run(const char *sql, const QVariantList &params, RecordSet *out);
    void setError(int code, const QString &message, const QString &cause = {});
    // An error the engine reported on this connection, in its words.
    void setEngineError(int code);
    void clearError()
    {
        errorCode_ = 0;
        errorMessage_.clear();
        errorCause_.clear();
    }

    QString file_;
    QString key_;
    bool autoCommit_ = true;
    int busyTimeoutMs_ = BusyTimeoutMs;
    bool inTransaction_ = false;
    sqlite3 *db_ = nullptr;
    std::shared_ptr<qint64> rollbacks_; // counted by the connection's rollback hook; moves with it
    int errorCode_ = 0;
    QString errorMessage_;
    QString errorCause_;
};
