/*
 * Loads the item list from the fixture's text, image-location and custom-data databases and checks
 * the headers, order, picture ids and opening views that come out. A test fills
 * application.ListItems through loadAllSections or AddListItems, or takes one section through
 * section(), then picks items with find() or compares the order with names(). Tests about damage
 * change tables or close databases first and load afterwards, because the loader reads the tables
 * at that moment. The expected counts and ids rest on the rows the fixture supplies.
 */
#include "ContentFixture.h"

#include "content/ItemListLoading.h"
#include "contentgen/ContentSchema.h"
#include "i18n/Strings.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

namespace {

class ItemListLoadingTest : public ContentFixture
{
protected:
    // The loader takes the title as shown, not the key, so POINTS is first translated to Points.
    // The section comes back as a list of its own, and application.ListItems stays as it was.
    ListItemList section(const char *key)
    {
        return ItemListLoading::loadSection(Strings::translate(QString::fromLatin1(key)),
                                            {application.txtDB, application.imgLocDB, application.customDataDB});
    }

    // Adds the two leading blanks that item names carry, so headers are never found. The custom
    // flag is needed because a library item and a custom one can share a name, as Shen Men does.
    // Null comes back when nothing matches.
    static ListItemPtr find(const ListItemList &items, const QString &name, bool custom = false)
    {
        for (const ListItemPtr &item : items) {
            if (item->Name == QStringLiteral("  ") + name && item->isCustom == custom)
                return item;
        }
        return nullptr;
    }

    static QStringList names(const ListItemList &items)
    {
        QStringList out;
        for (const ListItemPtr &item : items)
            out << item->Name;
        return out;
    }
};

// Collects the lines written to the log while it lives.
class LogCapture
{
public:
    // The sink writes into lines, which is declared before previous_ and so is already built when
    // the sink goes in. The sink also holds this, so the object has to stay where it was made.
    LogCapture() : previous_(Log::setSink([this](const QString &line) { lines << line; })) {}
    // Puts the earlier sink back before lines is destroyed; a later log line would otherwise go to
    // a list that no longer exists.
    ~LogCapture() { Log::setSink(previous_); }
    QStringList lines;

private:
    Log::Sink previous_;
};

TEST_F(ItemListLoadingTest, FiveSectionsInListOrderEachOpenedByItsHeader)
{
    ItemListLoading::loadAllSections();
    const ListItemList &items = application.ListItems;
    QStringList headers;
    for (const ListItemPtr &item : items) {
        if (item->ItemType == ListItem::HeaderType) {
            headers << item->Name;
            EXPECT_TRUE(item->IsBold);
            EXPECT_EQ(item->ID, 0);
            EXPECT_EQ(item->CurrPicture, -1);
            EXPECT_EQ(item->PictureIDs.values(), (std::array<qint64, 4>{0, 0, 0, 0}));
            EXPECT_FALSE(item->Name.startsWith(QStringLiteral("  ")));
        } else {
            EXPECT_FALSE(item->IsBold);
            EXPECT_TRUE(item->Name.startsWith(QStringLiteral("  "))) << item->Name.toStdString();
        }
    }
    EXPECT_EQ(headers, (QStringList{"Information", "Interactive Maps", "Charts", "Protocols", "Points"}));
    ASSERT_FALSE(items.empty());
    EXPECT_TRUE(items[0]->isInformationPage());
    EXPECT_EQ(items[1]->Name, QStringLiteral("Interactive Maps")) << "the information section is its header alone";
    // 5 headers, 2 maps, 2 charts, 4 protocols and 8 points make 21, custom items included.
    EXPECT_EQ(items.size(), size_t(5 + 2 + 2 + 4 + 8));

    // A reload starts from an empty list.
    ItemListLoading::loadAllSections();
    EXPECT_EQ(application.ListItems.size(), size_t(5 + 2 + 2 + 4 + 8));
}

TEST_F(ItemListLoadingTest, AddingASectionTwiceListsItTwice)
{
    // Takes the translated title and appends without clearing the list, whereas loadAllSections
    // starts over.
    ItemListLoading::AddListItems(QStringLiteral("Charts"));
    ItemListLoading::AddListItems(QStringLiteral("Charts"));
    EXPECT_EQ(names(application.ListItems), (QStringList{"Charts", "  Allergy Chart", "  Zones Chart", "Charts",
                                                         "  Allergy Chart", "  Zones Chart"}));
}

TEST_F(ItemListLoadingTest, PointViewsFollowTheirSurface)
{
    struct Case
    {
        const char *name;
        bool custom;
        std::array<qint64, 4> ids;
        qint64 view;
    };
    // The surface decides which pair of slots gets the picture: an anterior point fills the first
    // two and opens in view 1, a posterior one fills the last two and opens in view 3. An image_id
    // of 0 becomes picture 1, while 17 is kept. Without a usable surface the slots stay 0 and the
    // view is -1.
    const Case cases[] = {
        {"Shen Men", false, {1, 1, 0, 0}, 1},               // anterior, image_id 0
        {"Cortex", false, {17, 17, 0, 0}, 1},               // anterior, image_id 17
        {"Upper Back (Posterior)", false, {0, 0, 1, 1}, 3}, // posterior
        {"Lonely Point", false, {0, 0, 0, 0}, -1},          // no location row
        {"Odd Surface", false, {0, 0, 0, 0}, -1},           // is_posterior 2
        {"My Allergy", true, {1, 1, 0, 0}, 1},              // custom, "0"
        {"Shen Men", true, {0, 0, 1, 1}, 3},                // custom, "1"
    };
    const ListItemList points = section("POINTS");
    for (const Case &c : cases) {
        const ListItemPtr item = find(points, QString::fromLatin1(c.name), c.custom);
        ASSERT_TRUE(item) << c.name;
        EXPECT_EQ(item->PictureIDs.values(), c.ids) << c.name;
        EXPECT_EQ(item->CurrPicture, c.view) << c.name;
        EXPECT_EQ(item->ItemType, QStringLiteral("Points"));
    }
    // The id is that of the point itself, 34 for Cortex, and not its picture 17.
    EXPECT_EQ(find(points, QStringLiteral("Cortex"))->ID, 34);
    EXPECT_EQ(find(points, QStringLiteral("My Allergy"), true)->ID, 12);
}

TEST_F(ItemListLoadingTest, CustomPointNamedLikeALibraryPointFollowsIt)
{
    const ListItemList points = section("POINTS");
    EXPECT_EQ(names(points), (QStringList{"Points", "  Allergy", "  Cortex", "  Lonely Point", "  My Allergy",
                                          "  Odd Surface", "  Shen Men", "  Shen Men", "  Upper Back (Posterior)"}));
    EXPECT_FALSE(points[6]->isCustom);
    EXPECT_TRUE(points[7]->isCustom) << "the custom point comes right after the library point of its name";
}

TEST_F(ItemListLoadingTest, MapsChartsAndProtocolsGetTheirViews)
{
    const ListItemList maps = section("INTERACTIVE");
    EXPECT_EQ(find(maps, QStringLiteral("Anterior Map"))->PictureIDs.values(), (std::array<qint64, 4>{1, 1, 0, 0}));
    EXPECT_EQ(find(maps, QStringLiteral("Anterior Map"))->CurrPicture, 1);
    // A posterior map gets picture 2 and opens in view 2, where a posterior point opens in view 3.
    EXPECT_EQ(find(maps, QStringLiteral("Posterior Map"))->PictureIDs.values(), (std::array<qint64, 4>{0, 0, 2, 2}));
    EXPECT_EQ(find(maps, QStringLiteral("Posterior Map"))->CurrPicture, 2);

    // Every chart of a table with all four picture columns opens in view 1,
    // even one whose anterior-right picture is 0.
    const ListItemList charts = section("CHARTS");
    const ListItemPtr zones = find(charts, QStringLiteral("Zones Chart"));
    EXPECT_EQ(zones->PictureIDs.values(), (std::array<qint64, 4>{101, 0, 0, 0}));
    EXPECT_EQ(zones->CurrPicture, 1);
    EXPECT_EQ(zones->ID, 6);

    const ListItemList protocols = section("PROTOCOLS");
    EXPECT_EQ(names(protocols),
              (QStringList{"Protocols", "  Allergy Protocol", "  Custom Mix", "  Empty Protocol", "  Insomnia"}));
    EXPECT_TRUE(find(protocols, QStringLiteral("Custom Mix"), true));
    EXPECT_EQ(find(protocols, QStringLiteral("Insomnia"))->CurrPicture, 1);
}

TEST_F(ItemListLoadingTest, MapWithAnyOtherBackgroundIsPosterior)
{
    // The background id alone decides the side: with 0 the map turns posterior, although its name
    // still says Anterior.
    ASSERT_TRUE(application.txtDB.execute("UPDATE interactives SET ant_background_id = 0 WHERE id = 1"));
    const ListItemPtr map = find(section("INTERACTIVE"), QStringLiteral("Anterior Map"));
    EXPECT_EQ(map->PictureIDs.values(), (std::array<qint64, 4>{0, 0, 2, 2}));
    EXPECT_EQ(map->CurrPicture, 2);
}

TEST_F(ItemListLoadingTest, TablesWithFewerPictureColumnsOpenInTheFirstViewTheyHave)
{
    Database &txt = application.txtDB;
    // Charts and protocols load even without some or all of their picture columns, with 0 in the
    // slots that have none. A map table without ant_background_id, by contrast, loses its whole
    // section.
    ASSERT_TRUE(txt.execute("DROP TABLE chartInfo"));
    ASSERT_TRUE(txt.execute("CREATE TABLE chartInfo (id INTEGER PRIMARY KEY, name TEXT, description TEXT, "
                            "post_left_image_id INTEGER, post_right_image_id INTEGER)"));
    ASSERT_TRUE(txt.execute("INSERT INTO chartInfo VALUES (9, 'Back Chart', '', 0, 44)"));
    ASSERT_TRUE(txt.execute("DROP TABLE ProtocolInfo"));
    ASSERT_TRUE(txt.execute("CREATE TABLE ProtocolInfo (id INTEGER PRIMARY KEY, name TEXT)"));
    ASSERT_TRUE(txt.execute("INSERT INTO ProtocolInfo VALUES (3, 'Bare')"));

    const ListItemPtr chart = find(section("CHARTS"), QStringLiteral("Back Chart"));
    EXPECT_EQ(chart->PictureIDs.values(), (std::array<qint64, 4>{0, 0, 0, 44}));
    // The view follows the columns that exist, not the pictures in them: post_left_image_id holds
    // 0, yet the chart opens in view 2 while its one picture, 44, sits in the last slot.
    EXPECT_EQ(chart->CurrPicture, 2);
    const ListItemPtr protocol = find(section("PROTOCOLS"), QStringLiteral("Bare"));
    EXPECT_EQ(protocol->PictureIDs.values(), (std::array<qint64, 4>{0, 0, 0, 0}));
    EXPECT_EQ(protocol->CurrPicture, -1);
}

TEST_F(ItemListLoadingTest, CustomProtocolSurfacesFromTheirStoredColumns)
{
    struct Case
    {
        const char *name;
        QVariant ant;
        QVariant post;
        std::array<qint64, 4> ids;
        qint64 view;
    };
    // The two columns follow different rules. The anterior one counts when it is neither empty nor
    // null, even if it is 0; the posterior one has to be above 0. When both count, the four slots
    // are 1 and the anterior view 1 wins. Numbers stored as text count like numbers.
    const Case cases[] = {
        {"P neither", QString(""), QString(""), {0, 0, 0, 0}, -1},
        {"P null", QVariant(), QVariant(), {0, 0, 0, 0}, -1},
        {"P zero", 0, 0, {1, 1, 0, 0}, 1}, // 0 is not empty: anterior; not above 0: no posterior
        {"P ant 1", 1, QString(""), {1, 1, 0, 0}, 1},
        {"P post 2", QString(""), 2, {0, 0, 1, 1}, 3},
        {"P post 1", QString(""), 1, {0, 0, 1, 1}, 3},
        {"P both", 1, 2, {1, 1, 1, 1}, 1},
        {"P both as text", QString("1"), QString("2"), {1, 1, 1, 1}, 1},
    };
    qint64 id = 100;
    for (const Case &c : cases)
        ASSERT_TRUE(UserTables::insertCustomProtocol(application.customDataDB, id++, QString::fromLatin1(c.name),
                                                     QString(), QString(), c.ant, c.post));
    const ListItemList protocols = section("PROTOCOLS");
    for (const Case &c : cases) {
        const ListItemPtr item = find(protocols, QString::fromLatin1(c.name), true);
        ASSERT_TRUE(item) << c.name;
        EXPECT_EQ(item->PictureIDs.values(), c.ids) << c.name;
        EXPECT_EQ(item->CurrPicture, c.view) << c.name;
    }
}

TEST_F(ItemListLoadingTest, CustomItemsStayInTheirOwnSections)
{
    ItemListLoading::loadAllSections();
    for (const ListItemPtr &item : application.ListItems) {
        if (!item->isCustom)
            continue;
        // ItemType holds the title of the section. Custom Mix is the only custom protocol expected
        // here, so a custom item of another name must be a point.
        const QString expected =
            item->Name == QStringLiteral("  Custom Mix") ? QStringLiteral("Protocols") : QStringLiteral("Points");
        EXPECT_EQ(item->ItemType, expected) << item->Name.toStdString();
    }
}

TEST_F(ItemListLoadingTest, SectionTitlesFollowTheLanguage)
{
    // The language has to be set before the load, which writes the titles into the items, both as
    // header names and as the ItemType of the entries below them.
    application.currLang = QStringLiteral("Deutsch");
    ItemListLoading::loadAllSections();
    QStringList headers;
    for (const ListItemPtr &item : application.ListItems) {
        if (item->ItemType == ListItem::HeaderType) {
            headers << item->Name;
        } else if (item->ID == 152) {
            EXPECT_EQ(item->ItemType, QStringLiteral("Punkte"));
        }
    }
    EXPECT_EQ(headers, (QStringList{"Information", "Interaktive Karten", "Tafeln", "Protokolle", "Punkte"}));
}

TEST_F(ItemListLoadingTest, MissingTablesAndColumnsAreLoggedAndTheOtherSectionsLoad)
{
    ASSERT_TRUE(application.txtDB.execute("DROP TABLE chartInfo"));
    ASSERT_TRUE(application.txtDB.execute("DROP TABLE interactives"));
    ASSERT_TRUE(
        application.txtDB.execute("CREATE TABLE interactives (id INTEGER PRIMARY KEY, name TEXT, surface INTEGER)"));
    ASSERT_TRUE(application.txtDB.execute("INSERT INTO interactives VALUES (1, 'Map', 1)"));
    ASSERT_TRUE(application.customDataDB.execute("DROP TABLE PointInfoCustom"));
    ASSERT_TRUE(application.customDataDB.execute("CREATE TABLE PointInfoCustom (id integer PRIMARY KEY, name text)"));
    ASSERT_TRUE(application.customDataDB.execute("INSERT INTO PointInfoCustom VALUES (12, 'My Allergy')"));
    // Starts after the SQL above, so the lines it gathers come from the loads and not from
    // preparing the tables.
    LogCapture log;
    ItemListLoading::loadAllSections();

    EXPECT_EQ(names(section("INTERACTIVE")), QStringList{"Interactive Maps"});
    EXPECT_EQ(names(section("CHARTS")), QStringList{"Charts"});
    const ListItemList points = section("POINTS");
    EXPECT_EQ(points.size(), 7u) << "the library points load without the custom ones";
    EXPECT_FALSE(find(points, QStringLiteral("My Allergy"), true));
    EXPECT_TRUE(find(points, QStringLiteral("Shen Men")));

    // Information, maps and charts keep just their headers, protocols have a header and 4 items,
    // points a header and the 6 library points: 15 in all.
    EXPECT_EQ(application.ListItems.size(), size_t(1 + 1 + 1 + 5 + 7)) << "every section after the damaged one loads";
    const QString all = log.lines.join(QChar(u'\n'));
    // The comparison minds letter case, so the log has to say ChartInfo, though the table was
    // dropped as chartInfo.
    EXPECT_TRUE(all.contains(QStringLiteral("ChartInfo"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("ant_background_id"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("is_posterior"))) << all.toStdString();
}

// What could not be read is named by its file, once however many of its
// tables failed, in the order the sections met them; a whole file names none.
TEST_F(ItemListLoadingTest, UnreadableTablesNameTheirFilesOnceInTheOrderMet)
{
    EXPECT_EQ(ItemListLoading::loadAllSections(), QStringList());

    ASSERT_TRUE(application.customDataDB.execute("DROP TABLE PointInfoCustom"));
    ASSERT_TRUE(application.customDataDB.execute("CREATE TABLE PointInfoCustom (id integer PRIMARY KEY, name text)"));
    ASSERT_TRUE(application.imgLocDB.execute("DROP TABLE PointLoc"));
    ASSERT_TRUE(application.txtDB.execute("DROP TABLE chartInfo"));
    ASSERT_TRUE(application.txtDB.execute("DROP TABLE ProtocolInfo"));
    const QStringList unreadable = ItemListLoading::loadAllSections();
    // Charts and protocols both fail in txtDB, which is named once and first; the points section
    // then meets the location file and the custom one. The tables were damaged in the opposite
    // order, so the result can only follow the sections.
    EXPECT_EQ(unreadable, (QStringList{application.txtDB.databaseFile(), application.imgLocDB.databaseFile(),
                                       application.customDataDB.databaseFile()}));
    EXPECT_FALSE(application.ListItems.empty()) << "the list loads what it can all the same";

    // The loader adds to the caller's list and does not replace it, so one list can be carried
    // from section to section. txtDB stays out because the points table in it is whole.
    QStringList one;
    ItemListLoading::loadSection(Strings::translate(QStringLiteral("POINTS")),
                                 {application.txtDB, application.imgLocDB, application.customDataDB}, &one);
    ItemListLoading::loadSection(Strings::translate(QStringLiteral("POINTS")),
                                 {application.txtDB, application.imgLocDB, application.customDataDB}, &one);
    EXPECT_EQ(one, (QStringList{application.imgLocDB.databaseFile(), application.customDataDB.databaseFile()}))
        << "a file already named is not added again";
}

TEST_F(ItemListLoadingTest, MissingLocationTableLeavesPointsWithoutViews)
{
    // A missing table acts like a missing row: the point still loads, just as Lonely Point does
    // without a location.
    ASSERT_TRUE(application.imgLocDB.execute("DROP TABLE PointLoc"));
    const ListItemPtr point = find(section("POINTS"), QStringLiteral("Shen Men"));
    ASSERT_TRUE(point);
    EXPECT_EQ(point->PictureIDs.values(), (std::array<qint64, 4>{0, 0, 0, 0}));
    EXPECT_EQ(point->CurrPicture, -1);
}

TEST_F(ItemListLoadingTest, DatabasesThatAreNotOpenGiveHeadersOnly)
{
    // imgLocDB stays open, but it only gives places to points from the other two databases, so it
    // yields no items alone.
    application.txtDB.close();
    application.customDataDB.close();
    EXPECT_EQ(ItemListLoading::loadAllSections(), QStringList()) << "a file never opened is no damaged file";
    EXPECT_EQ(names(application.ListItems),
              (QStringList{"Information", "Interactive Maps", "Charts", "Protocols", "Points"}));
}

} // namespace
