#include "PrefsStore.h"

#include "App.h"

#include "i18n/Messages.h"
#include "i18n/Strings.h"
#include "platform/Dialogs.h"
#include "platform/Folders.h"
#include "platform/Settings.h"

#include <QFileInfo>

#include <future>

namespace {

bool &failureReported()
{
    static bool reported = false;
    return reported;
}

// The connection the stores share while a SharedUse lives: opening on a
// worker until the first openDB takes it.
struct Sharing
{
    bool active = false;
    std::future<Database> opening;
};

Sharing &sharing()
{
    static Sharing s;
    return s;
}

// Opens (creating when missing) without touching any table: what may run on
// a worker thread.
Database openFile(const QString &file, const QString &password)
{
    Database db(file, password, /*autoCommit=*/true);
    const bool open = QFileInfo::exists(file) ? db.connect() : db.createDatabaseFile();
    if (!open)
        db.close();
    return db;
}

// One message per run: the store is used on every move of the main window.
// It names the cause the database or the system gave, when it gave one.
void reportFailure(const QString &detail, const QString &cause)
{
    app().debugLog(QStringLiteral("Preference store: ") + detail);
    if (failureReported())
        return;
    failureReported() = true;
    Dialogs::msgBox(Messages::withCause(
        Strings::translate(QStringLiteral("SORRY__THERE_WAS_AN_ERROR_OPENING_YOUR_PREFERENCES_FILE")), cause));
}

// Replaces a `prefs` table recorded with another definition; creates a missing one.
bool ensurePrefsTable(Database &db)
{
    QString foreignType;
    // Table names ignore case in SQL: a "PREFS" stands in the way of "prefs" too.
    if (const std::optional<RecordSet> catalogue =
            db.select("SELECT type, sql FROM sqlite_master WHERE name = ? COLLATE NOCASE", {QStringLiteral("prefs")})) {
        for (RecordSet rows = *catalogue; !rows.eof(); rows.moveNext()) {
            const QString type = rows.field(QStringLiteral("type")).stringValue();
            if (type == QStringLiteral("table") &&
                rows.field(QStringLiteral("sql")).stringValue() == QLatin1String(PrefsStore::CreateStatement))
                return true;
            foreignType = type;
        }
    }
    if (!foreignType.isEmpty()) {
        app().debugLog(QStringLiteral("Preference store: replacing a prefs %1 of another definition").arg(foreignType));
        if (foreignType == QStringLiteral("view"))
            db.execute("DROP VIEW prefs");
        else if (foreignType == QStringLiteral("index"))
            db.execute("DROP INDEX prefs");
        else
            db.execute("DROP TABLE prefs");
    }
    return db.execute(PrefsStore::CreateStatement);
}

} // namespace

PrefsStore::PrefsStore(QString name) : appName(std::move(name)) {}

void PrefsStore::resetFailureReport()
{
    failureReported() = false;
}

QString PrefsStore::fileFor(const QString &appName)
{
    const QString folder = Folders::applicationData() + QLatin1Char('/') + appName;
    Folders::ensureFolder(folder);
    return folder + QStringLiteral("/reg.dat");
}

PrefsStore::SharedUse::SharedUse(const QString &appName)
{
    Sharing &s = sharing();
    app().prefsDB.close();
    s.active = true;
    s.opening = std::async(std::launch::async, openFile, fileFor(appName), Settings::current().databasePassword());
}

PrefsStore::SharedUse::~SharedUse()
{
    Sharing &s = sharing();
    if (s.opening.valid())
        s.opening.get(); // not taken: closed as it goes
    s.active = false;
    app().prefsDB.close();
}

bool PrefsStore::openDB()
{
    Database &db = app().prefsDB;
    const QString file = fileFor(appName);
    Sharing &s = sharing();
    if (s.active) {
        if (s.opening.valid()) {
            Database opened = s.opening.get();
            if (opened.isOpen() && opened.databaseFile() == file)
                db = std::move(opened);
        }
        if (db.isOpen() && db.databaseFile() == file) {
            if (ensurePrefsTable(db))
                return true;
            reportFailure(db.errorMessage(), db.errorCause());
            db.close();
            return false;
        }
    }
    db = openFile(file, Settings::current().databasePassword());
    bool open = db.isOpen();
    if (!open && db.errorMeansNotADatabase()) {
        // A damaged or foreign file would fail every use from now on, and the
        // window's frame and selection would never be saved again: it is set
        // aside, said once, and a new file takes its place.
        const QString detail = db.errorMessage();
        const QString cause = db.errorCause();
        const QString aside = Folders::setAsideDamaged(file);
        if (!aside.isEmpty()) {
            reportFailure(QStringLiteral("%1; the file is kept as %2 and a new one is made").arg(detail, aside), cause);
            open = db.createDatabaseFile();
        }
    }
    if (!open) {
        reportFailure(db.errorMessage(), db.errorCause());
        return false;
    }
    if (!ensurePrefsTable(db)) {
        reportFailure(db.errorMessage(), db.errorCause());
        db.close();
        return false;
    }
    return true;
}

void PrefsStore::closeDB()
{
    if (!sharing().active)
        app().prefsDB.close();
}

bool PrefsStore::prefsUpsert(const QString &name, const QString &value)
{
    App &application = app();
    Database &db = application.prefsDB;
    application.debugLog(QStringLiteral("prefsUpsert called with name = %1 and value = %2").arg(name, value));
    if (!db.isOpen())
        return false;
    const std::optional<RecordSet> count = db.select("select count(*) as count from prefs where name = ?", {name});
    if (!count || count->eof()) {
        application.debugLog(QStringLiteral("prefsUpsert failed: ") + db.errorMessage());
        application.debugLog(QStringLiteral("prefsUpsert returning after failing..."));
        reportFailure(db.errorMessage(), db.errorCause());
        return false;
    }
    const bool exists = count->field(QStringLiteral("count")).integerValue() != 0;
    bool written;
    if (exists) {
        application.debugLog(QStringLiteral("prefsUpsert firing SQL: update prefs set value = ? where name = ?"));
        written = db.execute("update prefs set value = ? where name = ?", {value, name});
    } else {
        application.debugLog(QStringLiteral("prefsUpsert firing SQL: insert into prefs(name, value) values(?, ?)"));
        written = db.execute("insert into prefs(name, value) values(?, ?)", {name, value});
    }
    if (!written)
        reportFailure(db.errorMessage(), db.errorCause());
    application.debugLog(QStringLiteral("prefsUpsert returning"));
    return written;
}

QString PrefsStore::getPref(const QString &name)
{
    App &application = app();
    application.debugLog(QStringLiteral("getPref called with name = ") + name);
    const std::optional<RecordSet> rows = application.prefsDB.select("select value from prefs where name = ?", {name});
    if (rows && !rows->eof()) {
        const QString value = rows->field(QStringLiteral("value")).stringValue();
        application.debugLog(QStringLiteral("getPref returning: ") + value);
        return value;
    }
    application.debugLog(QStringLiteral("getPref did not find that pref"));
    return QString();
}
