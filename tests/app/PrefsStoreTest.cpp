/*
 * Takes the preference store through the states its file `reg.dat` can be in: absent, valid, with
 * another table definition, damaged, under another password, or out of reach. Each test works in
 * temporary folders, opens a PrefsStore on the App's `prefsDB`, reads and writes through it,
 * closes it and then inspects the file over a separate connection. A file that cannot be read as a
 * database is moved aside and replaced, while a path that cannot be opened is left alone. Whether
 * a failure was already reported is remembered across store objects, so the fixture resets it
 * before each test.
 */
#include "DatabaseFixtures.h"
#include "QtPrinting.h"
#include "TestFolders.h"

#include "app/App.h"
#include "app/PrefsStore.h"
#include "i18n/Strings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>

#include <gtest/gtest.h>

namespace {

// SQLite keeps the text of a CREATE statement, and the tests compare that text character by
// character. Even a different blank makes a table count as foreign, so this must match the store's
// own statement exactly.
const QString Exact =
    QStringLiteral("CREATE TABLE prefs (id integer PRIMARY KEY AUTOINCREMENT UNIQUE, name text, value text)");

class PrefsStoreTest : public ::testing::Test
{
protected:
    // `resources_` must be declared before `folders_`, because members are initialized in the
    // order of declaration and its path is used here.
    PrefsStoreTest() : folders_(resources_.path()) {}

    void SetUp() override
    {
        Fixtures::installSettings(resources_.path());
        // Without this, a failure reported in one test would silence the message that a later test
        // expects.
        PrefsStore::resetFailureReport();
        // Fixed texts let the tests compare whole messages; the cause takes the place of `%1`.
        Strings::setTables({{QStringLiteral("English"),
                             {{"SORRY__THERE_WAS_AN_ERROR_OPENING_YOUR_PREFERENCES_FILE", "Preferences unavailable"},
                              {"CAUSE_GIVEN_BY_THE_SYSTEM", "[cause: %1]"}}}});
    }
    // The string tables are shared by the whole process, so they are emptied for the tests that
    // follow.
    void TearDown() override { Strings::setTables({}); }

    QString regDat() const { return Folders::userFolder() + QStringLiteral("/reg.dat"); }

    // Counts over its own connection, so it sees what reached the file. It gives -1 when the file
    // cannot be opened or queried, which keeps a failure apart from a true count of 0.
    int rowsNamed(const QString &name)
    {
        Database db(regDat(), Fixtures::Password);
        if (!db.connect())
            return -1;
        auto rows = db.select("SELECT count(*) AS n FROM prefs WHERE name = ?", {name});
        return rows && !rows->eof() ? int(rows->field(QStringLiteral("n")).integerValue()) : -1;
    }

    QTemporaryDir resources_;
    TestFolders folders_;
    App application_;
    RecordedDialogs dialogs_;
};

// Opening alone has to create the folder, the file and the table. A preference that was never
// stored reads as an empty string, and closing the store closes the App's connection too.
TEST_F(PrefsStoreTest, FirstUseCreatesFolderFileAndTable)
{
    ASSERT_FALSE(QFileInfo::exists(Folders::userFolder()));
    PrefsStore store(application_.myAppName);
    ASSERT_TRUE(store.openDB());
    EXPECT_EQ(store.getPref(QStringLiteral("mainWindowTop")), QString());
    store.closeDB();
    EXPECT_FALSE(application_.prefsDB.isOpen());
    EXPECT_EQ(Fixtures::recordedStatement(regDat(), QStringLiteral("prefs")), Exact);
    EXPECT_FALSE(Database(regDat(), QString()).connect()) << "the file is encrypted";
    EXPECT_TRUE(dialogs_.messages().isEmpty());
}

TEST_F(PrefsStoreTest, ValuesSurviveAndUpsertKeepsOneRow)
{
    {
        PrefsStore store(application_.myAppName);
        ASSERT_TRUE(store.openDB());
        EXPECT_TRUE(store.prefsUpsert(QStringLiteral("currListItemType"), QStringLiteral("POINTS")));
        // The second write of the same name must replace the value, not add a row; the count of 1
        // below confirms it.
        EXPECT_TRUE(store.prefsUpsert(QStringLiteral("currListItemType"), QStringLiteral("it's")));
        EXPECT_TRUE(store.prefsUpsert(QStringLiteral("mainWindowWidth"), QStringLiteral("1024")));
        EXPECT_TRUE(store.prefsUpsert(QStringLiteral("empty"), QString()));
        store.closeDB();
    }
    EXPECT_EQ(rowsNamed(QStringLiteral("currListItemType")), 1);

    // A new store on the closed file shows that the values come from disk and not from the first
    // object.
    PrefsStore store(application_.myAppName);
    ASSERT_TRUE(store.openDB());
    const struct
    {
        const char *name;
        const char *value;
    } cases[] = {{"currListItemType", "it's"}, {"mainWindowWidth", "1024"}, {"empty", ""}, {"never stored", ""}};
    // A null QString equals an empty one, so the value stored empty and the name never stored both
    // match "".
    for (const auto &c : cases)
        EXPECT_EQ(store.getPref(QLatin1String(c.name)), QString::fromUtf8(c.value)) << c.name;
    store.closeDB();
}

TEST_F(PrefsStoreTest, OddTextIsStoredAsItIs)
{
    const QString odd[] = {
        QStringLiteral("x'); DROP TABLE prefs; --"),
        QStringLiteral("''"),
        QStringLiteral("Français \"quoted\"\nsecond line"),
    };
    PrefsStore store(application_.myAppName);
    ASSERT_TRUE(store.openDB());
    for (const QString &value : odd) {
        // The same text serves as name and as value, so both columns are tested with quotes, line
        // breaks and SQL. Pasted into a statement, the first text could drop the table, which the
        // check after closing would show.
        ASSERT_TRUE(store.prefsUpsert(value, value));
        EXPECT_EQ(store.getPref(value), value);
    }
    store.closeDB();
    EXPECT_EQ(Fixtures::recordedStatement(regDat(), QStringLiteral("prefs")), Exact);
}

TEST_F(PrefsStoreTest, ForeignPrefsDefinitionIsReplacedAndOtherTablesStay)
{
    // The cases differ from the exact text by missing keywords, one missing blank after a comma,
    // an extra column, a view in place of a table, and upper case. SQLite ignores case in table
    // names, so `PREFS` has to go before `prefs` can be created.
    const QString foreign[] = {
        QStringLiteral("CREATE TABLE prefs (id integer PRIMARY KEY, name text, value text)"),
        QStringLiteral("CREATE TABLE prefs (id integer PRIMARY KEY AUTOINCREMENT UNIQUE,name text, value text)"),
        QStringLiteral("CREATE TABLE prefs (id integer PRIMARY KEY AUTOINCREMENT UNIQUE, name text, value text, "
                       "extra text)"),
        QStringLiteral("CREATE VIEW prefs AS SELECT 1 AS id, 'a' AS name, 'b' AS value"),
        QStringLiteral("CREATE TABLE PREFS (id integer PRIMARY KEY AUTOINCREMENT UNIQUE, name text, value text)"),
    };
    for (const QString &statement : foreign) {
        // Each round starts from an empty folder, so no file from the round before can affect the
        // result.
        QDir(Folders::userFolder()).removeRecursively();
        QDir().mkpath(Folders::userFolder());
        ASSERT_TRUE(Fixtures::createDatabase(
            regDat(), {"CREATE TABLE other (x text)", "INSERT INTO other VALUES ('mine')", statement}))
            << statement.toStdString();
        // Only a table can take the old value; SQLite refuses an INSERT into a plain view.
        if (statement.startsWith(QLatin1String("CREATE TABLE"))) {
            Database db(regDat(), Fixtures::Password);
            ASSERT_TRUE(db.connect());
            ASSERT_TRUE(db.execute("INSERT INTO prefs (name, value) VALUES ('mainWindowTop', '10')"));
        }

        PrefsStore store(application_.myAppName);
        ASSERT_TRUE(store.openDB()) << statement.toStdString();
        EXPECT_EQ(store.getPref(QStringLiteral("mainWindowTop")), QString()) << "the old values go with the table";
        EXPECT_TRUE(store.prefsUpsert(QStringLiteral("mainWindowTop"), QStringLiteral("20")));
        store.closeDB();

        EXPECT_EQ(Fixtures::recordedStatement(regDat(), QStringLiteral("prefs")), Exact) << statement.toStdString();
        Database db(regDat(), Fixtures::Password);
        ASSERT_TRUE(db.connect());
        // Only `prefs` may be replaced. The row in `other` shows that the rest of the file was
        // kept and not created anew.
        auto other = db.select("SELECT x FROM other");
        ASSERT_TRUE(other && other->recordCount() == 1);
        EXPECT_EQ(other->field(QStringLiteral("x")).stringValue(), QStringLiteral("mine"));
    }
}

TEST_F(PrefsStoreTest, ExactTableKeepsItsValuesAndMissingTableIsCreated)
{
    QDir().mkpath(Folders::userFolder());
    ASSERT_TRUE(Fixtures::createDatabase(regDat(), {Exact, "INSERT INTO prefs (name, value) VALUES ('a', '1')"}));
    PrefsStore store(application_.myAppName);
    ASSERT_TRUE(store.openDB());
    EXPECT_EQ(store.getPref(QStringLiteral("a")), QStringLiteral("1"));
    // Opened again without closing: the same connection object is reconnected.
    ASSERT_TRUE(store.openDB());
    EXPECT_EQ(store.getPref(QStringLiteral("a")), QStringLiteral("1"));
    store.closeDB();

    // The file is removed only after `closeDB`, so the next `openDB` meets the new file and not a
    // connection to the old one.
    QFile::remove(regDat());
    ASSERT_TRUE(Fixtures::createDatabase(regDat(), {"CREATE TABLE other (x text)"}));
    ASSERT_TRUE(store.openDB());
    store.closeDB();
    // AUTOINCREMENT makes SQLite add a `sqlite_sequence` table of its own, which is not expected
    // in this list.
    EXPECT_EQ(Fixtures::tableNames(regDat()), (QStringList{"other", "prefs"}));
}

TEST_F(PrefsStoreTest, DamagedFileIsSetAsideOnceAndANewOneWorks)
{
    QDir().mkpath(Folders::userFolder());
    QByteArray randomBytes(8192, '\0');
    // The formula gives the same bytes on every run, starting 13, 151, 38, so the file is no
    // database and can later be compared byte for byte.
    for (qsizetype i = 0; i < randomBytes.size(); ++i)
        randomBytes[i] = char((i * 7919 + 13) % 251);
    ASSERT_TRUE(Fixtures::writeFile(regDat(), randomBytes));

    PrefsStore store(application_.myAppName);
    // Opening succeeds although the file is damaged: it is moved to `.damaged`, the user is told
    // once, and a new file takes its place.
    ASSERT_TRUE(store.openDB());
    EXPECT_EQ(dialogs_.messages(), QStringList{QStringLiteral(
                                       "Preferences unavailable\n\n[cause: file is encrypted or is not a database]")});
    EXPECT_TRUE(store.prefsUpsert(QStringLiteral("mainWindowTop"), QStringLiteral("5")));
    store.closeDB();
    EXPECT_EQ(Fixtures::readFile(regDat() + QStringLiteral(".damaged")), randomBytes) << "kept, never deleted";

    // The next uses (the next start) are silent and read what was written.
    PrefsStore next(application_.myAppName);
    // Resetting the report makes the silence meaningful: a second failure would now add a message,
    // so the count staying at 1 means that the new file opened without trouble.
    PrefsStore::resetFailureReport();
    ASSERT_TRUE(next.openDB());
    EXPECT_EQ(next.getPref(QStringLiteral("mainWindowTop")), QStringLiteral("5"));
    next.closeDB();
    EXPECT_EQ(dialogs_.messages().size(), 1);
    EXPECT_EQ(rowsNamed(QStringLiteral("mainWindowTop")), 1);

    // Damaged again later: the first file set aside stays as it is.
    ASSERT_TRUE(Fixtures::writeFile(regDat(), "damaged a second time"));
    PrefsStore third(application_.myAppName);
    ASSERT_TRUE(third.openDB());
    third.closeDB();
    EXPECT_EQ(Fixtures::readFile(regDat() + QStringLiteral(".damaged")), randomBytes);
    // `.damaged` is already taken, so the second file gets the suffix `-2` and neither copy is
    // lost.
    EXPECT_EQ(Fixtures::readFile(regDat() + QStringLiteral(".damaged-2")), QByteArray("damaged a second time"));
}

// With the wrong password an intact database looks the same as a damaged one. Its bytes are
// compared before and after, because its owner could still open it with the right password.
TEST_F(PrefsStoreTest, FileOfAnotherPasswordIsSetAsideNotOverwritten)
{
    QDir().mkpath(Folders::userFolder());
    ASSERT_TRUE(Fixtures::createDatabase(regDat(), {Exact}, QStringLiteral("Other123")));
    const QByteArray before = Fixtures::readFile(regDat());
    PrefsStore store(application_.myAppName);
    EXPECT_TRUE(store.openDB());
    store.closeDB();
    EXPECT_EQ(dialogs_.messages().size(), 1);
    EXPECT_EQ(Fixtures::readFile(regDat() + QStringLiteral(".damaged")), before);
    EXPECT_NE(Fixtures::readFile(regDat()), before);
}

TEST_F(PrefsStoreTest, FileThatCannotBeReachedIsReportedOnceAndLeftAsItIs)
{
    // A folder where the file belongs: no database is in the way, nothing is moved.
    ASSERT_TRUE(QDir().mkpath(regDat()));
    PrefsStore store(application_.myAppName);
    EXPECT_FALSE(store.openDB());
    EXPECT_EQ(dialogs_.messages(),
              QStringList{QStringLiteral("Preferences unavailable\n\n[cause: unable to open database file (%1)]")
                              .arg(qt_error_string(EISDIR))});
    // After a failed open the store can still be used: reads give an empty string, writes return
    // false, and closing is allowed.
    EXPECT_EQ(store.getPref(QStringLiteral("mainWindowTop")), QString());
    EXPECT_FALSE(store.prefsUpsert(QStringLiteral("mainWindowTop"), QStringLiteral("5")));
    store.closeDB();

    // The window is moved again: the store fails again, quietly.
    PrefsStore next(application_.myAppName);
    // A different store object fails here, yet the message count stays at 1, because the report is
    // remembered outside the object.
    EXPECT_FALSE(next.openDB());
    EXPECT_EQ(dialogs_.messages().size(), 1);
    EXPECT_TRUE(QFileInfo(regDat()).isDir());
    EXPECT_FALSE(QFileInfo::exists(regDat() + QStringLiteral(".damaged")));
}

TEST_F(PrefsStoreTest, SharedUsesKeepOneConnectionUntilTheSharingEnds)
{
    ASSERT_FALSE(QFileInfo::exists(Folders::userFolder()));
    {
        // The object needs a name, since the sharing lasts as long as it lives; an unnamed
        // temporary would end at the semicolon. While it exists `closeDB` leaves `prefsDB` open,
        // and the closing brace closes it.
        PrefsStore::SharedUse shared(application_.myAppName);
        PrefsStore first(application_.myAppName);
        ASSERT_TRUE(first.openDB()) << "a first run: folder, file and table made";
        EXPECT_TRUE(first.prefsUpsert(QStringLiteral("mainWindowTop"), QStringLiteral("40")));
        first.closeDB();
        EXPECT_TRUE(application_.prefsDB.isOpen()) << "kept for the next use";

        PrefsStore second(application_.myAppName);
        ASSERT_TRUE(second.openDB());
        EXPECT_EQ(second.getPref(QStringLiteral("mainWindowTop")), QStringLiteral("40"));
        second.closeDB();
    }
    EXPECT_FALSE(application_.prefsDB.isOpen());
    EXPECT_EQ(rowsNamed(QStringLiteral("mainWindowTop")), 1);
    EXPECT_EQ(Fixtures::recordedStatement(regDat(), QStringLiteral("prefs")), Exact);

    // Afterwards every use opens and closes the file again.
    PrefsStore later(application_.myAppName);
    ASSERT_TRUE(later.openDB());
    EXPECT_EQ(later.getPref(QStringLiteral("mainWindowTop")), QStringLiteral("40"));
    later.closeDB();
    EXPECT_FALSE(application_.prefsDB.isOpen());
    EXPECT_TRUE(dialogs_.messages().isEmpty());
}

// Goes through three sharings in turn: a file that is replaced, a path that cannot be opened, and
// one in which no store is opened. Sharing must change neither the recovery nor the single report.
TEST_F(PrefsStoreTest, SharedUseOfAFileItCannotOpenIsHandledAsAlways)
{
    // A file of another password: set aside, and the new file serves the
    // rest of the sharing.
    QDir().mkpath(Folders::userFolder());
    ASSERT_TRUE(Fixtures::createDatabase(regDat(), {Exact}, QStringLiteral("Other123")));
    const QByteArray before = Fixtures::readFile(regDat());
    {
        PrefsStore::SharedUse shared(application_.myAppName);
        PrefsStore store(application_.myAppName);
        ASSERT_TRUE(store.openDB());
        EXPECT_TRUE(store.prefsUpsert(QStringLiteral("mainWindowTop"), QStringLiteral("7")));
        store.closeDB();
        // The second store reads 7 from the replacement file, so recovery within a sharing serves
        // later uses as well.
        PrefsStore next(application_.myAppName);
        ASSERT_TRUE(next.openDB());
        EXPECT_EQ(next.getPref(QStringLiteral("mainWindowTop")), QStringLiteral("7"));
        next.closeDB();
    }
    EXPECT_EQ(dialogs_.messages().size(), 1);
    EXPECT_EQ(Fixtures::readFile(regDat() + QStringLiteral(".damaged")), before);
    EXPECT_EQ(rowsNamed(QStringLiteral("mainWindowTop")), 1);

    // A file that cannot be reached: every use fails, said once, nothing moved.
    ASSERT_TRUE(QFile::remove(regDat()));
    ASSERT_TRUE(QDir().mkpath(regDat()));
    // Both the remembered report and the recorded messages are cleared; otherwise the first part
    // would hide the new message or add to its count.
    PrefsStore::resetFailureReport();
    dialogs_.clear();
    {
        PrefsStore::SharedUse shared(application_.myAppName);
        PrefsStore store(application_.myAppName);
        EXPECT_FALSE(store.openDB());
        EXPECT_EQ(store.getPref(QStringLiteral("mainWindowTop")), QString());
        store.closeDB();
        PrefsStore next(application_.myAppName);
        // Failing again within the same sharing must not bring a second message.
        EXPECT_FALSE(next.openDB());
    }
    EXPECT_EQ(dialogs_.messages().size(), 1);
    EXPECT_TRUE(QFileInfo(regDat()).isDir());

    // A sharing whose connection was never taken leaves nothing open.
    {
        PrefsStore::SharedUse unused(application_.myAppName);
    }
    EXPECT_FALSE(application_.prefsDB.isOpen());
}

TEST_F(PrefsStoreTest, FolderThatCannotBeMadeIsReported)
{
    QDir().mkpath(Folders::applicationData());
    // A plain file occupies the path of the user folder, so the folder cannot be created. The
    // parent is made first because this file could not be written without it.
    ASSERT_TRUE(Fixtures::writeFile(Folders::userFolder(), "a file where the folder belongs"));
    PrefsStore store(application_.myAppName);
    EXPECT_FALSE(store.openDB());
    EXPECT_EQ(dialogs_.messages().size(), 1);
}

} // namespace
