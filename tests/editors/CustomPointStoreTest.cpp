/*
 * Checks how the user's own points are saved, loaded, deleted and looked up by name, and how
 * library points and previews are read beside them. Saving is steered by the descriptor's id: an
 * id with a row updates that row, otherwise a new row is inserted and its id is written back into
 * the descriptor. Most tests look at the stored row through raw SQL as well, so they pin the
 * file's format and not just what the store reads back. The library tests use two more databases,
 * one for texts and one for locations.
 */
#include "editors/CustomPointStore.h"
#include "editors/PreviewPoints.h"

#include "EditorFixture.h"
#include "SchemaFixtures.h"

#include "app/Databases.h"
#include "contentgen/ContentSchema.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A fresh encrypted "custom.db" with the user's tables.
class CustomPointStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db = createdCustomDatabase(dir.filePath(QStringLiteral("custom.db")), QStringLiteral("store key"));
        // Failures recorded while the file was being created end the setup here, so no test body
        // runs on a database that isn't ready.
        ASSERT_FALSE(HasFailure());
    }

    // Leaves the id at its default of 0, so the first save of such a point inserts a row.
    static CustomPointDescriptor point(const QString &name)
    {
        CustomPointDescriptor p;
        p.name = name;
        p.pointType = 2;
        p.IsPosterior = QStringLiteral("0");
        p.x = 120;
        p.y = 340;
        return p;
    }

    // Every column of a row as text, with its stored type ("text|A 'b'").
    QStringList row(qint64 id)
    {
        // The type prefix tells "text|2" from "integer|2", which would look alike if only the
        // value were read. Joining with NULL gives NULL in SQLite, so "text|" also proves an empty
        // string rather than a missing value. The aliases keep the nine columns in a fixed order;
        // the two coordinates are at positions 7 and 8.
        return firstRowTexts(db.select(
            "SELECT typeof(name) || '|' || name AS a, typeof(description) || '|' || description AS b, "
            "typeof(tcm) || '|' || tcm AS c, typeof(aka) || '|' || aka AS d, typeof(emotions) || '|' || emotions AS e, "
            "typeof(point_type) || '|' || point_type AS f, typeof(is_posterior) || '|' || is_posterior AS g, "
            "typeof(x_coord) || '|' || x_coord AS h, typeof(y_coord) || '|' || y_coord AS i "
            "FROM PointInfoCustom WHERE id = ?",
            {id}));
    }

    qint64 count() { return countOf(db.select("SELECT count(*) AS n FROM PointInfoCustom")); }

    // Declared before the database so that it is destroyed after it: the file is closed before its
    // folder is removed.
    QTemporaryDir dir;
    Database db;
};

TEST_F(CustomPointStoreTest, ANewPointBecomesTheFirstRowWithItsTextsTrimmedAndItsNumbersAsText)
{
    // Quotes inside the name must be stored unchanged, while the outer space and newline are
    // trimmed. The newline within the description stays.
    CustomPointDescriptor p = point(QStringLiteral(" A 'b' \n"));
    p.description = QStringLiteral("  line one\nline \"two\"  ");
    ASSERT_TRUE(CustomPointStore::save(db, p));
    // The save has written the new row's id back into the descriptor, which is what makes a later
    // save of it an update.
    EXPECT_EQ(p.id, 1);
    // The numbers are stored as text, and texts that were never set become empty strings.
    EXPECT_EQ(row(1), (QStringList{"text|A 'b'", "text|line one\nline \"two\"", "text|", "text|", "text|", "text|2",
                                   "text|0", "text|120", "text|340"}));

    const std::optional<CustomPointDescriptor> loaded = CustomPointStore::load(db, 1);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->name, QStringLiteral("A 'b'"));
    EXPECT_EQ(loaded->pointType, 2);
    EXPECT_EQ(loaded->x, 120);
    EXPECT_EQ(loaded->y, 340);
    EXPECT_EQ(loaded->IsPosterior, QStringLiteral("0"));
    // An id without a row gives no descriptor at all, not an empty one.
    EXPECT_FALSE(CustomPointStore::load(db, 2));
}

TEST_F(CustomPointStoreTest, AStoredPointUpdatesItsOwnRowAndNeverAnotherOfTheSameName)
{
    CustomPointDescriptor first = point(QStringLiteral("First"));
    CustomPointDescriptor second = point(QStringLiteral("Second"));
    ASSERT_TRUE(CustomPointStore::save(db, first));
    ASSERT_TRUE(CustomPointStore::save(db, second));
    // Taken before any edit, so that each later comparison shows whether the first row was
    // touched, in whichever column.
    const QStringList firstBefore = row(first.id);

    // A loaded descriptor carries its row's id, so saving it writes to that row although the name
    // has changed.
    CustomPointDescriptor renamed = *CustomPointStore::load(db, second.id);
    renamed.name = QStringLiteral("Renamed");
    renamed.x = 7;
    ASSERT_TRUE(CustomPointStore::save(db, renamed));
    EXPECT_EQ(renamed.id, second.id);
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(row(second.id).at(0), QStringLiteral("text|Renamed"));

    // Given the other point's name, it still writes only its own row.
    renamed.name = QStringLiteral("First");
    ASSERT_TRUE(CustomPointStore::save(db, renamed));
    EXPECT_EQ(renamed.id, second.id);
    EXPECT_EQ(row(first.id), firstBefore);
    EXPECT_EQ(row(second.id).at(0), QStringLiteral("text|First"));

    // A new point named like a stored one is a new row.
    CustomPointDescriptor third = point(QStringLiteral("First"));
    ASSERT_TRUE(CustomPointStore::save(db, third));
    // The third row proves that the name is not used to find an existing one; the new point had no
    // id and was inserted.
    EXPECT_EQ(third.id, 3);
    EXPECT_EQ(row(first.id), firstBefore);
}

TEST_F(CustomPointStoreTest, IdsOfDeletedRowsAreNeverGivenAgainAndAVanishedRowIsWrittenAnew)
{
    for (int i = 1; i <= 5; ++i) {
        CustomPointDescriptor p = point(QStringLiteral("P%1").arg(i));
        ASSERT_TRUE(CustomPointStore::save(db, p));
    }
    // Deletes the highest id on purpose. Taking the highest remaining id plus one would give 5
    // again, and anything that still refers to the old point would then mean the new one.
    ASSERT_TRUE(CustomPointStore::remove(db, 5));
    CustomPointDescriptor next = point(QStringLiteral("Next"));
    ASSERT_TRUE(CustomPointStore::save(db, next));
    EXPECT_EQ(next.id, 6);

    // Edited while its row was deleted elsewhere: the user's entries are kept as a new row.
    CustomPointDescriptor orphan = *CustomPointStore::load(db, 4);
    ASSERT_TRUE(CustomPointStore::remove(db, 4));
    ASSERT_TRUE(CustomPointStore::save(db, orphan));
    // The descriptor came with id 4, whose row is gone. The save inserts it and replaces the id
    // with 7, the next one after 6.
    EXPECT_EQ(orphan.id, 7);
    EXPECT_EQ(row(7).at(0), QStringLiteral("text|P4"));
}

TEST_F(CustomPointStoreTest, ASaveThatCannotWriteReportsItAndChangesNothing)
{
    CustomPointDescriptor stored = point(QStringLiteral("Stored"));
    ASSERT_TRUE(CustomPointStore::save(db, stored));
    const QStringList before = row(stored.id);
    // In this mode SQLite refuses writes but still answers reads on the connection, so each save
    // fails at its statement rather than at a closed database.
    ASSERT_TRUE(db.execute("PRAGMA query_only = ON"));

    CustomPointDescriptor fresh = point(QStringLiteral("Fresh"));
    QString error;
    EXPECT_FALSE(CustomPointStore::save(db, fresh, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(fresh.id, 0) << "a failed insert gives no id";

    CustomPointDescriptor edited = stored;
    edited.name = QStringLiteral("Edited");
    EXPECT_FALSE(CustomPointStore::save(db, edited));
    // Compares the whole descriptor: after a failed update it still has its id and the user's new
    // name, so the save can be tried again.
    EXPECT_EQ(edited, ([&] {
                  CustomPointDescriptor expected = stored;
                  expected.name = QStringLiteral("Edited");
                  return expected;
              }()));
    EXPECT_FALSE(CustomPointStore::remove(db, stored.id));

    // Writing is allowed again before the final checks, which show that neither the insert, the
    // update nor the delete left a trace.
    ASSERT_TRUE(db.execute("PRAGMA query_only = OFF"));
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(row(stored.id), before);
}

TEST_F(CustomPointStoreTest, ANameIsInUseWhenALibraryOrCustomPointBearsItTrimmed)
{
    QTemporaryDir content;
    // Declared after its temporary folder, so it is closed before the folder goes.
    Database txt = SchemaFixtures::created(content.filePath(QStringLiteral("tu.dat")), ContentSchema::Kind::Text);
    ASSERT_TRUE(ContentSchema::insertPoint(txt, {.id = 152, .name = "Shen Men"}));
    CustomPointDescriptor mine = point(QStringLiteral("My Point"));
    ASSERT_TRUE(CustomPointStore::save(db, mine));

    // Spaces and tabs around the name are ignored, but case counts, so "shen men" is free beside
    // "Shen Men". The match is on the whole name: "My Point 2" is free although "My Point" is
    // taken. An empty name is not in use.
    const struct
    {
        const char *name;
        bool inUse;
    } cases[] = {
        {"Shen Men", true},   {"  Shen Men \t", true}, {"shen men", false}, {"My Point", true},
        {" My Point ", true}, {"My Point 2", false},   {"", false},
    };
    // The expected value is wrapped in an optional, so a lookup that gives no answer fails the
    // rows that expect false as well.
    for (const auto &c : cases)
        EXPECT_EQ(CustomPointStore::nameInUse(txt, db, QString::fromUtf8(c.name)), std::optional<bool>(c.inUse))
            << c.name;

    // A table that cannot be read gives no answer rather than "free".
    ASSERT_TRUE(db.execute("DROP TABLE PointInfoCustom"));
    // The library table can still be read here, yet the answer is withheld, since a custom point
    // might bear the name. Callers have to treat this third result separately from false.
    EXPECT_EQ(CustomPointStore::nameInUse(txt, db, QStringLiteral("Anything")), std::nullopt);
}

TEST_F(CustomPointStoreTest, ALibraryPointIsReadWithItsTextsAndItsLocation)
{
    QTemporaryDir content;
    Database txt = SchemaFixtures::created(content.filePath(QStringLiteral("tu.dat")), ContentSchema::Kind::Text);
    Database loc =
        SchemaFixtures::created(content.filePath(QStringLiteral("imgloc.dat")), ContentSchema::Kind::PointLocations);
    ASSERT_TRUE(ContentSchema::insertPoint(txt, {.id = 7, .name = "Seven", .description = "d", .tcm = "t"}));
    ASSERT_TRUE(
        ContentSchema::insertPointLocation(loc, {.id = 7, .x = 11, .y = 22, .pointType = 3, .posterior = true}));
    // Gets texts but no location, to show that the two databases are read independently and that
    // each has its own flag.
    ASSERT_TRUE(ContentSchema::insertPoint(txt, {.id = 8, .name = "Nowhere"}));

    const CustomPointStore::LibraryPoint seven = CustomPointStore::libraryPoint(txt, loc, 7);
    EXPECT_TRUE(seven.hasTexts);
    EXPECT_EQ(seven.name, QStringLiteral("Seven"));
    EXPECT_EQ(seven.tcm, QStringLiteral("t"));
    EXPECT_TRUE(seven.hasLocation);
    EXPECT_EQ(seven.x, 11);
    EXPECT_EQ(seven.y, 22);
    EXPECT_EQ(seven.pointType, 3);
    // The side comes back as text, in the same form as the descriptor's IsPosterior field.
    EXPECT_EQ(seven.isPosterior, QStringLiteral("1"));

    const CustomPointStore::LibraryPoint nowhere = CustomPointStore::libraryPoint(txt, loc, 8);
    EXPECT_TRUE(nowhere.hasTexts);
    EXPECT_FALSE(nowhere.hasLocation);
    // Id 9 is in neither database; the result is still an object, with its flag unset.
    EXPECT_FALSE(CustomPointStore::libraryPoint(txt, loc, 9).hasTexts);
}

TEST_F(CustomPointStoreTest, EveryReaderHoldsAStoredPlaceWithinTheLargestPicture)
{
    QTemporaryDir content;
    Database txt = SchemaFixtures::created(content.filePath(QStringLiteral("tu.dat")), ContentSchema::Kind::Text);
    Database loc =
        SchemaFixtures::created(content.filePath(QStringLiteral("imgloc.dat")), ContentSchema::Kind::PointLocations);
    // Coordinates are held between -32767 and 32767. The range is symmetric, so "-32768" becomes
    // -32767 and its negation "32768" becomes 32767. Values too large for 64 bits, such as "9e99",
    // go to the nearer limit, while infinity, "nan" and plain text become 0.
    const struct
    {
        const char *stored;
        qint64 read;
    } cases[] = {
        {"12", 12},
        {"-32767", -32767},
        {"32768", 32767},
        {"-32768", -32767},
        {"9e99", 32767},
        {"-9e99", -32767},
        {"9223372036854775807", 32767},
        {"-9223372036854775808", -32767},
        {"inf", 0},
        {"nan", 0},
        {"text", 0},
    };
    // Ids count up from 1 with the cases, and each case puts a row with the same id and values
    // into both databases, so one expected result serves all the readers.
    qint64 id = 0;
    for (const auto &c : cases) {
        ++id;
        const QString stored = QString::fromLatin1(c.stored);
        // As both coordinates: x as stored, y negated where it is a number.
        const QString negated = stored.startsWith(QLatin1Char('-')) ? stored.mid(1) : QLatin1Char('-') + stored;
        const qint64 readY = c.read == 0 ? 0 : -c.read;
        ASSERT_TRUE(db.execute("INSERT INTO PointInfoCustom (id, name, point_type, is_posterior, x_coord, y_coord) "
                               "VALUES (?, 'Far', '2', '0', ?, ?)",
                               {id, stored, negated}));
        ASSERT_TRUE(
            loc.execute("INSERT INTO PointLoc (id, x_coord, y_coord, point_type, is_posterior) VALUES (?, ?, ?, 2, 0)",
                        {id, stored, negated}));

        const std::optional<CustomPointDescriptor> own = CustomPointStore::load(db, id);
        ASSERT_TRUE(own) << c.stored;
        EXPECT_EQ(own->x, c.read) << c.stored;
        EXPECT_EQ(own->y, readY) << c.stored;
        // No texts were added for these ids, so this also shows that the location is read without
        // them.
        const CustomPointStore::LibraryPoint library = CustomPointStore::libraryPoint(txt, loc, id);
        EXPECT_EQ(library.x, c.read) << c.stored;
        EXPECT_EQ(library.y, readY) << c.stored;
        // The flag picks the source of the preview, the user's table or the library's locations.
        // Both must hold the place to the same limits as the store.
        for (bool custom : {true, false}) {
            const std::optional<PreviewPoints::PreviewPoint> shown = PreviewPoints::describe(db, loc, txt, id, custom);
            ASSERT_TRUE(shown) << c.stored;
            EXPECT_EQ(shown->point.x, c.read) << c.stored << (custom ? " own" : " library");
            EXPECT_EQ(shown->point.y, readY) << c.stored << (custom ? " own" : " library");
        }
    }
    // The files keep what they hold.
    EXPECT_EQ(row(5).mid(7), (QStringList{"text|9e99", "text|-9e99"}));
}

} // namespace
