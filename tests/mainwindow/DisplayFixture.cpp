/*
 * Builds a small content library in a temporary directory, hands its databases to the application
 * state, fills the list and shows the window. The helpers then act as a user would: they select a
 * row, paint the canvas, look up a recorded box and send mouse events. Positions for those events
 * come from the rectangle of the last drawing, so an item has to be selected and painted before a
 * canvas position is asked for. That search pans and redraws the picture, which makes positions
 * found earlier out of date.
 */
#include "DisplayFixture.h"

#include "SchemaFixtures.h"

#include "mainwindow/controls/EventCanvas.h"
#include "mainwindow/controls/ListBox.h"

#include "app/Databases.h"
#include "contentgen/ContentSchema.h"
#include "i18n/Strings.h"
#include "platform/Log.h"

#include <QPainter>
#include <QSlider>
#include <QTest>

using namespace ContentSchema;

using namespace SchemaFixtures;

namespace {

std::vector<std::pair<int, int>> square(QPoint centre, int half)
{
    return squarePixels(centre.x(), centre.y(), half);
}

// Appends the header to the application's list at once, so the order of the calls in SetUp sets
// the order of the rows. The key is translated here, and the caller needs the result only if a
// test selects that header.
ListItemPtr makeHeader(const char *key)
{
    auto header = std::make_shared<ListItem>();
    header->Name = Strings::translate(QString::fromLatin1(key));
    header->ItemType = ListItem::HeaderType;
    header->IsBold = true;
    app().ListItems.push_back(header);
    return header;
}

} // namespace

void DisplayFixture::SetUp()
{
    // The old sink is saved before anything can fail: GoogleTest runs TearDown even after a fatal
    // failure in SetUp, and TearDown puts this value back.
    previousSink = Log::setSink([](const QString &) {});
    ASSERT_TRUE(contentDir.isValid());
    const QString dir = contentDir.path() + QLatin1Char('/');
    App &a = app();

    // ---- texts ----
    Database txt = created(dir + "tu.dat", Kind::Text);
    // The inserts below run in one transaction, which the commit at the end of this block closes.
    // A text added after that commit would need one of its own.
    txt.setAutoCommit(false);
    check(insertPoint(txt, {.id = 1, .name = "Alpha", .description = "Alpha library text"}), txt);
    std::vector<ProtocolPoint> grid25;
    std::vector<qint64> grid21, mapPoints;
    // Gives 25 points with ids 100 to 124 and three selections of them: all 25, the first 21 (ids
    // 100 to 120) and the first 10. 21 is also the smallest count that hitTestApplies accepts
    // without its flag in CanvasRulesTest.
    for (int i = 0; i < 25; ++i) {
        check(insertPoint(txt, {.id = 100 + i,
                                .name = QStringLiteral("Grid %1").arg(i),
                                .description = QStringLiteral("Grid text %1").arg(i)}),
              txt);
        grid25.push_back({100 + i});
        if (i <= 20)
            grid21.push_back(100 + i);
        if (i < 10)
            mapPoints.push_back(100 + i);
    }
    mapPoints.push_back(1);
    check(insertProtocol(txt, {.id = 3, .name = "Big Protocol", .description = "Big protocol text"}, grid25), txt);
    check(insertProtocol(txt, {.id = 4, .name = "Small Protocol", .description = "Small protocol text"}, {{1}, {100}}),
          txt);
    check(insertChart(txt, {.id = 30, .name = "Big Chart", .description = "Big chart text"}, grid21), txt);
    check(insertPoint(txt, {.id = 2, .name = "Beta", .description = "Beta library text"}), txt);
    check(insertPoint(txt, {.id = 3, .name = "Gamma", .description = "Gamma library text"}), txt);
    check(insertChart(txt, {.id = 31, .name = "Back Chart", .description = "Back chart text"}, {2, 3}), txt);
    check(insertInteractiveMap(txt, {.id = 1, .name = "Ear Map", .description = "Map page text"}, mapPoints), txt);
    check(insertImageText(txt, QStringLiteral("Disclaimer"), QStringLiteral("<p>Disclaimer page</p>")), txt);
    check(txt.commit(), txt);

    // ---- locations and pixels ----
    Database loc = created(dir + "imgloc.dat", Kind::PointLocations);
    check(insertPointLocation(loc, {.id = 1, .x = alphaLocation().x(), .y = alphaLocation().y()}), loc);
    // Ids must match those of the text database, since the id is what ties a point's text,
    // location and pixel rows together.
    for (int i = 0; i < 25; ++i)
        check(insertPointLocation(loc, {.id = 100 + i, .x = gridLocation(i).x(), .y = gridLocation(i).y()}), loc);
    for (const PointLocation &back : {PointLocation{.id = 2, .x = 500, .y = 300, .posterior = true},
                                      PointLocation{.id = 3, .x = 300, .y = 450, .posterior = true}})
        check(insertPointLocation(loc, back), loc);
    Database pixels = created(dir + "pixels.dat", Kind::Pixels);
    // Point locations count from the left edge of the ear, but pixel rows use columns of the wide
    // composed picture, hence the shift by LeftEdge. Alpha at x 600 gets its centre in column 766
    // and its square in columns 751 to 781.
    check(insertPixels(pixels, 1, square(alphaLocation() + QPoint(LeftEdge, 0), 15)), pixels);
    check(insertPixels(pixels, 100, square(gridLocation(0) + QPoint(LeftEdge, 0), 15)), pixels);

    // ---- pictures ----
    Database common = created(dir + "hinh.dat", Kind::Pictures);
    check(insertPicture(common, PictureTable::Background, 1001, "Ant", filledPicture(1000, 700, QColor(40, 80, 40))),
          common);
    check(insertPicture(common, PictureTable::Background, 1002, "Post", filledPicture(1000, 700, QColor(40, 40, 80))),
          common);
    Picture electrical(40, 20); // left half transparent, right half red
    // The painter is a temporary that ends with this statement, so painting is finished before the
    // image is stored on the next line.
    QPainter(&electrical.image()).fillRect(20, 0, 20, 20, Qt::red);
    check(insertPicture(common, PictureTable::Image, 2001, "ElectricalFrequencyLegend", electrical), common);
    check(insertPicture(common, PictureTable::Image, 2002, "LaserFrequencyLegend", filledPicture(30, 10, Qt::blue)),
          common);
    Database localized = created(dir + "hinh-en.dat", Kind::Pictures);
    check(insertPicture(localized, PictureTable::Image, 1004, "Legend", filledPicture(600, 200, QColor(250, 220, 0))),
          localized);

    // ---- the user's data ----
    Database custom(dir + "custom.db");
    ASSERT_TRUE(custom.createDatabaseFile()) << custom.errorMessage().toStdString();
    for (const char *statement : Databases::CustomTableStatements)
        check(custom.execute(Sql::trusted(statement)), custom);
    // Has the same id, 1, as the library point Alpha on purpose: code that looks at the id alone
    // would mix up the two. Its own coordinates keep the two boxes apart.
    check(custom.execute("INSERT INTO PointInfoCustom (id, name, description, point_type, is_posterior, x_coord, "
                         "y_coord) VALUES (1, 'Mine', 'My own text', '1', '0', '250', '450')"),
          custom);

    // The application state owns the databases from here on, so the locals must not be used below
    // this block.
    a.txtDB = std::move(txt);
    a.imgLocDB = std::move(loc);
    a.pixelDB = std::move(pixels);
    a.imgDB = std::move(common);
    a.imgDBLocalized = std::move(localized);
    a.customDataDB = std::move(custom);
    a.fontToUse = QStringLiteral("Liberation Sans Narrow");

    // ---- the list ----
    information = makeHeader("INFORMATION");
    makeHeader("INTERACTIVE");
    // The four flags tell which pictures an item has, in the order anterior left, anterior right,
    // posterior left, posterior right. Small Protocol's {1, 0, 1, 0} thus means both left views.
    map = addItem("INTERACTIVE", 1, QStringLiteral("Ear Map"), {1, 1, 0, 0});
    makeHeader("CHARTS");
    bigChart = addItem("CHARTS", 30, QStringLiteral("Big Chart"), {1, 0, 0, 0});
    // A chart table with anterior columns opens every chart in view 1, also
    // this one, which has posterior pictures only.
    backChart = addItem("CHARTS", 31, QStringLiteral("Back Chart"), {0, 0, 1, 1});
    backChart->CurrPicture = 1;
    makeHeader("PROTOCOLS");
    bigProtocol = addItem("PROTOCOLS", 3, QStringLiteral("Big Protocol"), {1, 0, 0, 0});
    smallProtocol = addItem("PROTOCOLS", 4, QStringLiteral("Small Protocol"), {1, 0, 1, 0});
    makeHeader("POINTS");
    alpha = addItem("POINTS", 1, QStringLiteral("Alpha"), {1, 1, 0, 0});
    // The final `true` marks the item as the user's own; id and group are those of Alpha.
    mine = addItem("POINTS", 1, QStringLiteral("Mine"), {1, 1, 0, 0}, true);
    fillList();

    window->show();
    // show() only asks for the window. Waiting until it is exposed makes sure that it is on the
    // screen before a test paints or clicks.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
}

void DisplayFixture::TearDown()
{
    Log::setSink(previousSink);
}

// Compares the items themselves and not their ids, as Alpha and Mine share the id 1. Header rows
// are counted too. If the item is not listed, the test is marked as failed but goes on with -1.
qint64 DisplayFixture::rowOf(const ListItemPtr &item) const
{
    for (qint64 row = 0; row < itemList()->ListCount(); ++row) {
        if (window->itemAtRow(row) == item.get())
            return row;
    }
    ADD_FAILURE() << "no row lists " << item->Name.toStdString();
    return -1;
}

void DisplayFixture::selectItem(const ListItemPtr &item)
{
    select(rowOf(item));
    // The drawn rectangle in the application state comes from painting. Without this step
    // canvasPointFor and canvasPointIn would work with the rectangle of the picture shown before.
    paintCanvas();
}

void DisplayFixture::paintCanvas()
{
    // QWidget::grab sends the canvas a paint event.
    canvas("Canvas1")->grab();
}

// Returns the first box with this id and does not look at the custom flag, so it cannot choose
// between a library point and a custom one of the same id. After a failure the caller gets an
// empty descriptor and the test runs on.
PointDescriptor DisplayFixture::boxOf(qint64 pointID) const
{
    for (const PointDescriptor &box : app().currImagePointDescriptors) {
        if (box.id == pointID)
            return box;
    }
    ADD_FAILURE() << "no box for point " << pointID;
    return {};
}

namespace {

// The first canvas position near the picture pixel (px, py) whose mapped
// pixel passes the test.
std::optional<QPoint> findCanvasPoint(Window1 &window, const QWidget &canvas, qint64 px, qint64 py,
                                      const std::function<bool(const CanvasRules::PicturePixel &)> &accept)
{
    const App &a = app();
    // Pan so that the pixel comes near the canvas's centre, then draw.
    const double sx = double(a.currImageDrawWidth) / a.currImage.width();
    const double sy = double(a.currImageDrawHeight) / a.currImage.height();
    // Adds the distance from the canvas's centre to the pixel's present position. If the pixel is
    // drawn at 700 on a canvas 500 wide, the offset grows by 450, and as a larger offset moves the
    // picture left, the pixel lands near 250.
    window.setCurrImageOffsetX(window.getCurrImageOffsetX() +
                               qint64(a.currImageDrawX + double(px) * sx - canvas.width() / 2));
    window.setCurrImageOffsetY(window.getCurrImageOffsetY() +
                               qint64(a.currImageDrawY + double(py) * sy - canvas.height() / 2));
    window.drawEarCanvasNow(true);
    // `a` refers to the live state, so these lines read the rectangle that the redraw has just
    // set. The scales from above still hold, because panning does not change the drawn size.
    const qint64 cx = a.currImageDrawX + qint64(double(px) * sx), cy = a.currImageDrawY + qint64(double(py) * sy);
    // Rounding can put the computed position a little off the wanted pixel, so a square of 9 x 9
    // positions around it is tried through the same mapping that the canvas rules use.
    for (qint64 x = cx - 4; x <= cx + 4; ++x) {
        for (qint64 y = cy - 4; y <= cy + 4; ++y) {
            const auto pixel =
                CanvasRules::canvasToPicture(x, y, a.currImageDrawX, a.currImageDrawY, a.currImageDrawWidth,
                                             a.currImageDrawHeight, a.currImage.width(), a.currImage.height());
            // The mapping also accepts positions outside the canvas, where no mouse event could
            // arrive, hence the check against the canvas's own rectangle.
            if (pixel && accept(*pixel) && canvas.rect().contains(int(x), int(y)))
                return QPoint(int(x), int(y));
        }
    }
    return std::nullopt;
}

} // namespace

// Needs an exact match. At half size neighbouring canvas positions are two picture pixels apart,
// so every other pixel has no position and the search fails.
QPoint DisplayFixture::canvasPointFor(qint64 px, qint64 py)
{
    const std::optional<QPoint> at =
        findCanvasPoint(*window, *canvas("Canvas1"), px, py,
                        [&](const CanvasRules::PicturePixel &p) { return p.x == px && p.y == py; });
    if (!at)
        ADD_FAILURE() << "no canvas position shows pixel " << px << ", " << py;
    return at.value_or(QPoint());
}

// Aims at the middle of the box but takes any pixel strictly inside it, which still succeeds when
// the picture is shrunk and single pixels are skipped.
QPoint DisplayFixture::canvasPointIn(const PointDescriptor &box)
{
    const std::optional<QPoint> at =
        findCanvasPoint(*window, *canvas("Canvas1"), box.x + box.width / 2, box.y + box.height / 2,
                        [&](const CanvasRules::PicturePixel &p) { return CanvasRules::insideBox(box, p); });
    if (!at)
        ADD_FAILURE() << "no canvas position inside the box of point " << box.id;
    // ADD_FAILURE does not stop the test, so the caller then goes on with the position (0, 0).
    return at.value_or(QPoint());
}

// Sends a press and a release at the same place. The position is in canvas coordinates and must
// come from the current drawing.
void DisplayFixture::click(QPoint at)
{
    QTest::mouseClick(canvas("Canvas1"), Qt::LeftButton, Qt::NoModifier, at);
}

void DisplayFixture::hover(QPoint at)
{
    // No button is held, so this is a plain move and not a drag. sendEvent delivers it before
    // returning and does not take ownership, which is why the event can live on the stack.
    QMouseEvent move(QEvent::MouseMove, QPointF(at), canvas("Canvas1")->mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(canvas("Canvas1"), &move);
}
