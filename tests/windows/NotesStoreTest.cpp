/*
 * Checks how item notes are stored and found again, using two real SQLite files in a temporary
 * folder. Each test writes and looks up notes through NotesStore, then often reads the table with
 * its own SQL to see which row was really touched. An item is known by its id, by the section
 * title of its kind, which may be in any language of the string tables, and by a flag that chooses
 * the library or the custom database. The string tables are shared by the whole program, so they
 * are set before each test and emptied after it.
 */
#include "windows/NotesStore.h"
#include "app/App.h"
#include "app/Databases.h"
#include "content/ItemNotes.h"
#include "i18n/Strings.h"
#include "platform/Database.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Two notes tables as the program keeps them: "notes.db" without automatic
// commit, "custom.db" with it. The section titles exist in English and German.
class NotesStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        notes = open(QStringLiteral("notes.db"), false);
        custom = open(QStringLiteral("custom.db"), true);
        QHash<QString, Strings::Dictionary> tables;
        tables.insert(QStringLiteral("English"), {{QStringLiteral("POINTS"), QStringLiteral("Points")},
                                                  {QStringLiteral("CHARTS"), QStringLiteral("Charts")}});
        tables.insert(QStringLiteral("Deutsch"), {{QStringLiteral("POINTS"), QStringLiteral("Punkte")},
                                                  {QStringLiteral("CHARTS"), QStringLiteral("Tafeln")}});
        Strings::setTables(tables);
    }
    void TearDown() override { Strings::setTables({}); }

    // Creates the file and its notes table. The explicit commit is for the database without
    // automatic commit, where the new table would otherwise stay in an open transaction and be out
    // of sight for a second connection.
    Database open(const QString &name, bool autoCommit)
    {
        Database db(dir.filePath(name), QString(), autoCommit);
        EXPECT_TRUE(db.createDatabaseFile()) << db.errorMessage().toStdString();
        EXPECT_TRUE(db.execute(Databases::NotesTableStatement));
        EXPECT_TRUE(db.commit());
        return db;
    }

    // The order matters: the library database comes first and the custom one second. The flag
    // given to lookUp and write chooses between them.
    NotesStore::Sources sources() { return {notes, custom}; }

    // The rows stored for an id: (item_type, value), in row order.
    std::vector<std::pair<QString, QString>> rows(Database &db, qint64 id)
    {
        // Goes straight to the table and past NotesStore, so a mistake shared by its reading and
        // its writing cannot hide. Ordering by id makes the result comparable as a whole,
        // including the number of rows.
        std::vector<std::pair<QString, QString>> out;
        std::optional<RecordSet> rs =
            db.select("SELECT item_type, value FROM notes WHERE item_id = ? ORDER BY id", {id});
        EXPECT_TRUE(rs.has_value());
        for (; rs && !rs->eof(); rs->moveNext())
            out.emplace_back(rs->field(QStringLiteral("item_type")).stringValue(),
                             rs->field(QStringLiteral("value")).stringValue());
        return out;
    }

    App application;
    // Members are destroyed in reverse order, so the databases go before the folder that holds
    // their files.
    QTemporaryDir dir;
    Database notes, custom;
};

using Rows = std::vector<std::pair<QString, QString>>;

TEST_F(NotesStoreTest, SavingTwiceInsertsThenUpdatesOneRow)
{
    const QString points = QStringLiteral("Points");
    // An item without a note gives an empty string. QString compares null and empty as equal, so
    // this does not tell a missing note from an empty one.
    EXPECT_EQ(NotesStore::lookUp(sources(), 152, points, false), QString());

    ASSERT_TRUE(NotesStore::write(sources(), 152, points, false, QStringLiteral("first")));
    EXPECT_EQ(rows(notes, 152), (Rows{{points, QStringLiteral("first")}}));
    ASSERT_TRUE(NotesStore::write(sources(), 152, points, false, QStringLiteral("second")));
    // Comparing the full list of rows proves that the second save replaced the text, since an
    // added row would make the list longer.
    EXPECT_EQ(rows(notes, 152), (Rows{{points, QStringLiteral("second")}}));
    EXPECT_EQ(NotesStore::lookUp(sources(), 152, points, false), QStringLiteral("second"));
    EXPECT_FALSE(notes.inTransaction()) << "the write is committed";

    // Committed for real: another connection sees it.
    Database other(dir.filePath(QStringLiteral("notes.db")));
    ASSERT_TRUE(other.connect());
    EXPECT_EQ(rows(other, 152), (Rows{{points, QStringLiteral("second")}}));
}

TEST_F(NotesStoreTest, TextComesBackExactlyAsTyped)
{
    // The samples hold what careless storage would damage: quotes and comment marks that would
    // break a statement glued together from text, mixed line ends, characters outside Latin-1,
    // white space that trimming would remove, and nothing at all.
    const QString samples[] = {
        QStringLiteral("It's \"quoted\" -- 100% sure; DROP TABLE notes; --"),
        QStringLiteral("line one\nline two\r\nline three\n"),
        QStringLiteral("Ohrakupunktur: Shen Men, Ñandú, çà, 耳穴, \u2122"),
        QStringLiteral("   \n  \t "),
        QString(),
    };
    // Ids follow the order of the samples, so 4 is the note of white space and 5 the empty one in
    // the checks after the loop.
    qint64 id = 1;
    for (const QString &text : samples) {
        ASSERT_TRUE(NotesStore::write(sources(), id, QStringLiteral("Charts"), false, text));
        EXPECT_EQ(NotesStore::lookUp(sources(), id, QStringLiteral("Charts"), false), text);
        ++id;
    }
    EXPECT_EQ(rows(notes, 5), (Rows{{QStringLiteral("Charts"), QString()}})) << "an empty note is a row too";
    // Only white space, or nothing, is no note for the pages that show notes.
    EXPECT_FALSE(ItemNotes::isShown(ItemNotes::readNote(notes, 4, QStringLiteral("Charts"))));
    EXPECT_FALSE(ItemNotes::isShown(ItemNotes::readNote(notes, 5, QStringLiteral("Charts"))));
    // Five samples under five ids must leave five rows in the table, the empty note included.
    EXPECT_TRUE(notes.select("SELECT COUNT(*) AS n FROM notes")->field(QStringLiteral("n")).integerValue() == 5);
}

TEST_F(NotesStoreTest, LibraryAndCustomItemsWithTheSameIdStayApart)
{
    const QString points = QStringLiteral("Points");
    ASSERT_TRUE(NotesStore::write(sources(), 7, points, false, QStringLiteral("library")));
    ASSERT_TRUE(NotesStore::write(sources(), 7, points, true, QStringLiteral("mine")));
    EXPECT_EQ(NotesStore::lookUp(sources(), 7, points, false), QStringLiteral("library"));
    EXPECT_EQ(NotesStore::lookUp(sources(), 7, points, true), QStringLiteral("mine"));
    // Reading each table directly shows that both notes exist side by side; the lookups alone
    // would not show a stray copy in the other database.
    EXPECT_EQ(rows(notes, 7), (Rows{{points, QStringLiteral("library")}}));
    EXPECT_EQ(rows(custom, 7), (Rows{{points, QStringLiteral("mine")}}));
    // Another kind with the same id is another item.
    EXPECT_EQ(NotesStore::lookUp(sources(), 7, QStringLiteral("Charts"), false), QString());
}

TEST_F(NotesStoreTest, ANoteFollowsItsItemIntoAnotherLanguage)
{
    ASSERT_TRUE(NotesStore::write(sources(), 9, QStringLiteral("Points"), false, QStringLiteral("english day")));

    application.currLang = QStringLiteral("Deutsch");
    // "Punkte" and "Points" are titles of the same key, POINTS, so the German lookup finds the row
    // that was stored in English.
    EXPECT_EQ(NotesStore::lookUp(sources(), 9, QStringLiteral("Punkte"), false), QStringLiteral("english day"));
    ASSERT_TRUE(NotesStore::write(sources(), 9, QStringLiteral("Punkte"), false, QStringLiteral("deutscher Tag")));
    // The row keeps its English title although the save came in under the German one. The title
    // tells in which language a note was first stored, not in which it was last edited.
    EXPECT_EQ(rows(notes, 9), (Rows{{QStringLiteral("Points"), QStringLiteral("deutscher Tag")}}))
        << "updated where it was, no second row";

    application.currLang = QStringLiteral("English");
    EXPECT_EQ(NotesStore::lookUp(sources(), 9, QStringLiteral("Points"), false), QStringLiteral("deutscher Tag"));
    // A new note in German is stored under the German title, and found in English.
    application.currLang = QStringLiteral("Deutsch");
    ASSERT_TRUE(NotesStore::write(sources(), 10, QStringLiteral("Tafeln"), false, QStringLiteral("neu")));
    application.currLang = QStringLiteral("English");
    EXPECT_EQ(NotesStore::lookUp(sources(), 10, QStringLiteral("Charts"), false), QStringLiteral("neu"));
}

TEST_F(NotesStoreTest, ASaveChangesOnlyTheRowTheEditorShowed)
{
    // Rows an older program could leave: notes under several titles of the
    // kind, or two under one. The save writes "new" as item 3 of "Points".
    struct Case
    {
        // Names the case in the trace of a failure.
        const char *what;
        std::vector<const char *> titles; // stored in this order, the values "v0", "v1", ...
        int shown;                        // the row read and written; -1: none, a row is added
    };
    // The row under the current title wins over another language's, even if that one was stored
    // earlier. With two rows under the same title the first one is used. "Tafeln" is a title of
    // CHARTS, so it does not count as a note of a point and a new row is added.
    const std::vector<Case> cases = {
        {"the current title's row beside another language's", {"Punkte", "Points"}, 1},
        {"only another language's row", {"Punkte"}, 0},
        {"two rows under the current title", {"Points", "Points"}, 0},
        {"only a title of another kind", {"Tafeln"}, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty table, as all of them use item 3 of the custom database.
        ASSERT_TRUE(custom.execute("DELETE FROM notes"));
        for (size_t i = 0; i < c.titles.size(); ++i) {
            // Stored as bytes, so that a rewrite of the same text would show.
            ASSERT_TRUE(custom.execute("INSERT INTO notes (item_type, item_id, value) VALUES (?, 3, CAST(? AS BLOB))",
                                       {QString::fromLatin1(c.titles[i]), QStringLiteral("v%1").arg(i)}));
        }
        // For -1 this text is not used; the lookup is then expected to be empty.
        const QString before = QStringLiteral("v%1").arg(c.shown);
        // Reading and writing must choose the same row, otherwise a save would overwrite a note
        // the user never saw.
        EXPECT_EQ(NotesStore::lookUp(sources(), 3, QStringLiteral("Points"), true), c.shown < 0 ? QString() : before);
        ASSERT_TRUE(NotesStore::write(sources(), 3, QStringLiteral("Points"), true, QStringLiteral("new")));
        EXPECT_EQ(NotesStore::lookUp(sources(), 3, QStringLiteral("Points"), true), QStringLiteral("new"));

        // typeof tells whether a row was written again: the prepared rows are blobs, and a saved
        // note is text. hex makes the content comparable whatever its type.
        std::optional<RecordSet> rs =
            custom.select("SELECT item_type, typeof(value) AS kind, hex(value) AS bytes FROM notes ORDER BY id");
        ASSERT_TRUE(rs.has_value());
        std::vector<QString> stored;
        for (; !rs->eof(); rs->moveNext())
            stored.push_back(rs->field(QStringLiteral("item_type")).stringValue() + QLatin1Char(' ') +
                             rs->field(QStringLiteral("kind")).stringValue() + QLatin1Char(' ') +
                             rs->field(QStringLiteral("bytes")).stringValue());
        std::vector<QString> expected;
        for (size_t i = 0; i < c.titles.size(); ++i) {
            // SQLite's hex gives capital letters, so the expected digits are raised to match. "v0"
            // becomes 7630, and the first case as a whole must read "Punkte blob 7630 | Points
            // text 6E6577".
            const QByteArray stored = QStringLiteral("v%1").arg(i).toLatin1().toHex().toUpper();
            const QString value = int(i) == c.shown ? QStringLiteral("text 6E6577") // "new"
                                                    : QStringLiteral("blob ") + QString::fromLatin1(stored);
            expected.push_back(QString::fromLatin1(c.titles[i]) + QLatin1Char(' ') + value);
        }
        // The added row gets the current title and comes last, because the rows are read in id
        // order.
        if (c.shown < 0)
            expected.push_back(QStringLiteral("Points text 6E6577"));
        // Joined into one string, a failure prints the complete table beside the expected one.
        EXPECT_EQ(QStringList(stored.begin(), stored.end()).join(QStringLiteral(" | ")).toStdString(),
                  QStringList(expected.begin(), expected.end()).join(QStringLiteral(" | ")).toStdString());
    }
}

TEST_F(NotesStoreTest, AWriteTheDatabaseRefusesFailsAndChangesNothing)
{
    // Both databases are tried because they differ in automatic commit, and a refused write must
    // leave no open transaction in either.
    for (Database *db : {&notes, &custom}) {
        const bool isCustom = db == &custom;
        ASSERT_TRUE(NotesStore::write(sources(), 4, QStringLiteral("Points"), isCustom, QStringLiteral("kept")));
        // With query_only on, SQLite refuses changes through this connection but still answers
        // queries, so the lookups below keep working.
        ASSERT_TRUE(db->execute("PRAGMA query_only = ON"));

        QString error;
        // Item 4 already has a row, so this is a refused update; item 5 below has none, so that
        // one is a refused insert. The second call also shows that the error text may be left out.
        EXPECT_FALSE(
            NotesStore::write(sources(), 4, QStringLiteral("Points"), isCustom, QStringLiteral("lost?"), &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(NotesStore::write(sources(), 5, QStringLiteral("Points"), isCustom, QStringLiteral("new")));
        EXPECT_FALSE(db->inTransaction()) << "nothing is left half written";
        // The old note must survive the refused update, and the refused insert must leave nothing
        // to find.
        EXPECT_EQ(NotesStore::lookUp(sources(), 4, QStringLiteral("Points"), isCustom), QStringLiteral("kept"));
        EXPECT_EQ(NotesStore::lookUp(sources(), 5, QStringLiteral("Points"), isCustom), QString());
    }
    // A database without the table is refused before anything is written.
    Database bare(dir.filePath(QStringLiteral("bare.db")));
    // Creates the file alone, without the notes table that open() would add.
    ASSERT_TRUE(bare.createDatabaseFile());
    EXPECT_FALSE(NotesStore::write({bare, custom}, 1, QStringLiteral("Points"), false, QStringLiteral("x")));
    // Reading from a database without the table gives an empty note, just as for an item that has
    // none.
    EXPECT_EQ(NotesStore::lookUp({bare, custom}, 1, QStringLiteral("Points"), false), QString());
}

} // namespace
