/*
 * Carries queries from the program to SQLCipher and brings the results back as Qt values. open()
 * must succeed first; select() and execute() then both pass through run(), which prepares, binds,
 * begins a transaction if one is needed, steps to the end and copies the rows out before the
 * statement is finalised. A RecordSet therefore stays valid after the connection closes, and
 * FieldValue converts its values when they are read. Failures are kept in the connection's error
 * fields, which the next open, statement, commit or rollback clears, so they must be read before
 * that.
 */
#include "Database.h"

// Must come before the include: the header declares sqlite3_key() only when this is defined.
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Owns a prepared statement; finalised on every path out.
class Statement
{
public:
    // Length -1 reads up to the terminating NUL. With no tail pointer requested, just the first
    // statement of the text is compiled. Blank or comment-only text yields SQLITE_OK with a null
    // statement, so run() checks both the code and the pointer.
    Statement(sqlite3 *db, const char *sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    // Finalising a null statement does nothing, so a failed prepare needs no special case.
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    int prepareResult() const { return rc_; }
    sqlite3_stmt *get() const { return stmt_; }

private:
    sqlite3_stmt *stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

// SQLite's own text-to-number rule: the longest numeric prefix, after blanks,
// read with a decimal point whatever the user's locale.
double leadingNumber(const QString &text)
{
    // An exponent counts only with digits after it: "1.5e3x" gives 1500, "1e" gives 1, ".5" gives
    // 0.5 and "abc" has no match and gives 0.
    static const QRegularExpression prefix(QStringLiteral(R"(^[+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?)"));
    const QRegularExpressionMatch m = prefix.match(text.trimmed());
    if (!m.hasMatch())
        return 0;
    bool ok = false;
    const double d = QLocale::c().toDouble(m.captured(0), &ok);
    return ok ? d : 0;
}

// A real number truncated to a whole one; out-of-range values are held at the
// limits, as SQLite does.
qint64 truncated(double d)
{
    // NaN compares false with both limits below and would reach the cast, whose result is then
    // undefined.
    if (std::isnan(d))
        return 0;
    // The literal has no exact double and rounds up to 2^63, the first value too large for qint64,
    // so >= is the right comparison.
    if (d >= 9223372036854775807.0)
        return std::numeric_limits<qint64>::max();
    if (d <= -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return qint64(std::trunc(d));
}

// A whole number as SQLite reads one from text: digits exactly, anything
// else through its numeric prefix.
qint64 integerFromText(const QString &text)
{
    bool ok = false;
    // The exact reading comes first because a double holds 53 bits: "9007199254740993" would come
    // back ending in 992. "12abc" fails here and gives 12 through its prefix; twenty nines
    // overflow and end at the upper limit.
    const qint64 exact = text.trimmed().toLongLong(&ok);
    return ok ? exact : truncated(leadingNumber(text));
}

// Binds one value at a 1-based position, choosing the SQLite storage class from the variant's
// type.
int bindValue(sqlite3_stmt *stmt, int index, const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return sqlite3_bind_null(stmt, index);
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
        return sqlite3_bind_int64(stmt, index, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(stmt, index, v.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray blob = v.toByteArray();
        // SQLITE_TRANSIENT makes SQLite take its own copy; the local array is gone before the
        // statement is stepped. The text case below relies on the same.
        return sqlite3_bind_blob64(stmt, index, blob.constData(), sqlite3_uint64(blob.size()), SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray text = v.toString().toUtf8();
        return sqlite3_bind_text64(stmt, index, text.constData(), sqlite3_uint64(text.size()), SQLITE_TRANSIENT,
                                   SQLITE_UTF8);
    }
    }
}

// The engine's words for a failure, with the system's reason (`system`, an
// errno) where the engine met one: a file that could not be opened, read or
// written.
QString engineCause(sqlite3 *db, int rc, int system)
{
    QString cause = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    // Extended result codes keep the primary code in the low byte: SQLITE_IOERR_READ is 266, and
    // 266 & 0xff is 10, SQLITE_IOERR.
    const int primary = rc & 0xff;
    if (system != 0 && (primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR))
        cause += QStringLiteral(" (%1)").arg(qt_error_string(system));
    return cause;
}

// Takes the errno from the connection itself. open() uses the longer form, because it may put the
// folder's refusal in its place.
QString engineCause(sqlite3 *db, int rc)
{
    return engineCause(db, rc, db ? sqlite3_system_errno(db) : 0);
}

// Why a new file cannot be made in the folder of `file`, as the system says
// (an errno); 0 when the folder takes new files. SQLite, failing to create a
// file, tries to open it read-only and keeps that attempt's "No such file or
// directory", which hides the folder's refusal.
int folderRefusal(const QString &file)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(file).absolutePath());
    // Making a file needs both write and search permission on the folder. AT_EACCESS tests the
    // effective user, the one a real open would be judged by.
    return faccessat(AT_FDCWD, folder.constData(), W_OK | X_OK, AT_EACCESS) == 0 ? 0 : errno;
}

// Copies one column of the current row. The pointers SQLite hands out belong to the statement and
// expire at the next step, so none may be kept.
QVariant columnValue(sqlite3_stmt *stmt, int col)
{
    switch (sqlite3_column_type(stmt, col)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(stmt, col)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, col));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, col)),
                                          sqlite3_column_bytes(stmt, col)));
    case SQLITE_BLOB: {
        const void *data = sqlite3_column_blob(stmt, col);
        return QVariant(QByteArray(static_cast<const char *>(data), sqlite3_column_bytes(stmt, col)));
    }
    default:
        // NULL becomes an invalid variant, which FieldValue::isNull() recognises.
        return QVariant();
    }
}

} // namespace

// ---- FieldValue ----

QString FieldValue::stringValue() const
{
    if (isNull())
        return QString();
    switch (value_.typeId()) {
    case QMetaType::LongLong:
        return QString::number(value_.toLongLong());
    case QMetaType::Double: {
        const double d = value_.toDouble();
        // Whole numbers print without a fraction or exponent: 2.0 reads as "2". The bound keeps
        // the cast well inside qint64.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        // Fifteen digits hide binary rounding noise: 0.1 + 0.2 reads as "0.3".
        return QString::number(d, 'g', 15);
    }
    case QMetaType::QByteArray:
        return QString::fromUtf8(value_.toByteArray());
    default:
        return value_.toString();
    }
}

qint64 FieldValue::integerValue() const
{
    if (isNull())
        return 0;
    switch (value_.typeId()) {
    case QMetaType::LongLong:
        return value_.toLongLong();
    case QMetaType::Double:
        return truncated(value_.toDouble());
    default:
        // Text and blobs are both read as text first, so a blob holding the bytes "42" gives 42.
        return integerFromText(stringValue());
    }
}

double FieldValue::doubleValue() const
{
    if (isNull())
        return 0;
    switch (value_.typeId()) {
    case QMetaType::LongLong:
        return double(value_.toLongLong());
    case QMetaType::Double:
        return value_.toDouble();
    default:
        return leadingNumber(stringValue());
    }
}

QByteArray FieldValue::blobValue() const
{
    if (isNull())
        return QByteArray();
    if (value_.typeId() == QMetaType::QByteArray)
        return value_.toByteArray();
    // A number gives the bytes of its printed form, not its binary form: 42 becomes the two
    // characters "42".
    return stringValue().toUtf8();
}

// ---- RecordSet ----

RecordSet::RecordSet(QStringList columns, std::vector<std::vector<QVariant>> rows)
    : columns_(std::move(columns)), rows_(std::move(rows))
{
    // Reads the members, since the parameters have already been moved from. Inserting replaces an
    // equal key, so walking backwards leaves the lowest position.
    for (int i = columns_.size() - 1; i >= 0; --i) // the first of equal names wins
        index_.insert(columns_.at(i).toLower(), i);
}

int RecordSet::columnIndex(const QString &name) const
{
    // The -1 for an unknown name is turned into a null value by idxField().
    return index_.value(name.toLower(), -1);
}

FieldValue RecordSet::field(const QString &name) const
{
    return idxField(columnIndex(name));
}

FieldValue RecordSet::idxField(int index) const
{
    // eof() has to be tested first: rows_[row_] exists only before the end.
    if (eof() || index < 0 || size_t(index) >= rows_[row_].size())
        return FieldValue();
    return FieldValue(rows_[row_][size_t(index)]);
}

// ---- Database ----

Database::Database(QString file, QString encryptionKey, bool autoCommit)
    : file_(std::move(file)), key_(std::move(encryptionKey)), autoCommit_(autoCommit)
{}

Database::~Database()
{
    close();
}

Database::Database(Database &&other) noexcept
{
    *this = std::move(other);
}

Database &Database::operator=(Database &&other) noexcept
{
    if (this != &other) {
        // This object's own connection must be closed before its handle is overwritten, or it
        // would leak. For the move constructor db_ is still null here.
        close();
        file_ = std::move(other.file_);
        key_ = std::move(other.key_);
        autoCommit_ = other.autoCommit_;
        busyTimeoutMs_ = other.busyTimeoutMs_;
        inTransaction_ = other.inTransaction_;
        db_ = other.db_;
        // The rollback hook holds the address of the counter on the heap, not of this object, so
        // it stays valid after the move.
        rollbacks_ = std::move(other.rollbacks_);
        errorCode_ = other.errorCode_;
        errorMessage_ = std::move(other.errorMessage_);
        errorCause_ = std::move(other.errorCause_);
        // Without this the source's destructor would close the connection now owned here.
        other.db_ = nullptr;
        other.inTransaction_ = false;
    }
    return *this;
}

bool Database::connect()
{
    return open(false);
}

bool Database::createDatabaseFile()
{
    return open(true);
}

// Shared path of connect() and createDatabaseFile(). db_ is set only after the key and the probe
// succeed, so a failed open leaves the object closed, even if it was open before.
bool Database::open(bool create)
{
    close();
    clearError();
    if (file_.isEmpty()) {
        setError(SQLITE_CANTOPEN, QStringLiteral("No database file given"));
        return false;
    }
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(file_.toUtf8().constData(), &db, flags, nullptr);
    // A database another connection is writing is waited for, not failed at once.
    if (rc == SQLITE_OK)
        rc = sqlite3_busy_timeout(db, busyTimeoutMs_);
    // The key must be set before the first read of the file. With an empty key the file is opened
    // as a plain database.
    if (rc == SQLITE_OK && !key_.isEmpty()) {
        const QByteArray key = key_.toUtf8();
        rc = sqlite3_key(db, key.constData(), int(key.size()));
    }
    if (rc == SQLITE_OK) // the probe: reading the schema needs the right key and an intact file
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite may return a handle even when opening failed. Its errno and message are collected
        // before the handle is closed below.
        int system = db ? sqlite3_system_errno(db) : 0;
        // The folder is asked only when a new file was wanted and none exists; for an existing
        // file its permissions would not explain the failure.
        if (create && (rc & 0xff) == SQLITE_CANTOPEN && !QFileInfo::exists(file_)) {
            if (const int refusal = folderRefusal(file_))
                system = refusal;
        }
        const QString cause = engineCause(db, rc, system);
        sqlite3_close_v2(db);
        setError(rc, QStringLiteral("%1: %2").arg(file_, cause), cause);
        return false;
    }
    db_ = db;
    // Rows a rolled-back transaction wrote are back as they were: that is a
    // change too for whoever read them meanwhile.
    rollbacks_ = std::make_shared<qint64>(0);
    sqlite3_rollback_hook(
        db_, [](void *count) { ++*static_cast<qint64 *>(count); }, rollbacks_.get());
    return true;
}

void Database::close()
{
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    // Released after the connection, whose hook holds the counter's raw address.
    rollbacks_.reset();
    inTransaction_ = false;
}

void Database::setError(int code, const QString &message, const QString &cause)
{
    errorCode_ = code;
    errorMessage_ = message;
    errorCause_ = cause;
}

// Call it straight after the failing call, since a later call on the connection may replace the
// message it reads.
void Database::setEngineError(int code)
{
    const QString cause = engineCause(db_, code);
    setError(code, cause, cause);
}

bool Database::checkPages()
{
    // "ok", or the first fault found; a page that cannot be read at all
    // fails the statement itself.
    const std::optional<RecordSet> verdict = select("PRAGMA quick_check(1)");
    // run() has already recorded why the statement failed.
    if (!verdict)
        return false;
    const QString found = verdict->eof() ? QString() : verdict->idxField(0).stringValue();
    if (found == QLatin1String("ok"))
        return true;
    // The statement itself succeeded, so the error is set by hand. SQLITE_CORRUPT makes
    // errorMeansNotADatabase() true; a missing verdict row also ends here.
    setError(SQLITE_CORRUPT, QStringLiteral("%1: %2").arg(file_, found.simplified()),
             QString::fromUtf8(sqlite3_errstr(SQLITE_CORRUPT)));
    return false;
}

bool Database::run(const char *sql, const QVariantList &params, RecordSet *out)
{
    clearError();
    if (!db_) {
        setError(SQLITE_MISUSE, QStringLiteral("Database is not open"));
        return false;
    }
    Statement stmt(db_, sql);
    if (stmt.prepareResult() != SQLITE_OK) {
        setEngineError(stmt.prepareResult());
        return false;
    }
    if (!stmt.get()) {
        setError(SQLITE_MISUSE, QStringLiteral("No statement"));
        return false;
    }
    // SQLite would silently treat an unbound parameter as NULL, so a wrong count is refused before
    // anything runs.
    if (sqlite3_bind_parameter_count(stmt.get()) != params.size()) {
        setError(SQLITE_RANGE, QStringLiteral("Statement expects %1 values, %2 given")
                                   .arg(sqlite3_bind_parameter_count(stmt.get()))
                                   .arg(params.size()));
        return false;
    }
    for (int i = 0; i < params.size(); ++i) {
        const int rc = bindValue(stmt.get(), i + 1, params.at(i));
        if (rc != SQLITE_OK) {
            setEngineError(rc);
            return false;
        }
    }
    // Without autocommit, the first write opens the transaction that commit() ends.
    if (!autoCommit_ && !sqlite3_stmt_readonly(stmt.get()) && sqlite3_get_autocommit(db_)) {
        // Begun after preparing and binding, so a failure in either opens no transaction.
        const int rc = sqlite3_exec(db_, "BEGIN TRANSACTION", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            setEngineError(rc);
            return false;
        }
    }

    QStringList columns;
    std::vector<std::vector<QVariant>> rows;
    const int columnCount = sqlite3_column_count(stmt.get());
    if (out) {
        for (int c = 0; c < columnCount; ++c)
            columns << QString::fromUtf8(sqlite3_column_name(stmt.get(), c));
    }
    int rc;
    // Rows are stepped through even when nobody wants them, because the statement is complete only
    // at SQLITE_DONE.
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        if (!out)
            continue;
        std::vector<QVariant> row;
        row.reserve(size_t(columnCount));
        for (int c = 0; c < columnCount; ++c)
            row.push_back(columnValue(stmt.get(), c));
        rows.push_back(std::move(row));
    }
    // Asked of the engine before the error check, since SQLite can roll back a transaction by
    // itself on some failures.
    inTransaction_ = !sqlite3_get_autocommit(db_);
    if (rc != SQLITE_DONE) {
        setEngineError(rc);
        return false;
    }
    // The caller's record set is replaced only on success; a failure halfway discards the rows
    // read so far.
    if (out)
        *out = RecordSet(std::move(columns), std::move(rows));
    return true;
}

std::optional<RecordSet> Database::select(const Sql &sql, const QVariantList &params)
{
    RecordSet rs;
    if (!run(sql.text(), params, &rs))
        return std::nullopt;
    // A select that finds no rows still returns a record set, one at eof(); no value means
    // failure.
    return rs;
}

bool Database::execute(const Sql &sql, const QVariantList &params)
{
    return run(sql.text(), params, nullptr);
}

bool Database::commit()
{
    clearError();
    if (!db_ || sqlite3_get_autocommit(db_)) // nothing open: nothing to do
        return true;
    const int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    // A commit refused as busy leaves the transaction open, and this keeps inTransaction() true so
    // that the commit can be tried again.
    inTransaction_ = !sqlite3_get_autocommit(db_);
    if (rc != SQLITE_OK) {
        setEngineError(rc);
        return false;
    }
    return true;
}

bool Database::rollback()
{
    clearError();
    if (!db_ || sqlite3_get_autocommit(db_))
        return true;
    // A successful rollback also fires the hook set in open(), which raises changeCount().
    const int rc = sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    inTransaction_ = !sqlite3_get_autocommit(db_);
    if (rc != SQLITE_OK) {
        setEngineError(rc);
        return false;
    }
    return true;
}

bool Database::errorMeansNotADatabase() const
{
    const int primary = errorCode_ & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool Database::errorMeansBusy() const
{
    const int primary = errorCode_ & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

qint64 Database::lastRowID() const
{
    return db_ ? qint64(sqlite3_last_insert_rowid(db_)) : 0;
}

qint64 Database::changeCount() const
{
    // SQLite's total does not go down on rollback. Three rows inserted give 3, and rolling them
    // back gives 4, so a reader who noted 3 sees that its rows are stale. The counter exists
    // whenever db_ is set.
    return db_ ? qint64(sqlite3_total_changes(db_)) + *rollbacks_ : 0;
}
