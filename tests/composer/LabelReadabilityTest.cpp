// The labels of pictures laid out as the composer lays them out (wide canvas,
// label size and font, mirrored views), from the points of the generated
// sample library in every language: no two label boxes overlap and none
// comes within the margin of the picture's edges, and a picture whose labels
// already stood clear is
// drawn exactly as placed. Every chart and protocol of the sample, composed
// in every view and language, keeps its labels clear of the picture's edges.

#include "SampleLanguageTables.h"
#include "TestFolders.h"
#include "app/App.h"
#include "app/Databases.h"
#include "composer/Composer.h"
#include "composer/Composition.h"
#include "composer/CompositionRules.h"
#include "composer/CompositionSources.h"
#include "content/ItemListLoading.h"
#include "i18n/Strings.h"
#include "layout/PointMapper.h"
#include "platform/Settings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <random>

namespace {

// The label font the program picks where neither Ubuntu Condensed nor Arial
// Narrow is installed under its own name (the metric twin of Arial Narrow).
const QString LabelFont = QStringLiteral("Liberation Sans Narrow");

// A point of the library on one surface, as the composer reads it.
struct LibraryPoint
{
    qint64 id = 0;
    QString label;
    CompositionSources::Location location;
};

// The label boxes of laid-out points, in picture pixels; points with the same
// anchor column share a side.
struct LabelBoxes
{
    std::vector<QRect> boxes;
    std::vector<qint64> ids;
    std::vector<bool> leftSide;
};

LabelBoxes labelBoxes(const PointInfoList &points, qint64 width, const TextMeasure &measure)
{
    LabelBoxes result;
    for (const PointInfoRef &p : points) {
        const int quadrant = p->labelX < width / 2 ? TopLeft : TopRight;
        result.boxes.push_back(PointMapper::labelBox(p->pointLabel, quadrant, p->labelX, p->labelY, width, measure));
        result.ids.push_back(p->ID);
        result.leftSide.push_back(quadrant == TopLeft);
    }
    return result;
}

// The part of a picture that labels keep to: the picture less its margins.
QRect withinMargins(const QSize &picture)
{
    return QRect(QPoint(0, 0), picture).adjusted(LabelEdgeMargin, LabelEdgeMargin, -LabelEdgeMargin, -LabelEdgeMargin);
}

// What is wrong with a set of label boxes: pairs that overlap, boxes that
// leave the picture or come within its margins.
QStringList faults(const LabelBoxes &labels, const QSize &picture)
{
    QStringList found;
    const QRect inside = withinMargins(picture);
    for (std::size_t i = 0; i < labels.boxes.size(); ++i) {
        if (!inside.contains(labels.boxes[i]))
            found << QStringLiteral("label of %1 leaves the margins (%2,%3 %4x%5)")
                         .arg(labels.ids[i])
                         .arg(labels.boxes[i].x())
                         .arg(labels.boxes[i].y())
                         .arg(labels.boxes[i].width())
                         .arg(labels.boxes[i].height());
        for (std::size_t j = i + 1; j < labels.boxes.size(); ++j)
            if (labels.boxes[i].intersects(labels.boxes[j]))
                found << QStringLiteral("labels of %1 and %2 overlap").arg(labels.ids[i]).arg(labels.ids[j]);
    }
    return found;
}

// The order of the labels down each side.
std::vector<qint64> orderDownTheSides(const PointInfoList &points, qint64 width)
{
    PointInfoList sorted = points;
    std::stable_sort(sorted.begin(), sorted.end(), [width](const PointInfoRef &a, const PointInfoRef &b) {
        const bool aLeft = a->labelX < width / 2;
        const bool bLeft = b->labelX < width / 2;
        return aLeft != bLeft ? aLeft : a->labelY < b->labelY;
    });
    std::vector<qint64> ids;
    for (const PointInfoRef &p : sorted)
        ids.push_back(p->ID);
    return ids;
}

PointInfoList copies(const PointInfoList &points)
{
    PointInfoList result;
    for (const PointInfoRef &p : points)
        result.push_back(std::make_shared<PointInfo>(*p));
    return result;
}

class LabelReadabilityTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resources = TestFolders::sampleResources();
        if (!QFile::exists(resources + QStringLiteral("/tu.dat")))
            GTEST_SKIP() << "no generated sample content in " << resources.toStdString();
        password = Settings::load(resources, QString()).databasePassword();
        QString error;
        ASSERT_TRUE(useSampleLanguageTables(resources, &error)) << error.toStdString();

        application.fontToUse = LabelFont;
        application.imgLocDB = open(QStringLiteral("imgloc.dat"));
        application.imgDB = open(QStringLiteral("hinh.dat"));
        for (const QString &language : Strings::languageNames()) {
            application.txtDB = open(Databases::filesForLanguage(language).text);
            application.currLang = language;
            const QString posterior = Strings::translate(QStringLiteral("POSTERIOR"));
            std::optional<RecordSet> rows = application.txtDB.select("SELECT id, name FROM PointInfo ORDER BY id");
            ASSERT_TRUE(rows.has_value());
            for (; !rows->eof(); rows->moveNext()) {
                const qint64 id = rows->field(QStringLiteral("id")).integerValue();
                const QString label =
                    CompositionRules::pointLabel(rows->field(QStringLiteral("name")).stringValue(), posterior);
                const CompositionSources::Sources sources{application.txtDB, application.imgDB, application.imgDB,
                                                          application.imgLocDB, application.customDataDB};
                for (const char *surface : {"0", "1"}) {
                    if (const auto location =
                            CompositionSources::libraryLocation(sources, QString::number(id), surface))
                        library[{language, surface}].push_back({id, label, *location});
                }
            }
        }
        application.currLang = QStringLiteral("English");
    }
    void TearDown() override { Strings::setTables({}); }

    Database open(const QString &file)
    {
        Database db(resources + QChar(u'/') + file, password);
        EXPECT_TRUE(db.connect()) << file.toStdString() << ": " << db.errorMessage().toStdString();
        return db;
    }

    // An empty canvas of the main window's wide picture for a view, and where
    // the ear stands on it.
    std::pair<Picture, qint64> canvasFor(qint64 view)
    {
        const Picture background = application.getImage(
            CompositionRules::usesAnteriorBackground(view) ? QStringLiteral("Ant") : QStringLiteral("Post"));
        EXPECT_FALSE(background.isNull());
        const auto geometry = CompositionRules::canvasGeometry(background.width(), true);
        return {Picture(int(geometry.canvasWidth), background.height()), geometry.leftEdge};
    }

    // A mapper with its canvas and points, set up as the composer sets it up.
    static PointMapper mapperFor(const Picture &canvas, qint64 protocolID, const PointInfoList &points, bool mirrored)
    {
        PointMapper mapper(LabelFont);
        mapper.setImage(canvas);
        mapper.protocolID = protocolID;
        mapper.setFontSize(Composer::LabelTextSize);
        for (const PointInfoRef &p : points)
            mapper.addPointInfo(p);
        if (mirrored) {
            mapper.flipXCoords();
            mapper.myImage().mirrorInPlace();
        }
        return mapper;
    }

    QString resources;
    QString password;
    App application;
    std::map<std::pair<QString, QString>, std::vector<LibraryPoint>> library; // (language, surface) -> points
};

TEST_F(LabelReadabilityTest, RandomTwentyPointSetsOfLibraryPointsHaveClearLabels)
{
    std::mt19937 random(20240611);
    int overlappingAsPlaced = 0;
    int leavingAsPlaced = 0;
    int drawnAsPlaced = 0;
    for (int set = 0; set < 200; ++set) {
        const QString language = Strings::languageNames()[int(random() % 5)];
        const qint64 view = qint64(random() % 4);
        std::vector<LibraryPoint> candidates = library[{language, CompositionRules::surfaceOfView(view)}];
        ASSERT_GE(candidates.size(), 20u);
        std::shuffle(candidates.begin(), candidates.end(), random);
        const auto [canvas, leftEdge] = canvasFor(view);
        PointInfoList points;
        for (std::size_t i = 0; i < 20; ++i) {
            const LibraryPoint &p = candidates[i];
            points.push_back(makePointInfo(p.location.x + leftEdge, p.location.y, p.label, qint64(random() % 2),
                                           p.location.pointType, p.id));
        }
        const qint64 protocolID = qint64(1 + random() % 300);
        const bool mirrored = CompositionRules::isMirroredView(view);
        SCOPED_TRACE(QStringLiteral("set %1: %2, view %3, protocol %4")
                         .arg(set)
                         .arg(language)
                         .arg(view)
                         .arg(protocolID)
                         .toStdString());

        // As placed by the label columns alone.
        PointMapper asPlaced = mapperFor(canvas, protocolID, copies(points), mirrored);
        const QuadrantLayout placed = PointMapper::layOutQuadrants(asPlaced.points, protocolID, true, canvas.width(),
                                                                   canvas.height(), asPlaced.point_width);
        const Graphics placedGraphics = asPlaced.myImage().graphics();
        const TextMeasure measure = TextMeasure::of(placedGraphics);
        const QStringList placedFaults =
            faults(labelBoxes(asPlaced.points, canvas.width(), measure), canvas.image().size());
        const std::vector<qint64> placedOrder = orderDownTheSides(asPlaced.points, canvas.width());
        asPlaced.drawLayout(placed, true);

        // As the composer draws them.
        PointMapper drawn = mapperFor(canvas, protocolID, copies(points), mirrored);
        ASSERT_EQ(drawn.points.size(), asPlaced.points.size());
        ASSERT_TRUE(drawn.mapPoints(2, false, true));
        const QStringList drawnFaults =
            faults(labelBoxes(drawn.points, canvas.width(), measure), canvas.image().size());
        EXPECT_TRUE(drawnFaults.isEmpty()) << drawnFaults.join(QStringLiteral("; ")).toStdString();
        EXPECT_EQ(orderDownTheSides(drawn.points, canvas.width()), placedOrder) << "labels keep their order";

        overlappingAsPlaced += placedFaults.join(QString()).contains(QStringLiteral("overlap")) ? 1 : 0;
        leavingAsPlaced += placedFaults.join(QString()).contains(QStringLiteral("leaves the margins")) ? 1 : 0;
        if (placedFaults.isEmpty()) {
            ++drawnAsPlaced;
            EXPECT_EQ(drawn.myImage().image(), asPlaced.myImage().image()) << "clear labels are drawn as placed";
        }
    }
    RecordProperty("overlapping_as_placed", overlappingAsPlaced);
    RecordProperty("leaving_as_placed", leavingAsPlaced);
    std::cout << "Of 200 sets as placed by the columns alone, " << overlappingAsPlaced << " had overlapping labels, "
              << leavingAsPlaced << " a label leaving the margins; " << drawnAsPlaced << " were clear.\n";
    // The sets exercise both the fault and the untouched case.
    EXPECT_GT(overlappingAsPlaced, 0);
    EXPECT_GT(drawnAsPlaced, 0);
}

TEST_F(LabelReadabilityTest, CustomProtocolOfTwentyPointsIsReadable)
{
    // Twenty points of the user's, named at length and set close together
    // along the ear, as a user clicks them in: the columns are full of
    // two-line labels.
    const auto [canvas, leftEdge] = canvasFor(0);
    std::vector<LibraryPoint> anterior = library[{QStringLiteral("English"), QStringLiteral("0")}];
    std::sort(anterior.begin(), anterior.end(),
              [](const LibraryPoint &a, const LibraryPoint &b) { return a.location.y < b.location.y; });
    PointInfoList points;
    for (int i = 0; i < 20; ++i) {
        const CompositionSources::Location &at = anterior[std::size_t(i) * anterior.size() / 20].location;
        points.push_back(makePointInfo(at.x + leftEdge + (i % 2 ? 30 : -30), at.y,
                                       QStringLiteral("My point %1 for the lower back and knee").arg(i + 1), i % 3 == 0,
                                       1 + i % 3, 1000 + i));
    }
    PointMapper mapper = mapperFor(canvas, 5, points, false);
    ASSERT_EQ(mapper.points.size(), 20u);
    ASSERT_TRUE(mapper.mapPoints(2, false, true));
    const Graphics g = mapper.myImage().graphics();
    const LabelBoxes labels = labelBoxes(mapper.points, canvas.width(), TextMeasure::of(g));
    const QStringList found = faults(labels, canvas.image().size());
    EXPECT_TRUE(found.isEmpty()) << found.join(QStringLiteral("; ")).toStdString();
    EXPECT_GT(
        std::count_if(labels.boxes.begin(), labels.boxes.end(), [&](const QRect &box) { return box.height() > 60; }),
        10)
        << "most labels take two lines or more";
}

TEST_F(LabelReadabilityTest, EverySampleChartAndProtocolKeepsItsLabelsClearOfThePictureEdges)
{
    QTemporaryDir user;
    application.customDataDB = Database(user.filePath(QStringLiteral("custom.db")));
    ASSERT_TRUE(application.customDataDB.createDatabaseFile());
    for (const char *statement : Databases::CustomTableStatements)
        ASSERT_TRUE(application.customDataDB.execute(Sql::trusted(statement)));

    int labelled = 0;
    for (const QString &language : Strings::languageNames()) {
        const Databases::LanguageFiles files = Databases::filesForLanguage(language);
        application.currLang = language;
        application.txtDB = open(files.text);
        application.imgDBLocalized = open(files.pictures);
        application.imageCache.clear();
        ItemListLoading::loadAllSections();
        for (const ListItemPtr &item : application.ListItems) {
            const ListItem::Kind kind = item->kind();
            if (kind != ListItem::Kind::Chart && kind != ListItem::Kind::Protocol)
                continue;
            for (qint64 view = 0; view < 4; ++view) {
                if (item->PictureIDs[view] == 0)
                    continue;
                item->CurrPicture = view;
                const std::shared_ptr<CompositionDrawing> drawing = Composer::prepare(*item, true, true, true, {});
                Composer::draw(*drawing);
                const Picture picture = Composer::drawnPicture(*drawing);
                PointMapper &mapper = drawing->mapper;
                Composer::finish(*drawing);
                if (picture.isNull() || mapper.points.empty() || mapper.points.size() > 20 || mapper.singleLabel)
                    continue; // a chart's own picture, or no labels
                ++labelled;
                SCOPED_TRACE(
                    QStringLiteral("%1, %2, view %3").arg(language, item->Name.trimmed()).arg(view).toStdString());

                // Every label box keeps the margins (and clear of the others)...
                const Graphics g = mapper.myImage().graphics();
                const QStringList found =
                    faults(labelBoxes(mapper.points, picture.width(), TextMeasure::of(g)), picture.image().size());
                EXPECT_TRUE(found.isEmpty()) << found.join(QStringLiteral("; ")).toStdString();
                // ...and nothing is drawn in the margins beside the ear, where
                // the picture meets the canvas's frame.
                int inked = 0;
                for (int y = 0; y < picture.height(); ++y) {
                    for (int d = 0; d < LabelEdgeMargin; ++d)
                        inked +=
                            (picture.pixel(d, y).alpha() > 0) + (picture.pixel(picture.width() - 1 - d, y).alpha() > 0);
                }
                EXPECT_EQ(inked, 0) << "pixels drawn in the side margins";
            }
        }
    }
    EXPECT_GT(labelled, 0);
}

} // namespace
