/*
 * Checks how App and PictureStore find a picture by name or by id in two databases, and what stays
 * in `imageCache` afterwards. The fixture creates both database files and connects the App to
 * them; most tests then write rows through `add`, connect again and ask for pictures. A lookup by
 * id can be answered from the cache and otherwise goes through tables and databases in a fixed
 * order, while a name is first turned into an id. Cache entries outlive the connections and a
 * change of language, so clearing them is part of switching databases.
 */
#include "DatabaseFixtures.h"

#include "app/App.h"
#include "app/PictureStore.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Text counts as an id when it reads as a finite decimal number: signs, surrounding blanks,
// fractions and exponents pass, so " 7 " and "2e3" are numeric. Blank text, hexadecimal, a decimal
// comma, `inf`, `nan` and trailing letters do not pass.
TEST(PictureStoreRulesTest, NumericTextMeansAnId)
{
    const struct
    {
        const char *text;
        bool numeric;
    } cases[] = {
        {"12", true},   {"0", true},     {" 7 ", true},     {"-3", true},
        {"+4", true},   {"1.5", true},   {"2e3", true},     {".5", true},
        {"Ant", false}, {"Post", false}, {"Legend", false}, {"Frequency Zones", false},
        {"", false},    {" ", false},    {"12a", false},    {"inf", false},
        {"nan", false}, {"0x1F", false}, {"1,5", false},    {"ElectricalFrequencyLegend", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PictureStore::isNumericText(QString::fromUtf8(c.text)), c.numeric) << '"' << c.text << '"';
}

// A common and a language picture database, each with `image` and
// `background`. Every picture's width names the row it came from.
class PictureStoreTest : public ::testing::Test
{
protected:
    // A failed ASSERT here, also one inside `connect`, keeps the test body from running, so a test
    // can rely on two open databases with empty tables.
    void SetUp() override
    {
        common_ = dir_.filePath(QStringLiteral("hinh.dat"));
        language_ = dir_.filePath(QStringLiteral("hinh-es.dat"));
        const QStringList tables = {"CREATE TABLE image (id INTEGER, file_name TEXT, image BLOB)",
                                    "CREATE TABLE background (id INTEGER, file_name TEXT, image BLOB)"};
        ASSERT_TRUE(Fixtures::createDatabase(common_, tables));
        ASSERT_TRUE(Fixtures::createDatabase(language_, tables));
        connect();
    }

    // Replaces both connections and leaves `imageCache` as it is. Called from a test body, a
    // failed ASSERT returns only from this helper and the test goes on.
    void connect()
    {
        application_.imgDB = Database(common_, Fixtures::Password, false);
        application_.imgDBLocalized = Database(language_, Fixtures::Password, false);
        ASSERT_TRUE(application_.imgDB.connect());
        ASSERT_TRUE(application_.imgDBLocalized.connect());
    }

    // Writes one row over a connection of its own, not the App's. SQL cannot bind a table name to
    // `?`, so the name picks one of two whole statements; anything but "image" goes to
    // `background`.
    static void add(const QString &path, const char *table, qint64 id, const QString &name, const QByteArray &bytes)
    {
        Database db(path, Fixtures::Password, true);
        ASSERT_TRUE(db.connect());
        const bool image = qstrcmp(table, "image") == 0;
        ASSERT_TRUE(image ? db.execute("INSERT INTO image VALUES (?, ?, ?)", {id, name, bytes})
                          : db.execute("INSERT INTO background VALUES (?, ?, ?)", {id, name, bytes}));
    }

    // Members are destroyed in reverse order, so the App and its databases go before the folder
    // that holds their files.
    QTemporaryDir dir_;
    QString common_;
    QString language_;
    App application_;
};

TEST_F(PictureStoreTest, SearchOrderOfNamesAndIds)
{
    // Names: `image` of the language wins; `background` of the common database wins.
    add(common_, "image", 1, "Legend", Fixtures::png(11));
    add(language_, "image", 2, "Legend", Fixtures::png(12));
    add(common_, "background", 3, "Ant", Fixtures::png(13));
    add(language_, "background", 4, "Ant", Fixtures::png(14));
    // Present in one place only, so width 15 proves that a name search goes on to the language's
    // `background` when the other tables have no match.
    add(language_, "background", 5, "Only here", Fixtures::png(15));
    // Ids: table first, then database.
    add(language_, "image", 20, "x", Fixtures::png(20));
    // Id 20 is in the language's `image` and the common `background`; width 20 shows that the
    // table outranks the database. Id 30 below is in both `image` tables, and there the common one
    // wins, the reverse of the order for names.
    add(common_, "background", 20, "x", Fixtures::png(21));
    add(common_, "image", 30, "y", Fixtures::png(30));
    add(language_, "image", 30, "y", Fixtures::png(31));
    add(language_, "background", 40, "z", Fixtures::png(40));
    connect();

    const struct
    {
        const char *request;
        int width; // 0: no picture
    } cases[] = {
        {"Legend", 12}, {"Ant", 13}, {"Only here", 15}, {"20", 20}, {"30", 30},
        {"40", 40},     {"1", 11},   {"2", 12},         {"99", 0},  {"Nowhere", 0},
    };
    // A null picture is mapped to 0, so hits and misses share one table of expected widths.
    for (const auto &c : cases) {
        const Picture picture = application_.getImage(QString::fromUtf8(c.request));
        EXPECT_EQ(picture.isNull() ? 0 : picture.width(), c.width) << c.request;
    }
    // An id without any row leaves no entry, unlike an id whose row exists but does not decode.
    EXPECT_FALSE(application_.imageCache.contains(QStringLiteral("99")));
    EXPECT_FALSE(application_.imageCache.contains(QStringLiteral("Legend"))) << "names are not cached";
}

TEST_F(PictureStoreTest, NameWithQuoteIsFound)
{
    add(language_, "image", 7, "Dr. O'Neil's chart", Fixtures::png(17));
    add(common_, "image", 8, "x' OR '1'='1", Fixtures::png(18));
    connect();
    EXPECT_EQ(application_.getImageByName(QStringLiteral("Dr. O'Neil's chart")).width(), 17);
    // A name that would have changed the query finds only its own row.
    EXPECT_TRUE(application_.getImageByName(QStringLiteral("nothing' OR '1'='1")).isNull());
    EXPECT_EQ(application_.getImageByName(QStringLiteral("x' OR '1'='1")).width(), 18);
    // Row 7 exists, so this would give width 17 if the text were pasted into the query or cut down
    // to its leading digit.
    EXPECT_TRUE(application_.getImageByID(QStringLiteral("7' OR '1'='1")).isNull());
}

TEST_F(PictureStoreTest, PictureIsReadOnceAndKept)
{
    add(common_, "image", 12, "Chart", Fixtures::png(9));
    connect();
    const Picture first = application_.getImage(QStringLiteral("12"));
    ASSERT_FALSE(first.isNull());

    // Without the databases the cache still answers, with the very same picture.
    application_.imgDB.close();
    application_.imgDBLocalized.close();
    const Picture again = application_.getImageByID(QStringLiteral("12"));
    ASSERT_FALSE(again.isNull());
    // Equal cache keys mean both pictures share the same image data; decoding the row a second
    // time would give a different key.
    EXPECT_EQ(again.image().cacheKey(), first.image().cacheKey());
    // By name it needs the databases, which are gone: nothing, and no failure.
    EXPECT_TRUE(application_.getImageByName(QStringLiteral("Chart")).isNull());
}

// The search by id does not stop at a row that fails to decode. For id 50 the common row comes
// first and fails, so the language's picture of width 25 is returned and cached. For id 60 no
// other row follows, and a null picture is cached.
TEST_F(PictureStoreTest, UndecodableRowGivesWayToALaterOne)
{
    add(common_, "image", 50, "broken", QByteArray("not a picture"));
    add(language_, "image", 50, "fine", Fixtures::png(25));
    add(common_, "image", 60, "broken too", QByteArray("not a picture either"));
    connect();

    EXPECT_EQ(application_.getImageByID(QStringLiteral("50")).width(), 25);
    EXPECT_EQ(application_.imageCache.value(QStringLiteral("50")).width(), 25);

    EXPECT_TRUE(application_.getImageByID(QStringLiteral("60")).isNull());
    // Presence is checked on its own because a null value could also mean that there is no entry.
    ASSERT_TRUE(application_.imageCache.contains(QStringLiteral("60"))) << "the empty entry stays";
    EXPECT_TRUE(application_.imageCache.value(QStringLiteral("60")).isNull());
}

// `readImage` searches like `getImage` and uses what is cached, but does not add a decoded picture
// to the cache.
TEST_F(PictureStoreTest, ReadingWithoutKeepingFollowsTheSameSearch)
{
    add(common_, "image", 50, "broken", QByteArray("not a picture"));
    add(language_, "image", 50, "fine", Fixtures::png(25));
    add(common_, "image", 60, "broken too", QByteArray("not a picture either"));
    add(language_, "image", 61, "Area", Fixtures::png(6));
    add(common_, "image", 62, "kept", Fixtures::png(7));
    connect();

    // A decoded picture is not kept, also when a row before it did not decode.
    EXPECT_EQ(application_.readImage(QStringLiteral("50")).width(), 25);
    EXPECT_FALSE(application_.imageCache.contains(QStringLiteral("50")));
    EXPECT_EQ(application_.readImage(QStringLiteral("Area")).width(), 6);
    // The key asked for is the id, since a picture found by name would be cached under the id of
    // its row.
    EXPECT_FALSE(application_.imageCache.contains(QStringLiteral("61")));
    // A row that does not decode is remembered as getImage remembers it.
    EXPECT_TRUE(application_.readImage(QStringLiteral("60")).isNull());
    EXPECT_TRUE(application_.imageCache.contains(QStringLiteral("60")));
    // A kept picture is the one given.
    const Picture kept = application_.getImage(QStringLiteral("62"));
    EXPECT_EQ(application_.readImage(QStringLiteral("62")).image().cacheKey(), kept.image().cacheKey());
    EXPECT_TRUE(application_.readImage(QStringLiteral("99")).isNull());
}

// The name settles on one id, here 70 from the language's `image`, before any picture is decoded.
// When that picture fails, the search does not return to the other row of the same name, so width
// 5 is not found.
TEST_F(PictureStoreTest, NameWhoseIdHasNoPictureGivesNothing)
{
    add(language_, "image", 70, "Legend", QByteArray("not a picture"));
    add(common_, "image", 71, "Legend", Fixtures::png(5));
    connect();
    EXPECT_TRUE(application_.getImageByName(QStringLiteral("Legend")).isNull());
}

TEST_F(PictureStoreTest, MissingTableCountsAsNoRow)
{
    const QString bare = dir_.filePath(QStringLiteral("hinh-de.dat"));
    // This file opens normally but has neither picture table. Queries against it must count as
    // finding nothing, so that the search still reaches the common `background`.
    ASSERT_TRUE(Fixtures::createDatabase(bare, {"CREATE TABLE other (x)"}));
    add(common_, "background", 80, "Post", Fixtures::png(8));
    application_.imgDB = Database(common_, Fixtures::Password, false);
    application_.imgDBLocalized = Database(bare, Fixtures::Password, false);
    ASSERT_TRUE(application_.imgDB.connect());
    ASSERT_TRUE(application_.imgDBLocalized.connect());
    EXPECT_EQ(application_.getImage(QStringLiteral("Post")).width(), 8);
}

// The cache key is the id alone, without the language. After the switch, id 90 still gives the old
// width 3; only clearing the cache brings the new width 4, so code that changes the language has
// to do both.
TEST_F(PictureStoreTest, EmptiedCacheReadsTheNewLanguage)
{
    add(language_, "image", 90, "Legend", Fixtures::png(3));
    const QString german = dir_.filePath(QStringLiteral("hinh-de.dat"));
    ASSERT_TRUE(Fixtures::createDatabase(german, {"CREATE TABLE image (id INTEGER, file_name TEXT, image BLOB)"}));
    add(german, "image", 90, "Legende", Fixtures::png(4));
    connect();
    EXPECT_EQ(application_.getImage(QStringLiteral("90")).width(), 3);

    application_.imgDBLocalized = Database(german, Fixtures::Password, false);
    ASSERT_TRUE(application_.imgDBLocalized.connect());
    EXPECT_EQ(application_.getImage(QStringLiteral("90")).width(), 3) << "kept until the cache is emptied";
    application_.imageCache.clear();
    EXPECT_EQ(application_.getImage(QStringLiteral("90")).width(), 4);
}

TEST_F(PictureStoreTest, WithoutDatabasesThereIsNoPicture)
{
    App::instance()->imgDB.close();
    App::instance()->imgDBLocalized.close();
    EXPECT_TRUE(application_.getImage(QStringLiteral("Ant")).isNull());
    EXPECT_TRUE(application_.getImage(QStringLiteral("1")).isNull());
    // A lookup without open databases must not leave an empty entry behind, or id 1 could stay
    // without a picture after they are opened.
    EXPECT_TRUE(application_.imageCache.isEmpty());
}

} // namespace
