/*
 * Opens the generated databases and checks that their tables, ids, links and texts are what the
 * program relies on. Each test starts from the fixture's check for tu.dat, opens the files it
 * needs and reads them with selects only, so the tests can run in any order. The English file
 * tu.dat is the reference: size, markup and special ids are checked there, and a separate test
 * holds the other languages to the same id sets. Points tie the files together, since PointInfo.id
 * in a text file and PointLoc.id in imgloc.dat must be the same numbers.
 */
#include "GeneratedContent.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace GeneratedContent;

namespace {

// A fatal failure in SetUp makes GoogleTest skip the test body, so a missing content set gives one
// clear message per test instead of a row of failed selects.
class GeneratedDatabasesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // tu.dat stands for the whole set here; open() fails the test when one of the other files
        // does not open.
        if (!QFile::exists(folder() + QStringLiteral("/tu.dat")))
            GTEST_FAIL() << "the build did not generate the content set in " << folder().toStdString();
    }
};

TEST_F(GeneratedDatabasesTest, SettingsHoldThePasswordAndLeaveTheOnlineSettingsEmpty)
{
    const QString pw = password();
    // This pattern fixes length and alphabet, and the next two demand a digit and a letter:
    // abcdefgh passes here but fails the digit check, 12345678 fails the letter check.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z0-9]{8}$")).match(pw).hasMatch()) << pw.toStdString();
    EXPECT_TRUE(pw.contains(QRegularExpression(QStringLiteral("[0-9]"))));
    EXPECT_TRUE(pw.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))));
    QFile ini(folder() + QStringLiteral("/settings.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(ini.readAll());
    // The key must be present with nothing but white space up to a line end or the end of the
    // text. \s* also takes the carriage return of a Windows line end; any visible character after
    // the equals sign makes the match fail.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("webServiceHost=\\s*(\\n|$)"))));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("installationID=\\s*(\\n|$)"))));

    // Wrong123 has the shape of a real password, eight letters and digits, so connect() has to
    // refuse it for its value and not for its form.
    Database wrong(folder() + QStringLiteral("/tu.dat"), QStringLiteral("Wrong123"));
    EXPECT_FALSE(wrong.connect()) << "the files are encrypted";
}

TEST_F(GeneratedDatabasesTest, EveryFileHoldsItsTablesWithIntegerIdsAndLinks)
{
    // Columns in integerColumns must be declared INTEGER; those in otherColumns only have to
    // exist, whatever their declared type.
    struct Table
    {
        const char *name;
        QStringList integerColumns;
        QStringList otherColumns;
    };
    const std::vector<Table> textTables = {
        {"imageText", {}, {"name", "text"}},
        {"interactives", {"id", "ant_background_id"}, {"name", "description"}},
        {"InteractiveInfo", {"id"}, {"description"}},
        {"interactivesToPoint", {"interactives_id", "point_id"}, {}},
        {"chartInfo",
         {"id", "ant_left_image_id", "ant_right_image_id", "post_left_image_id", "post_right_image_id"},
         {"name", "description"}},
        {"ChartToPoint", {"chart_id", "point_id"}, {}},
        {"ProtocolInfo",
         {"id", "ant_left_image_id", "ant_right_image_id", "post_left_image_id", "post_right_image_id"},
         {"name", "description", "causes", "treatment", "complications"}},
        {"ProtocolToPoint", {"protocol_id", "point_id", "isSecondary"}, {}},
        {"PointInfo", {"id", "image_id"}, {"name", "description", "tcm", "aka", "emotions"}},
    };
    // Files without a language of their own. The text files and the localized picture files are
    // checked in separate loops below, against one table list for all languages.
    const std::vector<std::pair<QString, std::vector<Table>>> files = {
        {QStringLiteral("imgloc.dat"), {{"PointLoc", {"id", "x_coord", "y_coord", "point_type", "is_posterior"}, {}}}},
        {QStringLiteral("pixels.dat"), {{"pixels", {"pointID", "x_coord", "y_coord"}, {}}}},
        {QStringLiteral("hinh.dat"),
         {{"image", {"id"}, {"file_name", "image"}}, {"background", {"id"}, {"file_name", "image"}}}},
    };
    // ASSERT returns from this lambda only, so a missing table skips its own column checks and the
    // test goes on with the next table. A missing integer column needs no check of its own:
    // cols.value() then gives an empty string, which is not INTEGER.
    auto check = [](Database &db, const QString &file, const Table &t) {
        const QHash<QString, QString> cols = columns(db, QString::fromLatin1(t.name));
        ASSERT_FALSE(cols.isEmpty()) << file.toStdString() << " lacks " << t.name;
        for (const QString &c : t.integerColumns)
            EXPECT_EQ(cols.value(c), QStringLiteral("INTEGER"))
                << file.toStdString() << " " << t.name << "." << c.toStdString();
        for (const QString &c : t.otherColumns)
            EXPECT_TRUE(cols.contains(c)) << file.toStdString() << " " << t.name << "." << c.toStdString();
    };
    for (const auto &[file, tables] : files) {
        Database db = open(file);
        for (const Table &t : tables)
            check(db, file, t);
    }
    // The index count of 6 means two for each of the three link tables. It counts the indexes
    // without looking at their columns, and SQLite lists the automatic index of a UNIQUE
    // constraint in sqlite_master too, so adding such a constraint to a link table changes the
    // number.
    for (const QString &file : textFiles()) {
        Database db = open(file);
        for (const Table &t : textTables)
            check(db, file, t);
        // The link tables are searched by their first column and by point_id.
        EXPECT_EQ(single(db, "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name IN "
                             "('ChartToPoint', 'ProtocolToPoint', 'interactivesToPoint')"),
                  6)
            << file.toStdString();
    }
    for (const QString &file : pictureFiles()) {
        Database db = open(file);
        check(db, file, {"image", {"id"}, {"file_name", "image"}});
        check(db, file, {"background", {"id"}, {"file_name", "image"}});
    }
    // Pixels are looked up by (x_coord, y_coord).
    Database pixels = open(QStringLiteral("pixels.dat"));
    QStringList indexed;
    auto indexes = pixels.select("PRAGMA index_list(pixels)");
    for (; indexes && !indexes->eof(); indexes->moveNext()) {
        const std::string name = indexes->field(QStringLiteral("name")).stringValue().toStdString();
        auto cols = pixels.select(Sql::trusted("PRAGMA index_info(" + name + ")"));
        QStringList names;
        for (; cols && !cols->eof(); cols->moveNext())
            names << cols->field(QStringLiteral("name")).stringValue();
        indexed << names.join(QLatin1Char(','));
    }
    // Whole entries are compared, so order and number of columns count: an index on
    // y_coord,x_coord or one with a third column does not satisfy this.
    EXPECT_TRUE(indexed.contains(QStringLiteral("x_coord,y_coord"))) << indexed.join(QLatin1Char(' ')).toStdString();
}

TEST_F(GeneratedDatabasesTest, TheLibraryIsLargeEnoughAndCoversEveryKindOfItem)
{
    Database txt = open(QStringLiteral("tu.dat"));
    Database loc = open(QStringLiteral("imgloc.dat"));
    EXPECT_GE(single(txt, "SELECT count(*) FROM PointInfo"), 120);
    EXPECT_GT(single(loc, "SELECT count(*) FROM PointLoc WHERE is_posterior = 0"), 20);
    EXPECT_GT(single(loc, "SELECT count(*) FROM PointLoc WHERE is_posterior = 1"), 20);
    // The set must match exactly: a missing type fails, and so does a fifth one.
    EXPECT_EQ(integerSet(loc, "SELECT DISTINCT point_type FROM PointLoc"), (std::set<qint64>{1, 2, 3, 4}));

    EXPECT_GE(single(txt, "SELECT count(*) FROM ProtocolInfo"), 30);
    EXPECT_GT(single(txt, "SELECT count(DISTINCT protocol_id) FROM ProtocolToPoint WHERE isSecondary = 1"), 3);
    // The inner select gives one link count per protocol and max(n) takes the largest, so a single
    // protocol with more than 20 points is enough.
    EXPECT_GT(single(txt, "SELECT max(n) FROM (SELECT count(*) AS n FROM ProtocolToPoint GROUP BY protocol_id)"), 20);

    EXPECT_GE(single(txt, "SELECT count(*) FROM chartInfo"), 8);
    EXPECT_GE(single(txt, "SELECT count(*) FROM chartInfo WHERE description = ''"), 1);
    // A chart shown as its own picture names a picture of the language's picture file.
    Database localized = open(QStringLiteral("hinh-en.dat"));
    // One match is enough, and || stops querying the picture file once it is found. Only the left
    // anterior view is looked at.
    bool ownPicture = false;
    for (qint64 id : integers(txt, "SELECT ant_left_image_id FROM chartInfo"))
        ownPicture = ownPicture || single(localized, "SELECT count(*) FROM image WHERE id = ?", {id}) == 1;
    EXPECT_TRUE(ownPicture);
    // A chart of the posterior surface only: posterior views, and every point on the back.
    bool posteriorOnly = false;
    // The select picks charts whose two anterior views are 0 and whose left posterior view is set;
    // the points of each are then looked up in imgloc.dat, because the text file does not say
    // which side a point is on.
    for (qint64 chart : integers(txt, "SELECT id FROM chartInfo WHERE ant_left_image_id = 0 AND "
                                      "ant_right_image_id = 0 AND post_left_image_id <> 0")) {
        // A single point with is_posterior = 0 turns this false for the chart, and at least one
        // chart must keep it true.
        bool allBack = true;
        for (qint64 p : integers(txt, "SELECT point_id FROM ChartToPoint WHERE chart_id = ?", {chart}))
            allBack = allBack && single(loc, "SELECT is_posterior FROM PointLoc WHERE id = ?", {p}) == 1;
        posteriorOnly = posteriorOnly || allBack;
    }
    EXPECT_TRUE(posteriorOnly);

    // Maps 1 and 2 are the anterior and the posterior ear of the editors.
    for (const auto &[map, surface] : {std::pair{1, 0}, std::pair{2, 1}}) {
        // Both sides are yes-or-no values that must agree: map 1 has surface 0, so its background
        // id must be 1; map 2 has surface 1, so any id but 1 passes.
        EXPECT_EQ(single(txt, "SELECT ant_background_id FROM interactives WHERE id = ?", {map}) == 1, surface == 0);
        const std::vector<qint64> pts = integers(txt,
                                                 "SELECT point_id FROM interactivesToPoint WHERE "
                                                 "interactives_id = ?",
                                                 {map});
        EXPECT_GT(pts.size(), 20u) << "map " << map;
        // The surface number doubles as the expected is_posterior value, so one point of the wrong
        // side on a map is reported by its id.
        for (qint64 p : pts)
            EXPECT_EQ(single(loc, "SELECT is_posterior FROM PointLoc WHERE id = ?", {p}), surface) << p;
    }
}

TEST_F(GeneratedDatabasesTest, EveryLinkPointsAtAnExistingRow)
{
    Database loc = open(QStringLiteral("imgloc.dat"));
    const std::set<qint64> located = integerSet(loc, "SELECT id FROM PointLoc");
    // The set drops repeated ids while count(*) does not, so the two agree only when no id occurs
    // twice.
    EXPECT_EQ(single(loc, "SELECT count(*) FROM PointLoc"), qint64(located.size())) << "one location per point";
    for (const QString &file : textFiles()) {
        SCOPED_TRACE(file.toStdString());
        Database txt = open(file);
        const std::set<qint64> points = integerSet(txt, "SELECT id FROM PointInfo");
        // Equality works in both directions: a point without a location fails, and so does a
        // location without a point.
        EXPECT_EQ(points, located);
        // One entry per link table: the owner ids used in the links, the ids the owner table
        // really has, and the point ids used in the links.
        struct Link
        {
            Sql linkSql;
            Sql ownerSql;
            Sql pointSql;
        };
        const Link links[] = {
            {"SELECT DISTINCT chart_id FROM ChartToPoint", "SELECT id FROM chartInfo",
             "SELECT DISTINCT point_id FROM ChartToPoint"},
            {"SELECT DISTINCT protocol_id FROM ProtocolToPoint", "SELECT id FROM ProtocolInfo",
             "SELECT DISTINCT point_id FROM ProtocolToPoint"},
            {"SELECT DISTINCT interactives_id FROM interactivesToPoint", "SELECT id FROM interactives",
             "SELECT DISTINCT point_id FROM interactivesToPoint"},
        };
        // Only links without a target are reported. An owner that no link names, such as a chart
        // without points, passes here.
        for (const Link &l : links) {
            const std::set<qint64> owners = integerSet(txt, l.ownerSql);
            for (qint64 id : integers(txt, l.linkSql))
                EXPECT_TRUE(owners.count(id)) << l.linkSql.text() << " " << id;
            for (qint64 id : integers(txt, l.pointSql))
                EXPECT_TRUE(points.count(id)) << l.pointSql.text() << " " << id;
        }
        // Rows of the two tables belong together by equal id, so neither may have an id the other
        // lacks.
        EXPECT_EQ(integerSet(txt, "SELECT id FROM InteractiveInfo"), integerSet(txt, "SELECT id FROM interactives"));
        EXPECT_EQ(single(txt, "SELECT count(*) FROM imageText WHERE name = 'Disclaimer'"), 1);
        // Ids compare equal as numbers and as quoted text.
        EXPECT_EQ(single(txt, "SELECT count(*) FROM PointInfo WHERE id = '152'"), 1);
        // The pair rests on the INTEGER declaration of id: SQLite then turns '152' into a number
        // before comparing. In a column without a declared type the stored number would not equal
        // the quoted text, and only this second select would find the row.
        EXPECT_EQ(single(txt, "SELECT count(*) FROM PointInfo WHERE id = 152"), 1);
    }
}

TEST_F(GeneratedDatabasesTest, AllFiveLanguagesShareTheIdsAndTranslateTheTexts)
{
    Database english = open(QStringLiteral("tu.dat"));
    const Sql sets[] = {"SELECT id FROM PointInfo", "SELECT id FROM ProtocolInfo", "SELECT id FROM chartInfo",
                        "SELECT id FROM interactives"};
    // Starts at 1 because entry 0 is tu.dat, the English file the others are compared with.
    for (int l = 1; l < textFiles().size(); ++l) {
        SCOPED_TRACE(textFiles().at(l).toStdString());
        Database other = open(textFiles().at(l));
        for (const Sql &sql : sets)
            EXPECT_EQ(integerSet(other, sql), integerSet(english, sql)) << sql.text();
        // Names and texts are translated: most differ from English.
        int same = 0, total = 0;
        auto rs = other.select("SELECT id, name, description FROM PointInfo");
        for (; rs && !rs->eof(); rs->moveNext(), ++total) {
            // The English row is fetched by id and not by position, so the order of rows in the
            // two files does not matter.
            auto en = english.select("SELECT name, description FROM PointInfo WHERE id = ?",
                                     {rs->field(QStringLiteral("id")).integerValue()});
            ASSERT_TRUE(en && !en->eof());
            // Descriptions must differ for each point, while equal names are only counted, since
            // some names are the same word in two languages.
            EXPECT_NE(rs->field(QStringLiteral("description")).stringValue(),
                      en->field(QStringLiteral("description")).stringValue());
            same += rs->field(QStringLiteral("name")).stringValue() == en->field(QStringLiteral("name")).stringValue();
        }
        // Fewer than a quarter of the names may be equal: with 120 points 29 pass (116 < 120) and
        // 30 do not. If the select fails, total stays 0 and 0 < 0 is false, so that is reported
        // too.
        EXPECT_LT(same * 4, total) << same << " of " << total << " point names equal the English ones";
    }
}

TEST_F(GeneratedDatabasesTest, TextsAreHtmlFragmentsLikeRealContent)
{
    Database txt = open(QStringLiteral("tu.dat"));
    // True when at least one row matches. LIKE ignores the case of ASCII letters in SQLite by
    // default, so <b> and <B> both count.
    auto has = [&](const Sql &sql) { return single(txt, sql) > 0; };
    EXPECT_TRUE(has("SELECT count(*) FROM PointInfo WHERE description LIKE '%<b>%' AND description LIKE '%<br>%'"));
    EXPECT_TRUE(has("SELECT count(*) FROM PointInfo WHERE description LIKE '%<OL><LI>%'"));
    // Without a leading or trailing % the whole text has to be one list, opening with <OL><LI> and
    // closing with </LI></OL>; the check before accepts a list anywhere in the text.
    EXPECT_TRUE(has("SELECT count(*) FROM ProtocolInfo WHERE treatment LIKE '<OL><LI>%</LI></OL>'"));
    EXPECT_EQ(single(txt, "SELECT count(*) FROM ProtocolInfo WHERE description = '' OR causes = '' OR "
                          "treatment = '' OR complications = ''"),
              0);
    EXPECT_EQ(single(txt, "SELECT count(*) FROM PointInfo WHERE name = '' OR description = ''"), 0);
}

TEST_F(GeneratedDatabasesTest, IdsTheLabelLayoutTreatsSpeciallyArePresent)
{
    // Reading the English file is enough for the points and protocols, because the language test
    // demands equal id sets in the other files.
    Database txt = open(QStringLiteral("tu.dat"));
    const std::set<qint64> points = integerSet(txt, "SELECT id FROM PointInfo");
    const std::set<qint64> protocols = integerSet(txt, "SELECT id FROM ProtocolInfo");
    // Labels written in capitals.
    for (qint64 id : {8, 67, 152, 153, 156, 198, 223, 242, 249, 276})
        EXPECT_TRUE(points.count(id)) << "point " << id;
    // Points and protocols of the per-protocol label moves.
    for (qint64 id : {223, 81,  125, 123, 253, 32,  85,  247, 204, 287, 72,  147, 249, 121, 156, 300, 34,  235, 31,
                      273, 137, 35,  30,  142, 143, 177, 95,  278, 198, 245, 102, 67,  234, 106, 254, 255, 275, 192})
        EXPECT_TRUE(points.count(id)) << "point " << id;
    for (qint64 id : {139, 73,  86,  87,  158, 88, 5,  172, 22, 119, 36,  21,  84,  148,
                      3,   100, 136, 140, 156, 46, 50, 52,  70, 96,  105, 118, 145, 153})
        EXPECT_TRUE(protocols.count(id)) << "protocol " << id;
    // The moves act only when the protocol holds the point: a few of them, checked.
    const std::pair<qint64, qint64> held[] = {{136, 35}, {136, 142}, {140, 31},  {140, 177}, {140, 95},
                                              {50, 34},  {50, 198},  {153, 204}, {153, 192}, {145, 254}};
    // The count must be exactly 1: the pair 136, 35 fails with 0 when protocol 136 lacks point 35,
    // and with 2 when the link is stored twice.
    for (const auto &[protocol, point] : held)
        EXPECT_EQ(single(txt, "SELECT count(*) FROM ProtocolToPoint WHERE protocol_id = ? AND point_id = ?",
                         {protocol, point}),
                  1)
            << protocol << " holds " << point;
}

TEST_F(GeneratedDatabasesTest, SomePosteriorNamesCarryThePosteriorMarkInEveryLanguage)
{
    Database loc = open(QStringLiteral("imgloc.dat"));
    const std::set<qint64> back = integerSet(loc, "SELECT id FROM PointLoc WHERE is_posterior = 1");
    // languages() and textFiles() share one order, so l picks the word and the file of the same
    // language.
    for (int l = 0; l < textFiles().size(); ++l) {
        const QString mark = QLatin1Char('(') +
                             languageFile().value(languages().at(l)).value(QStringLiteral("POSTERIOR")) +
                             QLatin1Char(')');
        // A language or key that is not found gives an empty word and the mark "()", which has
        // size 2. Stopping here keeps the test from searching the names for empty brackets.
        ASSERT_GT(mark.size(), 2);
        Database txt = open(textFiles().at(l));
        int marked = 0;
        // instr compares the mark as plain text and with its case, where LIKE would ignore case
        // and treat % and _ as wildcards.
        auto rs = txt.select("SELECT id, name FROM PointInfo WHERE instr(name, ?) > 0", {mark});
        // The rule runs one way: a name with the mark must belong to a posterior point, but a
        // posterior point may go without it.
        for (; rs && !rs->eof(); rs->moveNext(), ++marked)
            EXPECT_TRUE(back.count(rs->field(QStringLiteral("id")).integerValue()))
                << rs->field(QStringLiteral("name")).stringValue().toStdString() << " is not on the back";
        EXPECT_GE(marked, 3) << languages().at(l).toStdString();
    }
}

} // namespace
