/*
 * Runs the database class against real keyed SQLite files, each test in a temporary folder of its
 * own. Most tests take an open database from one helper that makes the file with a fixed key, run
 * statements on it, then check the results and the error state left behind. Where it matters what
 * reached the disk, the first connection goes out of scope and the file is opened again with the
 * same key. Failures are read in two forms: a message that can name the file, and a bare cause in
 * the words of the engine and the system.
 */
#include "PermissionsInForce.h"
#include "TestFiles.h"

#include "platform/Database.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <limits>
#include <thread>

namespace {

class DatabaseTest : public ::testing::Test
{
protected:
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }

    // Hands back an open connection, so callers execute statements at once without connect(). The
    // check is an EXPECT because a fatal ASSERT can't be used in a function that returns a value;
    // if creation fails, the test is marked as failed but still runs on.
    Database created(const char *name, const QString &key = QStringLiteral("k3y4Test"))
    {
        Database db(path(name), key);
        EXPECT_TRUE(db.createDatabaseFile()) << db.errorMessage().toStdString();
        return db;
    }

    // Deletes the folder and its files when the fixture is destroyed. GoogleTest builds a new
    // fixture for each test, so several tests can use the name c.db without meeting each other's
    // tables.
    QTemporaryDir dir;
};

TEST_F(DatabaseTest, WrongPasswordFailsAtConnect)
{
    {
        // The block closes this connection before the file is opened again. The table makes sure
        // that something is written to the file: a wrong key can only show itself when there is
        // content to decipher.
        Database db = created("a.db");
        ASSERT_TRUE(db.execute("CREATE TABLE t (x INTEGER)"));
    }
    Database wrong(path("a.db"), QStringLiteral("otherKey"));
    EXPECT_FALSE(wrong.connect());
    EXPECT_FALSE(wrong.isOpen());
    EXPECT_TRUE(wrong.error());
    EXPECT_FALSE(wrong.errorMessage().isEmpty());

    // The same file still opens with its own key, so the failure above came from the key, and the
    // failed attempt did no harm to the file.
    Database right(path("a.db"), QStringLiteral("k3y4Test"));
    EXPECT_TRUE(right.connect()) << right.errorMessage().toStdString();
}

TEST_F(DatabaseTest, UnreadableOrMissingFileGivesClearError)
{
    Database missing(path("nothing.db"), QStringLiteral("k"));
    EXPECT_FALSE(missing.connect());
    EXPECT_TRUE(missing.errorMessage().contains(QStringLiteral("nothing.db")));
    // SQLite's default way of opening creates a file that is missing, so a mistyped path would
    // otherwise leave an empty database behind.
    EXPECT_FALSE(QFile::exists(path("nothing.db"))) << "connect must not create the file";

    QFile junk(path("junk.db"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // This file can be opened and read, so the failure has to come from its content, unlike the
    // missing file above.
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    Database damaged(path("junk.db"), QStringLiteral("k"));
    EXPECT_FALSE(damaged.connect());
    EXPECT_NE(damaged.errorCode(), 0);
    EXPECT_FALSE(damaged.errorMessage().isEmpty());
}

// The cause names what the engine and the system said, without the file.
TEST_F(DatabaseTest, FailureGivesTheCauseInTheEnginesAndTheSystemsWords)
{
    // The engine's sentence with the system's reason in brackets. Filling %1 from an errno value
    // keeps the expected text in step with the platform's own wording.
    const QString unopenable = QStringLiteral("unable to open database file (%1)");
    Database missing(path("nothing.db"), QStringLiteral("k"));
    EXPECT_FALSE(missing.connect());
    EXPECT_EQ(missing.errorCause(), unopenable.arg(qt_error_string(ENOENT)));

    // A file that cannot be made in its folder: the folder's refusal, not the
    // engine's later look for a file to read.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    {
        // Permission bits do not bind every user; root on Unix can write here all the same. The
        // refusal is therefore expected only where the bits take effect.
        const PermissionsInForce permissions;
        Database refused(path("new.db"), QStringLiteral("k"));
        const bool created = refused.createDatabaseFile();
        if (permissions.inForce()) {
            EXPECT_FALSE(created);
            EXPECT_EQ(refused.errorCause(), unopenable.arg(qt_error_string(EACCES)));
        }
    }
    // The folder must be writable again before the next steps, which create junk.db and c.db in
    // it, and so that the temporary folder can be emptied at the end.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Here the parent folder itself does not exist, so creating the file fails with ENOENT, where
    // the write-protected folder gave EACCES.
    Database noFolder(path("gone/new.db"), QStringLiteral("k"));
    EXPECT_FALSE(noFolder.createDatabaseFile());
    EXPECT_EQ(noFolder.errorCause(), unopenable.arg(qt_error_string(ENOENT)));

    ASSERT_TRUE(TestFiles::writeFile(path("junk.db"), QByteArray(4096, 'x')));
    Database junk(path("junk.db"), QStringLiteral("k"));
    EXPECT_FALSE(junk.connect());
    EXPECT_EQ(junk.errorCause(), QStringLiteral("file is encrypted or is not a database"));
    EXPECT_FALSE(junk.errorCause().contains(QStringLiteral("junk.db"))) << "the message names the file itself";

    // An error in a statement has no system reason to add, so the cause is the engine's sentence
    // alone, without brackets.
    Database db = created("c.db");
    EXPECT_FALSE(db.execute("INSERT INTO nowhere VALUES (1)"));
    EXPECT_EQ(db.errorCause(), QStringLiteral("no such table: nowhere"));
    EXPECT_TRUE(db.execute("CREATE TABLE t (x INTEGER)"));
    EXPECT_TRUE(db.errorCause().isEmpty()) << "a success clears it";
}

// A damaged page beyond the first: connecting (whose probe reads the schema)
// does not see it; the page check does, and the statement that reads the
// page fails.
TEST_F(DatabaseTest, PageCheckFindsDamageTheProbeDoesNotReach)
{
    // Kept outside the block because the place to damage is worked out after the connection has
    // closed.
    qint64 pages = 0;
    qint64 pageSize = 0;
    {
        Database db = created("p.db");
        ASSERT_TRUE(db.execute("CREATE TABLE t (x TEXT)"));
        // 100 rows of 400 characters are 40,000 bytes of text, enough to fill many pages, so the
        // middle of the file holds rows of t and not the schema at its head.
        for (int row = 0; row < 100; ++row)
            ASSERT_TRUE(db.execute("INSERT INTO t VALUES (?)", {QString(400, QLatin1Char('p'))}));
        EXPECT_TRUE(db.checkPages()) << db.errorMessage().toStdString();
        pages = db.select("PRAGMA page_count")->field(QStringLiteral("page_count")).integerValue();
        pageSize = db.select("PRAGMA page_size")->field(QStringLiteral("page_size")).integerValue();
    }
    ASSERT_GT(pages, 10);
    // Page offsets count from zero. With 40 pages of 1024 bytes, say, the damage starts at 20 *
    // 1024 + 100 = 20580 and ends before 20836, all inside the 21st page. As 100 + 256 is less
    // than SQLite's smallest page of 512 bytes, it never spills into a second page.
    ASSERT_TRUE(TestFiles::overwriteBytes(path("p.db"), (pages / 2) * pageSize + 100, 256));

    Database db(path("p.db"), QStringLiteral("k3y4Test"));
    ASSERT_TRUE(db.connect()) << "the head of the file is whole";
    EXPECT_FALSE(db.checkPages());
    // Damage deep in the file counts as "not a database" too, although connect() succeeded on it.
    EXPECT_TRUE(db.errorMeansNotADatabase());
    EXPECT_EQ(db.errorCause(), QStringLiteral("database disk image is malformed"));
    EXPECT_TRUE(db.errorMessage().contains(QStringLiteral("p.db"))) << db.errorMessage().toStdString();
    // Counting the rows has to walk the pages of the table, and so meets the damaged one.
    EXPECT_FALSE(db.select("SELECT count(*) FROM t"));
    EXPECT_EQ(db.errorCause(), QStringLiteral("database disk image is malformed"));
}

TEST_F(DatabaseTest, BoundTextRoundTrips)
{
    Database db = created("b.db");
    ASSERT_TRUE(db.execute("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT)"));
    // Both kinds of quote, a semicolon, a comment start and letters beyond ASCII: pasted into the
    // SQL, this would end the literal early; bound, it is plain data.
    const QString odd = QStringLiteral("it's \"quoted\"; DROP TABLE t; -- Fuß Œuvre ação 耳");
    ASSERT_TRUE(db.execute("INSERT INTO t (name) VALUES (?)", {odd}));
    const qint64 id = db.lastRowID();
    // Matching on the text as well as the id shows that the stored value equals the bound one
    // inside the engine, not just after reading it back.
    auto rs = db.select("SELECT name FROM t WHERE id = ? AND name = ?", {id, odd});
    ASSERT_TRUE(rs);
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(rs->field(QStringLiteral("NAME")).stringValue(), odd) << "lookup ignores case";
}

TEST_F(DatabaseTest, IntegerColumnsMatchNumbersAndText)
{
    Database db = created("c.db");
    ASSERT_TRUE(db.execute("CREATE TABLE t (id INTEGER, v TEXT)"));
    ASSERT_TRUE(db.execute("INSERT INTO t VALUES (?, ?)", {5, QStringLiteral("five")}));
    auto byNumber = db.select("SELECT v FROM t WHERE id = ?", {5});
    // The column's INTEGER affinity turns the text '5' into a number before comparing. Without a
    // column type, SQLite holds 5 and '5' to be different.
    auto byText = db.select("SELECT v FROM t WHERE id = ?", {QStringLiteral("5")});
    ASSERT_TRUE(byNumber && byText);
    EXPECT_EQ(byNumber->recordCount(), 1);
    EXPECT_EQ(byText->recordCount(), 1);
}

TEST_F(DatabaseTest, NullReadsAsEmptyAndZero)
{
    Database db = created("d.db");
    auto rs = db.select("SELECT NULL AS n, '12.9' AS t, '-0.5' AS m, '' AS e, 3.75 AS f");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->field(QStringLiteral("n")).stringValue(), QString());
    EXPECT_EQ(rs->field(QStringLiteral("n")).integerValue(), 0);
    // An empty text reads as 0 as well (column e), so the value alone does not tell NULL apart.
    EXPECT_TRUE(rs->field(QStringLiteral("n")).isNull());
    // Fractions are cut off towards zero, neither rounded nor floored: 12.9 gives 12, -0.5 gives 0
    // and 3.75 gives 3.
    EXPECT_EQ(rs->field(QStringLiteral("t")).integerValue(), 12);
    EXPECT_EQ(rs->field(QStringLiteral("m")).integerValue(), 0);
    EXPECT_EQ(rs->field(QStringLiteral("e")).integerValue(), 0);
    EXPECT_EQ(rs->field(QStringLiteral("f")).integerValue(), 3);
    // A name that is no column of the result reads as empty text, just like NULL, so a misspelt
    // column can pass for an empty one.
    EXPECT_EQ(rs->field(QStringLiteral("unknown")).stringValue(), QString());
}

TEST_F(DatabaseTest, NumbersInTextReadLikeSQLiteReadsThem)
{
    Database db = created("n.db");
    // Values outside the 64-bit range stop at the nearest limit instead of wrapping round. The
    // exponent counts, so '-1e30' gives the minimum and not -1. In ' 42abc' the leading space is
    // skipped and reading stops at the first letter.
    auto rs = db.select("SELECT '9223372036854775807' AS big, '99999999999999999999' AS huge, "
                        "'-1e30' AS tiny, ' 42abc' AS prefix, '2.5' AS real, 1e300 AS double, 'x' AS none");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->field(QStringLiteral("big")).integerValue(), std::numeric_limits<qint64>::max());
    EXPECT_EQ(rs->field(QStringLiteral("huge")).integerValue(), std::numeric_limits<qint64>::max());
    EXPECT_EQ(rs->field(QStringLiteral("tiny")).integerValue(), std::numeric_limits<qint64>::min());
    EXPECT_EQ(rs->field(QStringLiteral("prefix")).integerValue(), 42);
    EXPECT_EQ(rs->field(QStringLiteral("double")).integerValue(), std::numeric_limits<qint64>::max());
    EXPECT_EQ(rs->field(QStringLiteral("none")).integerValue(), 0);
    EXPECT_DOUBLE_EQ(rs->field(QStringLiteral("real")).doubleValue(), 2.5);
}

TEST_F(DatabaseTest, FailedStatementGivesNoRecordSet)
{
    Database db = created("e.db");
    EXPECT_FALSE(db.select("SELECT * FROM no_such_table"));
    EXPECT_TRUE(db.error());
    // SQLite itself would run this with NULL for the unbound parameter and return a row, so the
    // number of values has to be checked before the statement runs.
    EXPECT_FALSE(db.select("SELECT ?")) << "missing bound value is an error, not a NULL";
    Database closed;
    EXPECT_FALSE(closed.select("SELECT 1"));
    EXPECT_FALSE(closed.execute("SELECT 1"));
}

TEST_F(DatabaseTest, CommitWithoutTransactionSucceeds)
{
    Database db = created("f.db");
    // A bare COMMIT outside a transaction is an error in SQLite; commit() has to count it as
    // success, so callers need not ask first.
    EXPECT_TRUE(db.commit());
    db.setAutoCommit(false);
    EXPECT_TRUE(db.commit());
    EXPECT_FALSE(db.inTransaction());
}

TEST_F(DatabaseTest, WithoutAutoCommitWritesWaitForCommit)
{
    {
        Database db = created("g.db");
        ASSERT_TRUE(db.execute("CREATE TABLE t (x INTEGER)"));
        // Switched off only after the table exists, so the rollback below undoes the insert and
        // not the table.
        db.setAutoCommit(false);
        // The three inserts end in three ways: 1 is rolled back, 2 is committed and 3 is still
        // open at the close. The write itself starts the transaction; no BEGIN is needed.
        ASSERT_TRUE(db.execute("INSERT INTO t VALUES (1)"));
        EXPECT_TRUE(db.inTransaction());
        ASSERT_TRUE(db.rollback());
        ASSERT_TRUE(db.execute("INSERT INTO t VALUES (2)"));
        ASSERT_TRUE(db.commit());
        EXPECT_FALSE(db.inTransaction());
        ASSERT_TRUE(db.execute("INSERT INTO t VALUES (3)"));
        // closed with the transaction open: the write is lost
    }
    Database reader(path("g.db"), QStringLiteral("k3y4Test"));
    ASSERT_TRUE(reader.connect());
    // Joins all surviving rows into one text, so one comparison shows what was kept and what was
    // lost; had 3 been saved too, it would not equal "2".
    auto rs = reader.select("SELECT group_concat(x) AS xs FROM t");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->field(QStringLiteral("xs")).stringValue(), QStringLiteral("2"));
}

TEST_F(DatabaseTest, BusyDatabaseIsWaitedForInsteadOfFailing)
{
    {
        Database db = created("shared.db");
        ASSERT_TRUE(db.execute("CREATE TABLE t (x INTEGER)"));
    }
    // Another connection (another running program, say) holds the database
    // while it writes, and lets go a moment later.
    Database writer(path("shared.db"), QStringLiteral("k3y4Test"));
    ASSERT_TRUE(writer.connect());
    ASSERT_TRUE(writer.execute("BEGIN EXCLUSIVE"));
    ASSERT_TRUE(writer.execute("INSERT INTO t VALUES (1)"));
    // Until the join, only this thread touches writer; the main thread works with reader alone.
    std::thread lettingGo([&writer] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        writer.commit();
    });

    // Connecting reads the schema, which the exclusive lock holds back.
    Database reader(path("shared.db"), QStringLiteral("k3y4Test"));
    // The result and its message are stored and the thread joined before anything is asserted. A
    // failing ASSERT returns from the test, and destroying a thread that was not joined ends the
    // whole program.
    const bool connected = reader.connect();
    const QString connectError = reader.errorMessage();
    lettingGo.join();
    ASSERT_TRUE(connected) << connectError.toStdString();
    const std::optional<RecordSet> rows = reader.select("SELECT count(*) AS n FROM t");
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->field(QStringLiteral("n")).integerValue(), 1) << "it read after the other's commit";

    // A write waits for the other's write transaction in the same way.
    ASSERT_TRUE(writer.execute("BEGIN IMMEDIATE"));
    ASSERT_TRUE(writer.execute("INSERT INTO t VALUES (2)"));
    std::thread committing([&writer] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        writer.commit();
    });
    // BEGIN IMMEDIATE holds back other writers, so this time a statement on a connection already
    // open must wait, for longer than the 300 ms sleep.
    const bool written = reader.execute("INSERT INTO t VALUES (3)");
    const QString writeError = reader.errorMessage();
    committing.join();
    EXPECT_TRUE(written) << writeError.toStdString();
}

TEST_F(DatabaseTest, ChangeCountGrowsWithEveryWrittenRow)
{
    Database db = created("c.db");
    ASSERT_TRUE(db.execute("CREATE TABLE t (x INTEGER)"));
    // Later counts are compared with this one, so it does not matter what creating the table
    // added.
    const qint64 start = db.changeCount();
    ASSERT_TRUE(db.execute("INSERT INTO t VALUES (1)"));
    ASSERT_TRUE(db.execute("INSERT INTO t VALUES (2)"));
    EXPECT_EQ(db.changeCount(), start + 2);
    ASSERT_TRUE(db.select("SELECT x FROM t"));
    EXPECT_EQ(db.changeCount(), start + 2) << "reading changes nothing";
    // Counts rows, not statements: both rows match, giving 2 + 2 = 4, and the DELETE below removes
    // both, giving 6.
    ASSERT_TRUE(db.execute("UPDATE t SET x = 5"));
    EXPECT_EQ(db.changeCount(), start + 4);
    ASSERT_TRUE(db.execute("DELETE FROM t WHERE x = 5"));
    EXPECT_EQ(db.changeCount(), start + 6);

    // Rolled back, the rows are as they were before the write: another change.
    ASSERT_TRUE(db.execute("BEGIN"));
    ASSERT_TRUE(db.execute("INSERT INTO t VALUES (7)"));
    EXPECT_EQ(db.changeCount(), start + 7);
    ASSERT_TRUE(db.rollback());
    // The count does not go back to 6. The rollback adds one of its own to the 7, so whoever
    // compares counts sees that the data changed again.
    EXPECT_EQ(db.changeCount(), start + 8);
    Database moved = std::move(db);
    // This transaction writes no row, so the step from 8 to 9 comes from the rollback alone, and
    // the earlier count has moved along with the connection.
    ASSERT_TRUE(moved.execute("BEGIN"));
    ASSERT_TRUE(moved.rollback());
    EXPECT_EQ(moved.changeCount(), start + 9) << "counted after a move too";
    db = std::move(moved);
    // A closed database reports 0, not its last count. Moving back first also shows that an object
    // moved from can be used again.
    db.close();
    EXPECT_EQ(db.changeCount(), 0);
}

TEST_F(DatabaseTest, BlobsRoundTrip)
{
    Database db = created("h.db");
    ASSERT_TRUE(db.execute("CREATE TABLE t (b BLOB)"));
    QByteArray bytes;
    // Every byte value once, including zero, which would cut a C string short, and bytes that are
    // not valid UTF-8.
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    ASSERT_TRUE(db.execute("INSERT INTO t VALUES (?)", {bytes}));
    auto rs = db.select("SELECT b FROM t");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->field(QStringLiteral("b")).blobValue(), bytes);
}

} // namespace
