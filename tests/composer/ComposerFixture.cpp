/*
 * Builds the sample content the composer tests draw from and gives them tools to inspect the
 * result. Before each test SetUp fills five databases with points, protocols, charts, pictures and
 * custom rows, then moves them into the application object, whose state a composition reads. A
 * test makes an item with makeItem, passes it to compose, and checks pixels, the published point
 * boxes or the log lines held by a LogCapture. Solid colours and the red first column of the
 * backgrounds let single pixels tell the surface and the direction.
 */
#include "ComposerFixture.h"

#include "SchemaFixtures.h"

#include "app/Databases.h"
#include "contentgen/ContentSchema.h"
#include "i18n/Strings.h"
#include "platform/Log.h"

#include <QPainter>

using namespace ContentSchema;

using namespace SchemaFixtures;

namespace {

// A solid picture with a red first column.
Picture background(const QColor &colour)
{
    Picture picture = filledPicture(1000, 700, colour);
    QPainter(&picture.image()).fillRect(0, 0, 1, 700, FixtureColours::Mark);
    return picture;
}

// A transparent picture with one filled rectangle.
Picture marked(int width, int height, const QRect &rect, const QColor &colour)
{
    Picture picture(width, height);
    QPainter(&picture.image()).fillRect(rect, colour);
    return picture;
}

} // namespace

void ComposerFixture::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    application.fontToUse = QStringLiteral("Liberation Sans Narrow");
    // These tables must be set before a test makes an item, because makeItem turns its key into a
    // type name through them: "PROTOCOLS" becomes "Protocols".
    Strings::setTables({{QStringLiteral("English"),
                         {{"INFORMATION", "Information"},
                          {"INTERACTIVE", "Interactive Maps"},
                          {"CHARTS", "Charts"},
                          {"PROTOCOLS", "Protocols"},
                          {"POINTS", "Points"},
                          {"POSTERIOR", "Posterior"},
                          {"WORD_OR", "or"}}}});

    // ---- texts ----
    Database txt = created(path("tu.dat"), Kind::Text);
    txt.setAutoCommit(false);
    const std::pair<qint64, const char *> points[] = {{1, "Alpha"},   {2, "Both Sides"}, {3, "Back Only (Posterior)"},
                                                      {4, "Nowhere"}, {5, "Area Point"}, {6, "Missing Area"},
                                                      {7, "Helper"}};
    for (const auto &[id, name] : points)
        check(insertPoint(txt, {.id = id, .name = QString::fromLatin1(name)}), txt);
    std::vector<ProtocolPoint> twenty;
    std::vector<qint64> ten;
    // The loop makes 21 points, 100 to 120. The short list gets the first ten and the next one the
    // first twenty; point 120 goes into the last list alone, so protocols 11 and 12 differ by
    // exactly one point.
    for (qint64 i = 0; i <= 20; ++i) {
        check(insertPoint(txt, {.id = 100 + i, .name = QStringLiteral("Grid %1").arg(i)}), txt);
        if (i < 20)
            twenty.push_back({100 + i});
        if (i < 10)
            ten.push_back(100 + i);
    }
    std::vector<ProtocolPoint> twentyOne = twenty;
    twentyOne.push_back({120});
    check(insertProtocol(txt, {.id = 10, .name = "Secondary Protocol"}, {{1}, {7, true}}), txt);
    check(insertProtocol(txt, {.id = 11, .name = "Twenty"}, twenty), txt);
    check(insertProtocol(txt, {.id = 12, .name = "Twenty-one"}, twentyOne), txt);
    check(insertProtocol(txt, {.id = 13, .name = "Broken Area"}, {{1}, {6}}), txt);
    check(insertProtocol(txt, {.id = 14, .name = "Posterior Protocol"}, {{3}}), txt);
    check(insertProtocol(txt, {.id = 15, .name = "Area Protocol"}, {{5}, {1}}), txt);
    check(insertInteractiveMap(txt, {.id = 20, .name = "Map"}, ten), txt);
    // Pictures 201 and 202 are stored in the localized database and 203 in the common one, while
    // 998 and 999 exist in neither, so chart 32 names pictures that cannot be found.
    check(insertChart(txt, {.id = 30, .name = "Picture Chart", .pictures = {.antLeft = 201, .antRight = 202}}, {1}),
          txt);
    check(insertChart(txt, {.id = 31, .name = "One-Sided Chart", .pictures = {.antLeft = 203}}, {1}), txt);
    check(insertChart(txt, {.id = 32, .name = "Point Chart", .pictures = {.antLeft = 998, .antRight = 999}}, {1, 7}),
          txt);
    // Only the link row is written: chart 33 has a point but no row of its own, which gives the
    // tests an ear without chart content.
    check(txt.execute("INSERT INTO ChartToPoint (chart_id, point_id) VALUES (33, 1)"), txt);
    check(txt.commit(), txt);

    // ---- locations ----
    Database loc = created(path("imgloc.dat"), Kind::PointLocations);
    loc.setAutoCommit(false);
    // Point 2 has a location on each surface, point 3 only on the posterior one, and point 4 has
    // none. Points 5 and 6 have type 4, which needs an area picture, and a picture row exists only
    // for 5.
    std::vector<PointLocation> locations = {
        {.id = 1, .x = 500, .y = 300},
        {.id = 2, .x = 200, .y = 200},
        {.id = 2, .x = 600, .y = 500, .pointType = 3, .posterior = true},
        {.id = 3, .x = 400, .y = 400, .pointType = 2, .posterior = true},
        {.id = 5, .x = 300, .y = 300, .pointType = 4},
        {.id = 6, .x = 320, .y = 320, .pointType = 4},
        {.id = 7, .x = 450, .y = 350},
    };
    for (int i = 0; i <= 20; ++i) // a 7 x 3 grid over the ear, 60 pixels apart
        locations.push_back({.id = 100 + i, .x = 300 + 60 * (i % 7), .y = 200 + 150 * (i / 7)});
    for (const PointLocation &l : locations)
        check(insertPointLocation(loc, l), loc);
    check(loc.commit(), loc);

    // ---- pictures ----
    Database common = created(path("hinh.dat"), Kind::Pictures);
    check(insertPicture(common, PictureTable::Background, 1001, "Ant", background(FixtureColours::Anterior)), common);
    check(insertPicture(common, PictureTable::Background, 1002, "Post", background(FixtureColours::Posterior)), common);
    check(insertPicture(common, PictureTable::Background, 1003, "Frequency Zones",
                        marked(1000, 700, QRect(100, 100, 50, 50), FixtureColours::Zone)),
          common);
    check(insertPicture(common, PictureTable::Image, 5, "area5",
                        marked(100, 70, QRect(0, 0, 10, 7), FixtureColours::Area)),
          common);
    check(insertPicture(common, PictureTable::Image, 203, "chart203",
                        marked(100, 70, QRect(0, 0, 5, 70), FixtureColours::Chart)),
          common);
    Database localized = created(path("hinh-en.dat"), Kind::Pictures);
    Picture legend(600, 200);
    legend.fill(FixtureColours::Legend);
    check(insertPicture(localized, PictureTable::Image, 1004, "Legend", legend), localized);
    for (qint64 id : {201, 202})
        check(insertPicture(localized, PictureTable::Image, id, QStringLiteral("chart%1").arg(id),
                            marked(100, 70, QRect(0, 0, 5, 70), FixtureColours::Chart)),
              localized);

    // ---- the user's data ----
    Database custom(path("custom.db"));
    ASSERT_TRUE(custom.createDatabaseFile()) << custom.errorMessage().toStdString();
    for (const char *statement : Databases::CustomTableStatements)
        check(custom.execute(Sql::trusted(statement)), custom);
    // The name of point 1 ends in "(Posterior)" while its is_posterior is 0, so the name and the
    // flag disagree.
    check(custom.execute("INSERT INTO PointInfoCustom (id, name, point_type, is_posterior, x_coord, y_coord) "
                         "VALUES (1, 'Mine (Posterior)', '3', '0', '250', '450'), "
                         "(2, 'Back Mine', '1', '1', '700', '600')"),
          custom);
    check(custom.execute("INSERT INTO ProtocolInfoCustom (id, name, ant_background_id, post_background_id) "
                         "VALUES (40, 'Custom Mix', 1, 2)"),
          custom);
    // Point 1 is linked twice, once as a custom point and once as a library one, so an id alone
    // does not identify a point. Other rows hold a NULL isCustom, a point_id that is the text 2'
    // or id = '2 instead of a number, and the id 99, which no custom point has.
    check(custom.execute("INSERT INTO ProtocolToPointCustom (protocol_id, point_id, isSecondary, isCustom) VALUES "
                         "(40, 1, 0, 1), (40, 1, 0, 0), (40, 2, 0, 1), (40, 7, 0, NULL), "
                         "(40, '2'' or id = ''2', 0, 1), (40, 99, 0, 1)"),
          custom);

    application.txtDB = std::move(txt);
    application.imgLocDB = std::move(loc);
    application.imgDB = std::move(common);
    application.imgDBLocalized = std::move(localized);
    application.customDataDB = std::move(custom);
}

void ComposerFixture::TearDown()
{
    Strings::setTables({});
}

ListItemPtr ComposerFixture::makeItem(const char *kindKey, qint64 id, qint64 view, bool custom)
{
    auto item = std::make_shared<ListItem>();
    item->ItemType = Strings::translate(QString::fromLatin1(kindKey));
    item->Name = QStringLiteral("  Item %1").arg(id);
    item->ID = id;
    item->CurrPicture = view;
    item->isCustom = custom;
    return item;
}

// GetPicture takes mapPoints before wide, the reverse of the order here. Both are bool, so swapped
// arguments would still compile.
Picture ComposerFixture::compose(const ListItemPtr &item, bool overlay, bool wide, bool mapPoints, bool drawBackground)
{
    return Composer::GetPicture(*item, mapPoints, wide, drawBackground, {.overlayFreqZones = overlay});
}

LogCapture::LogCapture()
{
    // The sink holds a pointer to this object, so it must be removed before the object dies, which
    // the destructor does. The destructor sets an empty sink, not an earlier one, so two captures
    // should not overlap in time.
    Log::setSink([this](const QString &line) { lines << line; });
}

LogCapture::~LogCapture()
{
    Log::setSink({});
}

PointDescriptor pointBox(qint64 id, qint64 x, qint64 y, qint64 side)
{
    PointDescriptor d;
    d.id = id;
    d.x = x;
    d.y = y;
    d.width = side;
    d.height = side;
    return d;
}

// An alpha below 255 fails at once. Each channel may differ by up to the tolerance, that value
// included: with 5, a red of 250 matches 255 and 249 does not.
bool sameColour(const QColor &actual, const QColor &expected, int tolerance)
{
    return actual.alpha() == 255 && std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}

bool isTransparent(const Picture &picture, int x, int y)
{
    return picture.pixel(x, y).alpha() == 0;
}

// The boxes are those of the latest composition, so the picture must be the one composed last.
// Each box is widened a little on every side: with x = 100 and a width of 20, columns 97 to 123
// are left out. A pixel counts as dark when its alpha is at least 200 and no channel is above 80.
int darkPixelsOutsidePointBoxes(const Picture &picture)
{
    std::vector<QRect> boxes;
    for (const PointDescriptor &d : app().currImagePointDescriptors)
        boxes.emplace_back(int(d.x) - 3, int(d.y) - 3, int(d.width) + 7, int(d.height) + 7);
    int dark = 0;
    const QImage &image = picture.image();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() < 200 || c.red() > 80 || c.green() > 80 || c.blue() > 80)
                continue;
            const bool inBox =
                std::any_of(boxes.begin(), boxes.end(), [&](const QRect &r) { return r.contains(x, y); });
            if (!inBox)
                ++dark;
        }
    }
    return dark;
}

std::string describe(const QColor &colour)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(colour.alpha())
        .toStdString();
}
