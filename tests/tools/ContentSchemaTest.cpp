/*
 * Creates password-protected content databases with ContentSchema, fills them through its insert
 * functions and queries them with the kinds of statement the program uses. Several tests close the
 * database and open it again with reopen(), so that they see what was stored in the file and not
 * the state of one connection. count() turns a query into one number, with -1 standing for
 * failure.
 */
#include "contentgen/ContentSchema.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ContentSchema;

namespace {

const QString Password = QStringLiteral("Test1234");

class ContentSchemaTest : public ::testing::Test
{
protected:
    // EXPECT is used because the fatal ASSERT macros cannot stand in a function that returns a
    // value. On failure the error is reported and the caller goes on with a default Database.
    Database create(const char *name, Kind kind)
    {
        QString error;
        auto db = createDatabase(dir.filePath(QString::fromLatin1(name)), Password, kind, &error);
        EXPECT_TRUE(db.has_value()) << error.toStdString();
        return db ? std::move(*db) : Database();
    }

    Database reopen(const char *name)
    {
        Database db(dir.filePath(QString::fromLatin1(name)), Password);
        EXPECT_TRUE(db.connect()) << db.errorMessage().toStdString();
        return db;
    }

    // Reads the first column of the first row, so it serves single values as well as count(*). The
    // -1 for a failed query or no row keeps a broken statement from passing where 0 is expected.
    static qint64 count(Database &db, const Sql &sql, const QVariantList &params = {})
    {
        auto rs = db.select(sql, params);
        return rs && !rs->eof() ? rs->idxField(0).integerValue() : -1;
    }

    QTemporaryDir dir;
};

TEST_F(ContentSchemaTest, TextTablesHoldEveryColumnTheProgramReads)
{
    Database txt = create("tu.dat", Kind::Text);
    ASSERT_TRUE(insertPoint(txt, {.id = 152, .name = QStringLiteral("Shen Men"), .imageId = 0}));
    ASSERT_TRUE(insertPoint(txt, {.id = 34, .name = QStringLiteral("Point Zero")}));
    // 152 is linked with the default flag and 34 as a secondary point, which the isSecondary query
    // below reads back as 1.
    ASSERT_TRUE(insertProtocol(txt, {.id = 3, .name = QStringLiteral("Insomnia"), .causes = QStringLiteral("<b>x</b>")},
                               {{152}, {34, true}}));
    ASSERT_TRUE(insertChart(txt, {.id = 7, .name = QStringLiteral("Chart"), .pictures = {.antLeft = 900}}, {152}));
    ASSERT_TRUE(insertInteractiveMap(txt, {.id = 1, .name = QStringLiteral("Map"), .description = QStringLiteral("d")},
                                     {152, 34}));
    ASSERT_TRUE(insertImageText(txt, QStringLiteral("Disclaimer"), QStringLiteral("<p>page</p>")));
    txt.close();

    Database db = reopen("tu.dat");
    // The statements of the program, in their own spellings.
    EXPECT_EQ(count(db, "select count(*) from Interactives"), 1);
    // The map was inserted without naming a background, yet 1 has to be stored.
    EXPECT_EQ(count(db, "select ant_background_id from interactives where id = 1"), 1);
    EXPECT_EQ(count(db, "select count(*) from InteractiveInfo where id = '1' and description = 'd'"), 1);
    // 900 only has to come back as written; no picture with that id is created here.
    EXPECT_EQ(count(db, "select ant_left_image_id from ChartInfo where id = '7'"), 900);
    // The join drops links whose point has no row, so 2 proves that both points and both links are
    // stored.
    EXPECT_EQ(count(db, "select count(*) from PointInfo p, protocolToPoint ptp where ptp.protocol_id = '3' "
                        "and ptp.point_id = p.id"),
              2);
    EXPECT_EQ(count(db, "select ptp.isSecondary from PointInfo p, protocolToPoint ptp where ptp.protocol_id = '3' "
                        "and ptp.point_id = p.id and p.id = 34"),
              1);
    EXPECT_EQ(count(db, "select count(*) from PointInfo p, chartToPoint ctp where ctp.chart_id = '7' "
                        "and ctp.point_id = p.id"),
              1);
    EXPECT_EQ(count(db, "select count(*) from PointInfo p, interactivesToPoint ptp where ptp.interactives_id = '1' "
                        "and ptp.point_id = p.id"),
              2);
    EXPECT_EQ(count(db, "SELECT count(*) FROM imageText WHERE name = 'Disclaimer'"), 1);

    auto rs = db.select("SELECT description, causes, treatment, complications FROM ProtocolInfo WHERE id = 3");
    ASSERT_TRUE(rs && !rs->eof());
    EXPECT_EQ(rs->field(QStringLiteral("causes")).stringValue(), QStringLiteral("<b>x</b>"));
    EXPECT_FALSE(rs->field(QStringLiteral("treatment")).isNull()) << "empty texts are stored as empty, not NULL";
}

// A quoted id matches because SQLite applies the column's numeric affinity to the text before
// comparing, so '5' equals 5. Either spelling works only as long as the columns keep a numeric
// type.
TEST_F(ContentSchemaTest, IdsMatchAsNumbersAndAsQuotedText)
{
    Database txt = create("tu.dat", Kind::Text);
    Database loc = create("imgloc.dat", Kind::PointLocations);
    ASSERT_TRUE(insertPoint(txt, {.id = 5, .name = QStringLiteral("Five")}));
    ASSERT_TRUE(insertPointLocation(loc, {.id = 5, .x = 100, .y = 200, .pointType = 4, .posterior = true}));

    struct Case
    {
        Database *db;
        Sql sql;
        QVariantList params;
    };
    const Case cases[] = {
        {&txt, "select count(*) from PointInfo where id = 5", {}},
        {&txt, "select count(*) from PointInfo where id = '5'", {}},
        {&txt, "select count(*) from PointInfo where id = ?", {QStringLiteral("5")}},
        {&loc, "select count(*) from pointLoc where id = '5' and is_posterior = '1'", {}},
        {&loc, "select count(*) from PointLoc where id = ? and is_posterior = 1", {qint64(5)}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(count(*c.db, c.sql, c.params), 1) << c.sql.text();
    // Row 5 is posterior, so this shows that the quoted flag is really compared and not ignored.
    EXPECT_EQ(count(loc, "select count(*) from PointLoc where id = '5' and is_posterior = '0'"), 0);
}

TEST_F(ContentSchemaTest, PixelsAreFoundByExactCoordinates)
{
    Database px = create("pixels.dat", Kind::Pixels);
    std::vector<std::pair<int, int>> area;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 3; ++y)
            area.emplace_back(300 + x, 400 + y); // 15 rows: one batch of eight and seven single rows
    ASSERT_TRUE(insertPixels(px, 81, area));
    // Pixel (302, 401) lies inside the 5 by 3 block starting at (300, 400), so it now belongs to
    // both 81 and 82. The coordinates alone are therefore not a unique key.
    ASSERT_TRUE(insertPixel(px, 82, 302, 401));
    EXPECT_EQ(count(px, "select count(*) from pixels where pointID = 81"), 15);
    auto rs = px.select("SELECT pointID FROM pixels WHERE x_coord = ? AND y_coord = ? ORDER BY pointID", {302, 401});
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->recordCount(), 2);
    EXPECT_EQ(rs->field(QStringLiteral("pointID")).integerValue(), 81);
    EXPECT_EQ(count(px, "select count(*) from sqlite_master where type = 'index' and tbl_name = 'pixels'"), 1);
}

TEST_F(ContentSchemaTest, PicturesRoundTripByIdAndName)
{
    Database pics = create("hinh.dat", Kind::Pictures);
    Picture red(8, 4);
    red.fill(Qt::red);
    ASSERT_TRUE(insertPicture(pics, PictureTable::Background, 1, QStringLiteral("Ant"), red));
    ASSERT_TRUE(insertPicture(pics, PictureTable::Image, 152, QStringLiteral("152"), red));
    // An empty picture is refused although id 153 is free.
    EXPECT_FALSE(insertPicture(pics, PictureTable::Image, 153, QStringLiteral("none"), Picture()));
    EXPECT_FALSE(insertPicture(pics, PictureTable::Image, 152, QStringLiteral("again"), red)) << "ids are keys";
    pics.close();

    Database db = reopen("hinh.dat");
    EXPECT_EQ(count(db, "SELECT id FROM background WHERE file_name = 'Ant'"), 1);
    auto rs = db.select("SELECT image FROM image WHERE id = '152'");
    ASSERT_TRUE(rs && !rs->eof());
    const Picture decoded = Picture::fromData(rs->field(QStringLiteral("image")).blobValue());
    ASSERT_FALSE(decoded.isNull());
    EXPECT_EQ(decoded.width(), 8);
    // An exact match asks for a stored format that keeps colours unchanged.
    EXPECT_EQ(decoded.pixel(3, 2), QColor(Qt::red));
}

TEST_F(ContentSchemaTest, CreatingReplacesAnOldFileAndNeedsThePassword)
{
    {
        // The inner scope destroys this handle before the file is replaced below.
        Database txt = create("tu.dat", Kind::Text);
        ASSERT_TRUE(insertPoint(txt, {.id = 1, .name = QStringLiteral("Old")}));
    }
    Database fresh = create("tu.dat", Kind::Text);
    EXPECT_EQ(count(fresh, "select count(*) from PointInfo"), 0);
    fresh.close();

    // The file exists and was opened with the right password just before, so the password is the
    // one difference.
    Database wrong(dir.filePath(QStringLiteral("tu.dat")), QStringLiteral("Wrong123"));
    EXPECT_FALSE(wrong.connect());
}

TEST_F(ContentSchemaTest, BatchedInsertsCommitTogether)
{
    Database txt = create("tu.dat", Kind::Text);
    // With auto-commit off the 50 inserts are left for the single commit() below; reopening then
    // shows that the rows reached the file.
    txt.setAutoCommit(false);
    for (int i = 1; i <= 50; ++i)
        ASSERT_TRUE(insertPoint(txt, {.id = i, .name = QStringLiteral("P%1").arg(i)}));
    ASSERT_TRUE(txt.commit());
    txt.close();
    Database db = reopen("tu.dat");
    EXPECT_EQ(count(db, "select count(*) from PointInfo"), 50);
}

} // namespace
