#pragma once

#include <QString>

// The user's named preferences (window frame, last selected item) in the table
// `prefs` of "reg.dat" in the per-user folder. A store lives for one use:
// create it, openDB, any number of getPref/prefsUpsert, closeDB. The
// connection itself is the application's `prefsDB`, reused by every store.
//
// A preference file that cannot be opened or written is reported to the user
// once per run and otherwise only logged: the program goes on with default
// values and never quits over its preferences. A "reg.dat" that holds no
// preference database (damaged, foreign, another key) is renamed aside to
// "reg.dat.damaged", never deleted, and a new one is made.
class PrefsStore
{
public:
    // The statement `prefs` is created with; a table recorded otherwise is replaced.
    static constexpr const char *CreateStatement =
        "CREATE TABLE prefs (id integer PRIMARY KEY AUTOINCREMENT UNIQUE, name text, value text)";

    // appName: the folder of the application-data folder that holds "reg.dat"
    // (callers pass app().myAppName).
    explicit PrefsStore(QString appName);

    // Opens (creating when missing) "reg.dat" and makes sure of `prefs`. False,
    // after the report, when the file can be neither opened nor created; the
    // file is then left as it is and the other operations read "" and write nothing.
    bool openDB();
    void closeDB();
    // Stores value under name, replacing an earlier value. False when it could not be written.
    bool prefsUpsert(const QString &name, const QString &value);
    // The value stored under name; "" when there is none.
    QString getPref(const QString &name);

    QString appName;

    // Lets the next failure be reported again (tests).
    static void resetFailureReport();

    // One connection to "reg.dat" shared by the stores used while this
    // lives, so that a run of uses pays the file's key derivation once. The
    // file starts opening on a worker thread at once (created when missing,
    // as openDB creates it), beside whatever the caller opens meanwhile; the
    // next openDB takes that connection and makes sure of the table as
    // always; closeDB leaves it open until the sharing ends, when it is
    // closed. A file the worker could not open is opened by openDB as
    // always, with its report. The loading phase shares its uses so.
    class SharedUse
    {
    public:
        explicit SharedUse(const QString &appName);
        ~SharedUse();
        SharedUse(const SharedUse &) = delete;
        SharedUse &operator=(const SharedUse &) = delete;
    };

private:
    // "reg.dat" of appName's folder, the folder made sure of.
    static QString fileFor(const QString &appName);
};
