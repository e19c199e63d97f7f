// Lays out and draws point sets the size of real pictures: a 20-point protocol
// (labelled) and a 40-point one (markers only), on a 1268 x 1600 ear picture
// with 46-pixel labels, as the composer does; and the protocol of the sample
// content with the most points on one view, on its own wide canvas.

#include "BenchSupport.h"

#include "app/App.h"
#include "app/Databases.h"
#include "composer/CompositionRules.h"
#include "composer/CompositionSources.h"
#include "content/ItemListLoading.h"
#include "i18n/Strings.h"
#include "layout/PointMapper.h"
#include "platform/Log.h"
#include "platform/PixelMemory.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace {

// The label font of the program's fonts, as the composer is given it.
const QString LabelFamily = QStringLiteral("Liberation Sans Narrow");
constexpr int PictureWidth = 1268;
constexpr int PictureHeight = 1600;

const std::array<const char *, 12> Names = {
    "Shen Men", "Point Zero",       "Sympathetic Autonomic Point", "Thalamus", "Endocrine", "Kidney",
    "Liver",    "Lung 1 or Lung 2", "Master Cerebral Point",       "Stomach",  "Occiput",   "Allergy Point"};

// Ids that the per-protocol table names, so the moves take part.
const std::array<qint64, 10> TableIDs = {147, 34, 31, 223, 81, 125, 235, 273, 300, 152};

// Points spread over the ear's part of the picture, the same every run.
std::vector<PointInfoRef> pointSet(int count)
{
    std::vector<PointInfoRef> points;
    quint32 seed = 12345;
    auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % quint32(range));
    };
    for (int i = 0; i < count; ++i) {
        const qint64 x = 380 + next(520);
        const qint64 y = 260 + next(1080);
        const qint64 id = i < int(TableIDs.size()) ? TableIDs[std::size_t(i)] : 1000 + i;
        points.push_back(makePointInfo(x, y, QString::fromUtf8(Names[std::size_t(i) % Names.size()]),
                                       i % 7 == 3 ? 1 : 0, 1 + i % 3, id));
    }
    return points;
}

void layOutAndDraw(benchmark::State &state)
{
    const int count = int(state.range(0));
    Picture canvas(PictureWidth, PictureHeight);
    canvas.fill(Qt::white);
    std::size_t drawn = 0;
    for (auto _ : state) {
        PointMapper mapper(LabelFamily);
        mapper.setImage(canvas);
        canvas = Picture(); // the mapper owns the pixels: no copy on drawing
        mapper.protocolID = 21;
        mapper.setFontSize(46);
        for (const PointInfoRef &p : pointSet(count))
            mapper.addPointInfo(p);
        mapper.mapPoints(2, false, true);
        drawn = mapper.pointDescriptors().size();
        canvas = mapper.myImage();
    }
    state.counters["points"] = double(drawn);
}

void layOutOnly(benchmark::State &state)
{
    const int count = int(state.range(0));
    for (auto _ : state) {
        const QuadrantLayout layout =
            PointMapper::layOutQuadrants(pointSet(count), 21, count <= 20, PictureWidth, PictureHeight, 10);
        benchmark::DoNotOptimize(layout.lists.topRight.data());
    }
}

// The points of one protocol on one view, as the composer hands them to its
// mapper, and the wide canvas they are drawn on.
struct ProtocolPicture
{
    QString name;
    qint64 protocolID = -1;
    bool mirrored = false;
    Picture canvas;
    PointInfoList points; // templates: every run gets fresh copies
};

// The built-in protocol of the sample content with the most located points on
// one of its views; a null canvas with the reason when there is none.
ProtocolPicture largestSampleProtocol(std::string &error)
{
    ProtocolPicture best;
    App &application = app();
    if (!Databases::openForLanguage(application, QStringLiteral("English")).opened()) {
        error = "the sample content databases could not be opened";
        return best;
    }
    ItemListLoading::loadAllSections();
    const QString posterior = Strings::translate(QStringLiteral("POSTERIOR"));
    const CompositionSources::Sources sources{application.txtDB, application.imgDB, application.imgDBLocalized,
                                              application.imgLocDB, application.customDataDB};
    for (const ListItemPtr &item : application.ListItems) {
        if (item->kind() != ListItem::Kind::Protocol || item->isCustom)
            continue;
        const std::vector<CompositionSources::PointRow> rows = CompositionSources::protocolPoints(sources, item->ID);
        for (qint64 view = 0; view < 4; ++view) {
            if (item->PictureIDs.value(view) == 0)
                continue;
            const Picture background = application.getImage(
                CompositionRules::usesAnteriorBackground(view) ? QStringLiteral("Ant") : QStringLiteral("Post"));
            if (background.isNull())
                continue;
            const CompositionRules::CanvasGeometry geometry =
                CompositionRules::canvasGeometry(background.width(), true);
            PointInfoList points;
            for (const CompositionSources::PointRow &row : rows) {
                const auto location = CompositionSources::libraryLocation(sources, QString::number(row.id),
                                                                          CompositionRules::surfaceOfView(view));
                if (location)
                    points.push_back(makePointInfo(location->x + geometry.leftEdge, location->y,
                                                   CompositionRules::pointLabel(row.name, posterior), row.isSecondary,
                                                   location->pointType, row.id));
            }
            if (points.size() <= best.points.size())
                continue;
            Picture canvas(int(geometry.canvasWidth), background.height());
            QPainter(&canvas.image()).drawImage(QPoint(int(geometry.leftEdge), 0), background.image());
            best = {item->Name.trimmed(), item->ID, CompositionRules::isMirroredView(view), canvas, points};
        }
    }
    if (best.points.empty())
        error = "no protocol of the sample content has located points";
    return best;
}

void layOutLargestSampleProtocol(benchmark::State &state)
{
    QTemporaryDir user;
    std::string error = BenchSupport::useContent(BenchSupport::contentFolders().sample, user);
    const ProtocolPicture protocol = error.empty() ? largestSampleProtocol(error) : ProtocolPicture();
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::size_t drawn = 0;
    for (auto _ : state) {
        PointMapper mapper(LabelFamily);
        mapper.setImage(protocol.canvas);
        mapper.protocolID = protocol.protocolID;
        mapper.setFontSize(46);
        for (const PointInfoRef &p : protocol.points)
            mapper.addPointInfo(std::make_shared<PointInfo>(*p));
        if (protocol.mirrored) {
            mapper.flipXCoords();
            mapper.myImage().image() = mapper.myImage().image().mirrored(true, false);
        }
        mapper.mapPoints(2, false, true);
        drawn = mapper.pointDescriptors().size();
        benchmark::DoNotOptimize(mapper.myImage().image().constBits());
    }
    state.SetLabel(protocol.name.toStdString());
    state.counters["points"] = double(drawn);
}

BENCHMARK(layOutAndDraw)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(layOutOnly)->Arg(20)->Arg(40)->Unit(benchmark::kMicrosecond);
BENCHMARK(layOutLargestSampleProtocol)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication qtApp(argc, argv);
    PixelMemory::keepFreedBuffers(); // as the program does
    App application;
    Log::setSink([](const QString &) {});
    Strings::setTables({{QStringLiteral("English"), {{QStringLiteral("WORD_OR"), QStringLiteral("or")}}}});

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
