/*
 * Runs Databases::openForLanguage on real encrypted files and checks what it leaves in the App, in
 * the user's folder and in the recorded dialogs. The content files are made once and shared; a
 * test that needs one missing or damaged copies the others to a temporary folder and points the
 * application's resourcesFolder there, so the shared set stays whole. The user's custom.db and
 * notes.db are made by the opening itself or prepared by a test beforehand. SetUp() gives the
 * message keys short texts, so whole messages can be compared.
 */
#include "DatabaseFixtures.h"
#include "QtPrinting.h"
#include "TestFolders.h"

#include "app/App.h"
#include "app/Databases.h"
#include "i18n/Strings.h"
#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>

namespace {

using Databases::OpenStatus;

// The keys must be spelled exactly as the opening looks them up, since SetUp() enters its test
// texts under them.
const QString ImagesKey = QStringLiteral("SORRY__THERE_WAS_AN_ERROR_CONNECTING_TO_THE_IMAGES_DATABASE");
const QString TextKey = QStringLiteral("SORRY__THERE_WAS_AN_ERROR_CONNECTING_TO_THE_TEXT_DATABASE");
const QString NotesOpenKey =
    QStringLiteral("SORRY__THERE_APPEARS_TO_BE_A_PROBLEM_WITH_YOUR_NOTES_DATABASE__PLEASE_CONTACT_");
const QString NotesCreateKey =
    QStringLiteral("SORRY__IT_APPEARS_THAT_THERE_IS_A_PROBLEM_CREATING_YOUR_NOTES_DATABASE_PLEASE_");
const QString CustomKey = QStringLiteral("SORRY_THERE_APPEARS_TO_BE_A_PROBLEM_WITH_YOUR_OWN_POINTS_AND_PROTOCOLS");
const QString KeptKey = QStringLiteral("FILE_AND_FOLDER_NOTHING_WAS_DELETED");
const QString CauseKey = QStringLiteral("CAUSE_GIVEN_BY_THE_SYSTEM");

// The paragraph the test table gives the cause the database or the system named.
QString causeParagraph(const QString &cause)
{
    // Follows the message layout: a blank line, then the text of CauseKey with its %1 filled in.
    // For the cause "x" the paragraph reads [cause: x].
    return QStringLiteral("\n\n[cause: %1]").arg(cause);
}
// What SQLite and the system say of a file that is not there, or not a database of this key.
const QString MissingFileCause = QStringLiteral("unable to open database file (%1)").arg(qt_error_string(ENOENT));
// SQLite gives the same answer for plain text and for a database under another password, so the
// tests of both cases share this cause.
const QString NotADatabaseCause = QStringLiteral("file is encrypted or is not a database");

// The statements the user's files must record, written out in full.
const QString PointInfoCustom =
    "CREATE TABLE PointInfoCustom (id integer PRIMARY KEY AUTOINCREMENT UNIQUE, name text, description text, tcm text, "
    "aka text, emotions text, point_type text, is_posterior text, x_coord text, y_coord text)";
// Expected in custom.db as well as in notes.db, with the same wording in both.
const QString Notes =
    "CREATE TABLE notes (id integer PRIMARY KEY AUTOINCREMENT UNIQUE, item_type text, item_id integer, value text)";
// The uneven spacing is part of the comparison: SQLite records the text of a CREATE statement as
// it was written, so one blank more or less after a comma makes the test fail.
const QString ProtocolInfoCustom =
    "CREATE TABLE ProtocolInfoCustom (id integer NOT NULL PRIMARY KEY AUTOINCREMENT UNIQUE,ant_background_id "
    "integer,post_background_id integer,name varchar,description varchar,causes varchar,treatment "
    "varchar,complications varchar)";
const QString ProtocolToPointCustom =
    "CREATE TABLE ProtocolToPointCustom (id integer NOT NULL PRIMARY KEY AUTOINCREMENT UNIQUE,protocol_id integer NOT "
    "NULL,point_id integer NOT NULL, isSecondary integer, isCustom integer)";

// Covers what the tested languages need, and is also the list from which the partial folders are
// copied.
const QStringList ContentFiles = {"imgloc.dat",  "hinh.dat",    "hinh-en.dat", "hinh-es.dat", "hinh-de.dat",
                                  "hinh-fr.dat", "hinh-bp.dat", "tu.dat",      "tu-es.dat",   "tu-de.dat",
                                  "tu-fr.dat",   "tu-bp.dat",   "pixels.dat"};

// The tables the program reads in a content file, by its name.
const QStringList &tablesOf(const QString &file)
{
    // The two files with tables of their own are matched by full name, the text files of all
    // languages by their prefix. What is left are the picture files: hinh-de.dat matches none of
    // the tests and gets PictureTables.
    if (file == QLatin1String("imgloc.dat"))
        return Databases::PointLocationTables;
    if (file == QLatin1String("pixels.dat"))
        return Databases::PixelTables;
    if (file.startsWith(QLatin1String("tu")))
        return Databases::TextTables;
    return Databases::PictureTables;
}

// A content file: its tables (no rows needed here) and a marker of its name.
void createContentFile(const QString &path, const QStringList &tables)
{
    // The marker row lets a test prove which file a connection reads: in tu-bp.dat it holds
    // "tu-bp.dat".
    QStringList statements = {"CREATE TABLE marker (file text)",
                              "INSERT INTO marker VALUES ('" + QFileInfo(path).fileName() + "')"};
    // One column is enough, because the tests on these files look for tables by name and read rows
    // from the marker table only.
    for (const QString &table : tables)
        statements << QStringLiteral("CREATE TABLE %1 (id integer)").arg(table);
    Fixtures::createDatabase(path, statements);
}

// One set of encrypted content files for the whole suite (they are only read).
QString sharedContent()
{
    // Made by the first test that asks and kept until the program ends, when the QTemporaryDir
    // removes the folder. Encrypting thirteen files for each test again would gain nothing, as no
    // test writes to the databases here.
    static std::unique_ptr<QTemporaryDir> dir;
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        for (const QString &file : ContentFiles)
            createContentFile(dir->filePath(file), tablesOf(file));
        // Writes settings.ini next to the files with the password they were encrypted with, which
        // is the default of both helpers.
        Fixtures::installSettings(dir->path());
    }
    return dir->path();
}

QString fileName(const Database &db)
{
    // Compares by the last part of the path, so the same expectation holds for the shared folder
    // and for a partial copy.
    return QFileInfo(db.databaseFile()).fileName();
}

class DatabasesTest : public ::testing::Test
{
protected:
    // sharedContent() runs before folders_ is constructed, so the content is complete by the time
    // the test folders point to it.
    DatabasesTest() : folders_(sharedContent()) {}

    void SetUp() override
    {
        // Reads the settings with this test's folders in place. The reload inside sharedContent()
        // ran before they were, and only for the first test of the suite.
        Settings::reload();
        // The brackets and placeholders make the filled-in parts visible: KeptKey takes the file
        // name as %1 and its folder as %2, CauseKey takes the cause as %1.
        Strings::setTables({{QStringLiteral("English"),
                             {{ImagesKey, "Images unavailable"},
                              {TextKey, "Texts unavailable"},
                              {NotesOpenKey, "Notes unavailable"},
                              {NotesCreateKey, "Notes not created"},
                              {CustomKey, "Own data unavailable"},
                              {KeptKey, "[%1 in %2, kept]"},
                              {CauseKey, "[cause: %1]"}}}});
    }
    // The tables are shared by the whole program, so they are emptied again for the tests that
    // follow.
    void TearDown() override { Strings::setTables({}); }

    QString userFile(const QString &name) const { return Folders::userFolder() + QLatin1Char('/') + name; }

    // A copy of the content without some of its files, used as the application's resources folder.
    void useContentWithout(const QStringList &missing)
    {
        // Only databases are copied: settings.ini is not in ContentFiles, so the partial folder
        // has none.
        for (const QString &file : ContentFiles) {
            if (!missing.contains(file))
                QFile::copy(sharedContent() + QLatin1Char('/') + file, partial_.filePath(file));
        }
        application_.resourcesFolder = partial_.path();
    }

    Databases::OpenResult open(const QString &language, QList<int> *progress = nullptr)
    {
        // The callback is passed in either case; without a list it drops the values.
        return Databases::openForLanguage(application_, language, [progress](int value) {
            if (progress)
                progress->append(value);
        });
    }

    // Declared first, so the folders are in place before application_ is made and stay until it
    // and its open databases are destroyed.
    TestFolders folders_;
    QTemporaryDir partial_;
    App application_;
    RecordedDialogs dialogs_;
};

TEST(DatabaseFilesTest, LanguagePicksTextAndPictureFiles)
{
    // Names have to match exactly, accents and capital included: "espanol" falls back to the
    // English files just like an unknown or an empty name.
    const struct
    {
        const char *language;
        const char *text;
        const char *pictures;
    } cases[] = {
        {"English", "tu.dat", "hinh-en.dat"},
        {"Español", "tu-es.dat", "hinh-es.dat"},
        {"Deutsch", "tu-de.dat", "hinh-de.dat"},
        {"Français", "tu-fr.dat", "hinh-fr.dat"},
        {"Português", "tu-bp.dat", "hinh-bp.dat"},
        {"Klingon", "tu.dat", "hinh-en.dat"},
        {"", "tu.dat", "hinh-en.dat"},
        {"espanol", "tu.dat", "hinh-en.dat"},
    };
    for (const auto &c : cases) {
        const Databases::LanguageFiles files = Databases::filesForLanguage(QString::fromUtf8(c.language));
        EXPECT_EQ(files.text, QLatin1String(c.text)) << c.language;
        EXPECT_EQ(files.pictures, QLatin1String(c.pictures)) << c.language;
    }
}

TEST_F(DatabasesTest, FirstRunOpensContentAndCreatesUserFilesWithTheirTables)
{
    // Makes sure that the files found further down were created by this opening.
    ASSERT_FALSE(QFileInfo::exists(Folders::userFolder()));
    QList<int> progress;
    const Databases::OpenResult result = open(QStringLiteral("Português"), &progress);
    ASSERT_TRUE(result.opened()) << result.detail.toStdString();
    EXPECT_TRUE(dialogs_.messages().isEmpty());
    // Each step is reported once and in rising order; a repeated or extra value fails as well.
    EXPECT_EQ(progress, (QList<int>{20, 30, 40}));

    EXPECT_EQ(fileName(application_.imgLocDB), QStringLiteral("imgloc.dat"));
    // hinh.dat is opened whatever the language; the localized pictures and the texts are the ones
    // that follow it.
    EXPECT_EQ(fileName(application_.imgDB), QStringLiteral("hinh.dat"));
    EXPECT_EQ(fileName(application_.imgDBLocalized), QStringLiteral("hinh-bp.dat"));
    EXPECT_EQ(fileName(application_.txtDB), QStringLiteral("tu-bp.dat"));
    EXPECT_EQ(fileName(application_.pixelDB), QStringLiteral("pixels.dat"));
    // These six need a commit() to keep a change, while customDataDB below commits each statement
    // by itself. Code that writes notes has to respect that difference.
    for (const Database *db : {&application_.imgLocDB, &application_.imgDB, &application_.imgDBLocalized,
                               &application_.txtDB, &application_.pixelDB, &application_.notesDB}) {
        EXPECT_TRUE(db->isOpen()) << fileName(*db).toStdString();
        EXPECT_FALSE(db->autoCommit()) << fileName(*db).toStdString();
    }
    EXPECT_TRUE(application_.customDataDB.isOpen());
    EXPECT_TRUE(application_.customDataDB.autoCommit());
    EXPECT_EQ(application_.currLang, QStringLiteral("Português"));
    // A file name only tells which path was set. Reading the marker proves that the connection is
    // on that file and that its password works.
    auto marker = application_.txtDB.select("SELECT file FROM marker");
    ASSERT_TRUE(marker && !marker->eof());
    EXPECT_EQ(marker->field(QStringLiteral("file")).stringValue(), QStringLiteral("tu-bp.dat"));

    const QString custom = userFile(QStringLiteral("custom.db"));
    // The statements are read through a second connection, which sees only what was committed.
    EXPECT_EQ(Fixtures::recordedStatement(custom, QStringLiteral("PointInfoCustom")), PointInfoCustom);
    EXPECT_EQ(Fixtures::recordedStatement(custom, QStringLiteral("notes")), Notes);
    EXPECT_EQ(Fixtures::recordedStatement(custom, QStringLiteral("ProtocolInfoCustom")), ProtocolInfoCustom);
    EXPECT_EQ(Fixtures::recordedStatement(custom, QStringLiteral("ProtocolToPointCustom")), ProtocolToPointCustom);
    // The four statements above plus this count rule out a fifth table.
    EXPECT_EQ(Fixtures::tableNames(custom).size(), 4);
    EXPECT_EQ(Fixtures::recordedStatement(userFile(QStringLiteral("notes.db")), QStringLiteral("notes")), Notes);
    EXPECT_EQ(Fixtures::tableNames(userFile(QStringLiteral("notes.db"))), QStringList{QStringLiteral("notes")});
    EXPECT_FALSE(application_.notesDB.inTransaction()) << "the notes table is committed";
    // The user's files are encrypted: a connection without the password cannot read them.
    EXPECT_FALSE(Database(custom, QString()).connect());
}

TEST_F(DatabasesTest, SecondRunCreatesNothingAndKeepsTheUsersRows)
{
    ASSERT_TRUE(open(QStringLiteral("English")).opened());
    // No commit follows here because customDataDB commits by itself. The note below needs one, or
    // the row would be missing after the next opening.
    ASSERT_TRUE(application_.customDataDB.execute("INSERT INTO PointInfoCustom (name) VALUES (?)", {"Mine"}));
    ASSERT_TRUE(application_.notesDB.execute("INSERT INTO notes (item_type, item_id, value) VALUES (?, ?, ?)",
                                             {"POINTS", 3, "a note"}));
    ASSERT_TRUE(application_.notesDB.commit());

    ASSERT_TRUE(open(QStringLiteral("English")).opened());
    EXPECT_TRUE(dialogs_.messages().isEmpty());
    auto points = application_.customDataDB.select("SELECT name FROM PointInfoCustom");
    // Exactly one row: it was neither lost nor entered twice by the second opening.
    ASSERT_TRUE(points && points->recordCount() == 1);
    EXPECT_EQ(points->field(QStringLiteral("name")).stringValue(), QStringLiteral("Mine"));
    auto notes = application_.notesDB.select("SELECT value FROM notes");
    ASSERT_TRUE(notes && notes->recordCount() == 1);
    EXPECT_EQ(Fixtures::tableNames(userFile(QStringLiteral("custom.db"))).size(), 4);
    EXPECT_EQ(Fixtures::recordedStatement(userFile(QStringLiteral("custom.db")), QStringLiteral("PointInfoCustom")),
              PointInfoCustom);
}

TEST_F(DatabasesTest, UserFileWithoutItsTablesGetsThemBack)
{
    QDir().mkpath(Folders::userFolder());
    // A "custom.db" whose creation stopped half-way, and a "notes.db" of zero bytes.
    ASSERT_TRUE(Fixtures::createDatabase(userFile(QStringLiteral("custom.db")),
                                         {PointInfoCustom, "INSERT INTO PointInfoCustom (name) VALUES ('kept')"}));
    // SQLite takes a file of zero bytes for an empty database, so this one opens without an error
    // and lacks its table.
    ASSERT_TRUE(Fixtures::writeFile(userFile(QStringLiteral("notes.db")), QByteArray()));

    ASSERT_TRUE(open(QStringLiteral("English")).opened());
    // The names come sorted by character code, which puts capitals before small letters; that is
    // why "notes" stands last.
    EXPECT_EQ(Fixtures::tableNames(userFile(QStringLiteral("custom.db"))),
              (QStringList{"PointInfoCustom", "ProtocolInfoCustom", "ProtocolToPointCustom", "notes"}));
    EXPECT_EQ(Fixtures::recordedStatement(userFile(QStringLiteral("custom.db")), QStringLiteral("ProtocolInfoCustom")),
              ProtocolInfoCustom);
    EXPECT_EQ(Fixtures::tableNames(userFile(QStringLiteral("notes.db"))), QStringList{QStringLiteral("notes")});
    // A later save works, and the row from before is still there.
    EXPECT_TRUE(application_.customDataDB.execute("INSERT INTO ProtocolInfoCustom (name) VALUES (?)", {"P"}));
    auto kept = application_.customDataDB.select("SELECT name FROM PointInfoCustom");
    ASSERT_TRUE(kept && !kept->eof());
    EXPECT_EQ(kept->field(QStringLiteral("name")).stringValue(), QStringLiteral("kept"));
}

TEST_F(DatabasesTest, OnlyTheMissingUserFileIsCreated)
{
    QDir().mkpath(Folders::userFolder());
    ASSERT_TRUE(Fixtures::createDatabase(userFile(QStringLiteral("custom.db")),
                                         {PointInfoCustom, Notes, ProtocolInfoCustom, ProtocolToPointCustom}));
    // All four tables are there already, so the opening has no reason to write. The comparison of
    // bytes below also catches a rewrite that would leave the same tables.
    const QByteArray before = Fixtures::readFile(userFile(QStringLiteral("custom.db")));
    ASSERT_TRUE(open(QStringLiteral("English")).opened());
    // Closed before the file is read, so that nothing is still held back by the connection.
    application_.customDataDB.close();
    EXPECT_EQ(Fixtures::readFile(userFile(QStringLiteral("custom.db"))), before);
    EXPECT_TRUE(QFileInfo::exists(userFile(QStringLiteral("notes.db"))));
}

TEST_F(DatabasesTest, MissingContentFileGivesOneMessageAndLeavesNothingOpen)
{
    // The language decides which files count: tu-fr.dat is missed only in French, and "Klingon"
    // needs tu.dat because unknown names fall back to it. hinh.dat, imgloc.dat and pixels.dat are
    // needed in all languages.
    const struct
    {
        const char *missing;
        const char *language;
        const char *message;
    } cases[] = {
        {"imgloc.dat", "English", "Images unavailable"},  {"hinh.dat", "English", "Images unavailable"},
        {"hinh-de.dat", "Deutsch", "Images unavailable"}, {"tu-fr.dat", "Français", "Texts unavailable"},
        {"tu.dat", "Klingon", "Texts unavailable"},       {"pixels.dat", "Español", "Images unavailable"},
    };
    for (const auto &c : cases) {
        QTemporaryDir partial;
        for (const QString &file : ContentFiles) {
            if (file != QLatin1String(c.missing))
                QFile::copy(sharedContent() + QLatin1Char('/') + file, partial.filePath(file));
        }
        application_.resourcesFolder = partial.path();
        dialogs_.clear();

        const Databases::OpenResult result = open(QString::fromUtf8(c.language));
        EXPECT_EQ(result.status, OpenStatus::ContentFailed) << c.missing;
        // The list holds a single entry, so neither a second content file nor the user's files may
        // add a message of their own.
        EXPECT_EQ(dialogs_.messages(), QStringList{QString::fromUtf8(c.message) + causeParagraph(MissingFileCause)})
            << c.missing;
        for (const Database *db :
             {&application_.imgLocDB, &application_.imgDB, &application_.imgDBLocalized, &application_.txtDB,
              &application_.pixelDB, &application_.customDataDB, &application_.notesDB})
            EXPECT_FALSE(db->isOpen()) << c.missing;
        // Expects the user's files to be created only once the content has opened; a failed start
        // leaves no trace in the user's folder.
        EXPECT_FALSE(QFileInfo::exists(userFile(QStringLiteral("custom.db")))) << c.missing;
        EXPECT_FALSE(QFileInfo::exists(userFile(QStringLiteral("notes.db")))) << c.missing;
        // The language stays at the default of a new App even where the failed opening asked for
        // Deutsch or Français.
        EXPECT_EQ(application_.currLang, QStringLiteral("English"));
    }
}

TEST_F(DatabasesTest, EmptyOrForeignContentFileFailsAsOneThatDoesNotOpen)
{
    const struct
    {
        const char *file;
        const char *language;
        const char *message;
        const char *content; // "empty": zero bytes; "foreign": a database without the program's tables
    } cases[] = {
        {"tu.dat", "English", "Texts unavailable", "empty"},
        {"tu-de.dat", "Deutsch", "Texts unavailable", "foreign"},
        {"hinh.dat", "English", "Images unavailable", "empty"},
        {"hinh-fr.dat", "Français", "Images unavailable", "foreign"},
        {"imgloc.dat", "English", "Images unavailable", "foreign"},
        {"pixels.dat", "English", "Images unavailable", "empty"},
    };
    for (const auto &c : cases) {
        QTemporaryDir partial;
        for (const QString &file : ContentFiles) {
            if (file != QLatin1String(c.file))
                QFile::copy(sharedContent() + QLatin1Char('/') + file, partial.filePath(file));
        }
        const QString damaged = partial.filePath(QString::fromLatin1(c.file));
        if (QByteArray(c.content) == "empty") {
            // The copy above skipped this file, so opening it for writing creates it with zero
            // bytes.
            QFile empty(damaged);
            ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
        } else {
            // All the tables but the last one the program reads.
            QStringList tables = tablesOf(QString::fromLatin1(c.file));
            // The remaining tables are valid, so the check has to go through the whole list to its
            // end. For imgloc.dat, whose list is met by a single table, only the marker is left.
            tables.removeLast();
            createContentFile(damaged, tables);
        }
        application_.resourcesFolder = partial.path();
        dialogs_.clear();

        const Databases::OpenResult result = open(QString::fromUtf8(c.language));
        EXPECT_EQ(result.status, OpenStatus::ContentFailed) << c.file;
        // There is no cause paragraph here, unlike for a missing file: SQLite opened the database
        // without an error, and only the program's own check found a table missing. The file is
        // named in result.detail instead.
        EXPECT_EQ(dialogs_.messages(), QStringList{QString::fromUtf8(c.message)}) << c.file;
        EXPECT_TRUE(result.detail.contains(QString::fromLatin1(c.file))) << result.detail.toStdString();
        EXPECT_FALSE(application_.txtDB.isOpen()) << c.file;
        EXPECT_FALSE(QFileInfo::exists(userFile(QStringLiteral("custom.db")))) << c.file;
        if (QByteArray(c.content) == "empty") {
            // Any table created in the file would have made it grow, so size 0 shows that the
            // opening did not try to fill it.
            EXPECT_EQ(QFileInfo(damaged).size(), 0) << c.file << " is left as it was";
        }
    }

    // The names are SQL's: a table recorded in other letters counts.
    Database db(partial_.filePath(QStringLiteral("upper.dat")));
    ASSERT_TRUE(db.createDatabaseFile());
    ASSERT_TRUE(db.execute("CREATE TABLE POINTLOC (id integer)"));
    // An empty answer means that no table is missing. Otherwise the name comes back as the list
    // spells it, as in the next check.
    EXPECT_EQ(Databases::missingTable(db, Databases::PointLocationTables), QString());
    EXPECT_EQ(Databases::missingTable(db, Databases::PixelTables), QStringLiteral("pixels"));
}

TEST_F(DatabasesTest, ContentFileWithAnotherPasswordFails)
{
    // The files keep their password while the settings now name another, so every content file
    // would fail. That the message is about images shows that a picture database is tried before
    // the texts.
    Fixtures::installSettings(sharedContent(), QStringLiteral("Wrong000"));
    const Databases::OpenResult result = open(QStringLiteral("English"));
    // Put back before the checks, because settings.ini lies in the shared folder and the tests
    // that follow read it from there.
    Fixtures::installSettings(sharedContent());
    EXPECT_EQ(result.status, OpenStatus::ContentFailed);
    EXPECT_EQ(dialogs_.messages(),
              QStringList{QStringLiteral("Images unavailable") + causeParagraph(NotADatabaseCause)});
}

TEST_F(DatabasesTest, LanguageChangeSwapsTheWholeSetOnlyWhenItOpened)
{
    ASSERT_TRUE(open(QStringLiteral("English")).opened());
    // One entry stands for the pictures of the English set; whether it survives tells if the cache
    // was cleared.
    application_.imageCache.insert(QStringLiteral("12"), Picture(2, 2));

    ASSERT_TRUE(open(QStringLiteral("Deutsch")).opened());
    EXPECT_EQ(fileName(application_.txtDB), QStringLiteral("tu-de.dat"));
    EXPECT_EQ(fileName(application_.imgDBLocalized), QStringLiteral("hinh-de.dat"));
    EXPECT_EQ(application_.currLang, QStringLiteral("Deutsch"));
    EXPECT_TRUE(application_.imageCache.isEmpty()) << "pictures of the old language are not kept";

    // The French text file is missing: the German set and language stay in use.
    application_.imageCache.insert(QStringLiteral("12"), Picture(2, 2));
    useContentWithout({QStringLiteral("tu-fr.dat")});
    const Databases::OpenResult result = open(QStringLiteral("Français"));
    EXPECT_EQ(result.status, OpenStatus::ContentFailed);
    // The first two openings left no message, so this list also confirms that they went through
    // quietly.
    EXPECT_EQ(dialogs_.messages(), QStringList{QStringLiteral("Texts unavailable") + causeParagraph(MissingFileCause)});
    EXPECT_EQ(application_.currLang, QStringLiteral("Deutsch"));
    EXPECT_EQ(fileName(application_.txtDB), QStringLiteral("tu-de.dat"));
    EXPECT_EQ(fileName(application_.imgDBLocalized), QStringLiteral("hinh-de.dat"));
    // All seven connections, the user's two included, must outlive the failed change. This holds
    // only if the new set is opened completely before it replaces the old one.
    for (const Database *db :
         {&application_.imgLocDB, &application_.imgDB, &application_.imgDBLocalized, &application_.txtDB,
          &application_.pixelDB, &application_.customDataDB, &application_.notesDB})
        EXPECT_TRUE(db->isOpen());
    // An open connection could still be on the wrong file, so the marker is read once more.
    auto marker = application_.txtDB.select("SELECT file FROM marker");
    ASSERT_TRUE(marker && !marker->eof());
    EXPECT_EQ(marker->field(QStringLiteral("file")).stringValue(), QStringLiteral("tu-de.dat"));
    // The cache may be cleared only after the new set has opened. The pictures in it still belong
    // to the German set, which stays in use.
    EXPECT_EQ(application_.imageCache.size(), 1);
}

TEST_F(DatabasesTest, UnreadableUserFileIsReportedAndLeftAsItIs)
{
    const struct
    {
        const char *file;
        QByteArray content;
        const char *message;
    } cases[] = {
        {"custom.db", "this is not a database, it is a note to myself", "Own data unavailable"},
        {"notes.db", "this is not a database, it is a note to myself", "Notes unavailable"},
    };
    for (const auto &c : cases) {
        // Each case starts with nothing but its own bad file. The custom.db of the first case
        // would otherwise make the second one fail with the wrong message.
        QDir(Folders::userFolder()).removeRecursively();
        QDir().mkpath(Folders::userFolder());
        const QString path = userFile(QString::fromUtf8(c.file));
        ASSERT_TRUE(Fixtures::writeFile(path, c.content));
        dialogs_.clear();

        const Databases::OpenResult result = open(QStringLiteral("English"));
        EXPECT_EQ(result.status, OpenStatus::UserFailed) << c.file;
        // The file and its folder are named, so the user can find them.
        const QString kept = QStringLiteral("[%1 in %2, kept]")
                                 .arg(QString::fromUtf8(c.file), QDir::toNativeSeparators(Folders::userFolder()));
        // The cause comes first, then the file and its folder.
        EXPECT_EQ(dialogs_.messages(), QStringList{QString::fromUtf8(c.message) + causeParagraph(NotADatabaseCause) +
                                                   QStringLiteral("\n\n") + kept})
            << c.file;
        // The user's content must survive byte for byte, even though the program cannot read it.
        EXPECT_EQ(Fixtures::readFile(path), c.content) << c.file;
        EXPECT_FALSE(application_.txtDB.isOpen()) << "a failed set is not handed out";
    }

    // A user file kept with another password is not replaced either.
    QDir(Folders::userFolder()).removeRecursively();
    QDir().mkpath(Folders::userFolder());
    // This is a sound database that only its own password opens. It must not be mistaken for an
    // empty file and be given new tables, as that would destroy data the user could still recover.
    ASSERT_TRUE(Fixtures::createDatabase(userFile(QStringLiteral("custom.db")), {Notes}, QStringLiteral("Other999")));
    const QByteArray before = Fixtures::readFile(userFile(QStringLiteral("custom.db")));
    EXPECT_EQ(open(QStringLiteral("English")).status, OpenStatus::UserFailed);
    EXPECT_EQ(Fixtures::readFile(userFile(QStringLiteral("custom.db"))), before);
}

// The probe at connecting reads only the file's first page: damage further
// in is found by the page check as the file opens, and told as damage at the
// head is. The file is not touched, nothing is set aside.
TEST_F(DatabasesTest, DamagedPageDeepInAUserFileIsReportedAndLeftAsItIs)
{
    const struct
    {
        const char *file;
        const char *message;
    } cases[] = {{"custom.db", "Own data unavailable"}, {"notes.db", "Notes unavailable"}};
    for (const auto &c : cases) {
        QDir(Folders::userFolder()).removeRecursively();
        // Lets the program create both files, so that they are sound up to the moment they are
        // damaged below.
        ASSERT_TRUE(open(QStringLiteral("English")).opened());
        // Rows enough for the file to span many pages.
        const QString text = QString(400, QLatin1Char('n'));
        for (int row = 0; row < 200; ++row) {
            ASSERT_TRUE(application_.customDataDB.execute(
                "INSERT INTO ProtocolInfoCustom (name, description) VALUES (?, ?)", {QString::number(row), text}));
            ASSERT_TRUE(application_.notesDB.execute("INSERT INTO notes (item_type, item_id, value) VALUES (?, ?, ?)",
                                                     {QStringLiteral("POINTS"), row, text}));
        }
        ASSERT_TRUE(application_.notesDB.commit());
        Database &db =
            QLatin1String(c.file) == QLatin1String("custom.db") ? application_.customDataDB : application_.notesDB;
        // The size and number of pages are asked of the file itself, so the offset below fits
        // whatever page size it was created with.
        const qint64 pages = db.select("PRAGMA page_count")->field(QStringLiteral("page_count")).integerValue();
        const qint64 pageSize = db.select("PRAGMA page_size")->field(QStringLiteral("page_size")).integerValue();
        // Guards the set-up: with only a few pages the damage might fall on the head of the file,
        // which is a different case.
        ASSERT_GT(pages, 20) << c.file;
        // Both are closed before the damage is done, so that no connection writes a good page over
        // it or answers from its memory.
        application_.customDataDB.close();
        application_.notesDB.close();
        const QString path = userFile(QString::fromUtf8(c.file));
        // Hits the middle of the file, 100 bytes into a page. With 100 pages of 1024 bytes the
        // offset is 50 * 1024 + 100 = 51300, and the 256 bytes end well before the next page
        // starts at 52224.
        ASSERT_TRUE(TestFiles::overwriteBytes(path, (pages / 2) * pageSize + 100, 256)) << c.file;
        // Read after the damage, so the comparison below would notice a repair as well as any
        // further loss.
        const QByteArray damaged = Fixtures::readFile(path);
        dialogs_.clear();

        const Databases::OpenResult result = open(QStringLiteral("English"));
        EXPECT_EQ(result.status, OpenStatus::UserFailed) << c.file;
        const QString kept = QStringLiteral("[%1 in %2, kept]")
                                 .arg(QString::fromUtf8(c.file), QDir::toNativeSeparators(Folders::userFolder()));
        // The password is right and the first page can be read, so the cause is a malformed image
        // and not the one given for a file that is no database.
        EXPECT_EQ(dialogs_.messages(), QStringList{QString::fromUtf8(c.message) +
                                                   causeParagraph(QStringLiteral("database disk image is malformed")) +
                                                   QStringLiteral("\n\n") + kept})
            << c.file;
        EXPECT_EQ(Fixtures::readFile(path), damaged) << c.file;
        // The trailing star would also find a copy or a renamed file that begins with the same
        // name.
        EXPECT_EQ(QDir(Folders::userFolder()).entryList({QString::fromUtf8(c.file) + QLatin1Char('*')}),
                  QStringList{QString::fromUtf8(c.file)})
            << "nothing is set aside";
        // One damaged file keeps both closed, the sound one included.
        EXPECT_FALSE(application_.customDataDB.isOpen() || application_.notesDB.isOpen()) << c.file;
    }
}

// Stores opened ahead (start-up does it before the splash screen's wait) are
// taken by the next opening of the same files with the same password: what
// they met is reported as the opening's own. Opened with another password,
// they are not taken; the opening opens the files itself.
TEST_F(DatabasesTest, StoresOpenedAheadAreTakenOnlyWithTheirPassword)
{
    // Creates both files under the right password first; the openings ahead below then meet
    // existing files.
    ASSERT_TRUE(open(QStringLiteral("English")).opened());
    application_.customDataDB.close();
    application_.notesDB.close();

    // With this password the stores cannot be read. Had the next opening taken them, it would have
    // failed and shown a message; success without one proves that they were dropped.
    Databases::openUserStoresAhead(Folders::userFolder(), QStringLiteral("Other999"));
    EXPECT_TRUE(open(QStringLiteral("English")).opened());
    EXPECT_TRUE(dialogs_.messages().isEmpty()) << dialogs_.messages().join(QLatin1Char('|')).toStdString();
    application_.customDataDB.close();
    application_.notesDB.close();

    Databases::openUserStoresAhead(Folders::userFolder(), Settings::current().databasePassword());
    const Databases::OpenResult result = open(QStringLiteral("English"));
    EXPECT_TRUE(result.opened());
    EXPECT_TRUE(application_.customDataDB.isOpen() && application_.notesDB.isOpen());

    // An opening after that opens the files itself again.
    application_.customDataDB.close();
    application_.notesDB.close();
    EXPECT_TRUE(open(QStringLiteral("English")).opened());
}

TEST_F(DatabasesTest, UserFolderThatCannotBeMadeIsAUserFailure)
{
    QDir().mkpath(Folders::applicationData());
    // The parent folder exists, but a plain file has the name of the user's folder, so no folder
    // can be created there and neither user file has a place.
    ASSERT_TRUE(Fixtures::writeFile(Folders::userFolder(), "a file where the folder belongs"));
    const Databases::OpenResult result = open(QStringLiteral("English"));
    EXPECT_EQ(result.status, OpenStatus::UserFailed);
    // Neither database can be made, yet the user is told once.
    EXPECT_EQ(dialogs_.messages().size(), 1);
}

} // namespace
