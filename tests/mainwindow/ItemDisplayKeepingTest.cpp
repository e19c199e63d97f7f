// What the item display keeps (composed pictures, their parts, scaled
// copies, the page in the viewer) changes nothing the user sees: over every
// item of the generated sample content in every view it has, the canvas and
// the description are the same with and without it, also when an item is
// shown again from what was kept, when zooming and panning, and after each
// change that alters what an item shows.

#include "RecordedDialogs.h"
#include "TestFolders.h"

#include "mainwindow/Window1.h"
#include "mainwindow/controls/EventCanvas.h"
#include "mainwindow/controls/ListBox.h"

#include "app/App.h"
#include "app/Databases.h"
#include "composer/Composer.h"
#include "composer/CompositionRules.h"
#include "i18n/Strings.h"
#include "mainwindow/controls/myIconCanvas.h"
#include "platform/Log.h"
#include "platform/Settings.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSlider>
#include <QTextBrowser>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <tuple>

namespace {

class SampleWindow : public Window1
{
public:
    using Window1::display;
    using Window1::lastDragX;
    using Window1::lastDragY;
};

// What the user sees of an item, and what the canvas's hit tests read.
struct Shown
{
    QImage canvas;
    QImage viewer;
    QString page;
    QString viewerText;
    int viewerScroll = 0;
    std::vector<PointDescriptor> boxes;
    bool flipped = false;
    std::array<qint64, 4> drawnRect{};
    QString message;
    bool operator==(const Shown &) const = default;
};

class ItemDisplayKeepingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString resources = TestFolders::sampleResources();
        if (!QFile::exists(resources + QStringLiteral("/tu.dat")))
            GTEST_SKIP() << "no generated sample content in " << resources.toStdString();
        previousSink = Log::setSink([](const QString &) {});
        folders = std::make_unique<TestFolders>(resources);
        Settings::reload();
        Strings::loadLangFilesFromDisk();
        application = std::make_unique<App>();
        application->fontToUse = QStringLiteral("Liberation Sans Narrow");
        ASSERT_TRUE(Databases::openForLanguage(*application, QStringLiteral("English")).opened());
        window = std::make_unique<SampleWindow>();
        window->loadListDataFromDisk();
        window->SetupOverlayImages();
        window->show();
        QCoreApplication::processEvents();
        list = window->findChild<ListBox *>(QStringLiteral("namesListbox"));
        canvas = window->findChild<EventCanvas *>(QStringLiteral("Canvas1"));
        viewer = window->findChild<QTextBrowser *>(QStringLiteral("webViewer"));
        zoom = window->findChild<QSlider *>(QStringLiteral("EarZoomSlider"));
        ASSERT_TRUE(list && canvas && viewer && zoom);
    }

    void TearDown() override
    {
        if (!application)
            return;
        window.reset();
        Composer::setReuse(true);
        application.reset();
        Strings::setTables({});
        folders.reset();
        Log::setSink(previousSink);
    }

    // As the user sees it once the viewer has laid the whole page out (it
    // lays long pages out in steps, the scroll bar following).
    Shown shown()
    {
        viewer->document()->size();
        QCoreApplication::processEvents();
        const App &a = app();
        return {canvas->grab().toImage(),
                viewer->grab().toImage(),
                window->display.descriptionPage,
                viewer->toHtml(),
                viewer->verticalScrollBar()->value(),
                a.currImagePointDescriptors,
                a.imageIsFlipped,
                {a.currImageDrawX, a.currImageDrawY, a.currImageDrawWidth, a.currImageDrawHeight},
                a.currMessage};
    }

    // Every row, and every view of its item, in list order: the row selected
    // (its item in the view it opens on), then each other view loaded. With
    // `twice`, each is loaded once more and must show the same.
    std::map<std::pair<qint64, qint64>, Shown> visitEveryView(bool twice)
    {
        window->loadListDataFromDisk(); // every item on the view it opens on
        std::map<std::pair<qint64, qint64>, Shown> seen;
        for (qint64 row = 0; row < list->ListCount(); ++row) {
            list->setListIndex(row);
            ListItem *item = window->selectedItem();
            if (!item)
                continue;
            std::vector<qint64> views = {item->CurrPicture};
            for (qint64 view = 0; view < 4; ++view) {
                if (item->PictureIDs.value(view) != 0 && view != item->CurrPicture)
                    views.push_back(view);
            }
            for (size_t i = 0; i < views.size(); ++i) {
                if (i > 0) {
                    item->CurrPicture = views[i];
                    window->loadCurrListItem();
                }
                const Shown first = shown();
                if (twice) {
                    window->loadCurrListItem();
                    EXPECT_TRUE(shown() == first) << "row " << row << " view " << views[i] << " shown again";
                }
                seen.emplace(std::make_pair(row, views[i]), first);
            }
        }
        return seen;
    }

    qint64 firstRowOf(ListItem::Kind kind)
    {
        for (qint64 row = 0; row < list->ListCount(); ++row) {
            const ListItem *item = window->itemAtRow(row);
            if (item && item->kind() == kind)
                return row;
        }
        return -1;
    }

    // A protocol, a map and a chart zoomed in steps and panned at each.
    std::vector<Shown> zoomAndPan()
    {
        window->display.microsecondCounter = [this] { return clock; };
        window->display.shiftKeyDown = [] { return false; };
        std::vector<Shown> seen;
        for (ListItem::Kind kind : {ListItem::Kind::Protocol, ListItem::Kind::Interactive, ListItem::Kind::Chart}) {
            const qint64 row = firstRowOf(kind);
            EXPECT_GE(row, 0);
            list->setListIndex(row);
            for (int level : {0, 10, 35, 70, 100, 35}) {
                zoom->setValue(level);
                seen.push_back(shown());
                window->lastDragX = window->lastDragY = -1; // a drag from the last pass is no repeat
                clock += 1e6;                               // every drag redraws at once
                canvas->mouseDown(300, 300);
                canvas->mouseDrag(220, 240);
                canvas->mouseUp(220, 240);
                window->redrawEarCanvas();
                seen.push_back(shown());
            }
            zoom->setValue(0);
            window->setCurrImageOffsetX(0);
            window->setCurrImageOffsetY(0);
        }
        return seen;
    }

    Log::Sink previousSink;
    std::unique_ptr<TestFolders> folders;
    std::unique_ptr<App> application;
    RecordedDialogs dialogs;
    std::unique_ptr<SampleWindow> window;
    ListBox *list = nullptr;
    EventCanvas *canvas = nullptr;
    QTextBrowser *viewer = nullptr;
    QSlider *zoom = nullptr;
    double clock = 0; // the drag throttle's clock, in microseconds
};

TEST_F(ItemDisplayKeepingTest, EveryViewLooksTheSameWithAndWithoutWhatIsKept)
{
    window->setKeepingItemDisplay(false);
    const auto drawnAfresh = visitEveryView(false);
    const auto zoomedAfresh = zoomAndPan();

    window->setKeepingItemDisplay(true);
    const auto fromKept = visitEveryView(true);
    ASSERT_EQ(fromKept.size(), drawnAfresh.size());
    ASSERT_GT(drawnAfresh.size(), 300u);
    for (const auto &[where, expected] : drawnAfresh) {
        const Shown &actual = fromKept.at(where);
        EXPECT_TRUE(actual.canvas == expected.canvas) << "row " << where.first << " view " << where.second;
        EXPECT_TRUE(actual.viewer == expected.viewer) << "row " << where.first << " view " << where.second;
        EXPECT_EQ(actual.page, expected.page) << "row " << where.first << " view " << where.second;
        EXPECT_TRUE(actual == expected) << "row " << where.first << " view " << where.second;
    }
    EXPECT_GT(window->display.composedPictures.count(), 0u);

    // Back over the last views shown, from what was kept of them.
    int revisited = 0;
    for (auto it = drawnAfresh.rbegin(); it != drawnAfresh.rend() && revisited < 12; ++it, ++revisited) {
        const auto [row, view] = it->first;
        list->setListIndex(row);
        window->selectedItem()->CurrPicture = view;
        window->loadCurrListItem();
        EXPECT_TRUE(shown() == it->second) << "row " << row << " view " << view << " shown again later";
    }

    const auto zoomedFromKept = zoomAndPan();
    ASSERT_EQ(zoomedFromKept.size(), zoomedAfresh.size());
    for (size_t i = 0; i < zoomedAfresh.size(); ++i)
        EXPECT_TRUE(zoomedFromKept[i] == zoomedAfresh[i]) << "zoom step " << i;
}

TEST_F(ItemDisplayKeepingTest, WhatIsKeptFollowsTheZonesAMovedPointAndTheLanguage)
{
    // What the display shows now of the selected item, from what it keeps,
    // against what a display that keeps nothing shows; then kept again.
    const auto expectAsAfresh = [&](const char *after) {
        window->loadCurrListItem();
        Shown kept = shown();
        window->setKeepingItemDisplay(false);
        window->loadCurrListItem();
        Shown afresh = shown();
        window->setKeepingItemDisplay(true);
        window->loadCurrListItem();
        // A legend's address carries a number that makes the viewer read the
        // file again; it differs from one loading of a page to the next.
        for (Shown *one : {&kept, &afresh}) {
            static const QRegularExpression fresh(QStringLiteral("\\.jpg\\?\\d+"));
            one->page.replace(fresh, QStringLiteral(".jpg"));
            one->viewerText.replace(fresh, QStringLiteral(".jpg"));
        }
        EXPECT_TRUE(kept == afresh) << "after " << after;
        return afresh;
    };
    // A protocol on a view that can show the zones.
    qint64 row = 0;
    for (; row < list->ListCount(); ++row) {
        const ListItem *item = window->itemAtRow(row);
        if (item && item->kind() == ListItem::Kind::Protocol && CompositionRules::allowsZoneOverlay(item->CurrPicture))
            break;
    }
    ASSERT_LT(row, list->ListCount());
    list->setListIndex(row);
    window->loadCurrListItem();
    const Shown plain = shown();

    auto *zones = window->findChild<myIconCanvas *>(QStringLiteral("freqZoneIcon"));
    ASSERT_TRUE(zones && zones->mouseDown);
    zones->mouseDown(0, 0);
    EXPECT_FALSE(expectAsAfresh("the zones were shown").canvas == plain.canvas);
    zones->mouseDown(0, 0);
    EXPECT_TRUE(expectAsAfresh("the zones were hidden").canvas == plain.canvas);

    // Every point moved, in a transaction rolled back: the sample content is shared.
    Database &locations = app().imgLocDB;
    ASSERT_TRUE(locations.execute("BEGIN"));
    ASSERT_TRUE(locations.execute("UPDATE PointLoc SET x_coord = x_coord + 40"));
    const Shown moved = expectAsAfresh("the points moved");
    EXPECT_TRUE(locations.rollback());
    EXPECT_FALSE(moved.canvas == plain.canvas);
    EXPECT_TRUE(expectAsAfresh("the points went back").canvas == plain.canvas);

    auto *languages = window->findChild<QComboBox *>(QStringLiteral("PopupMenu1"));
    ASSERT_TRUE(languages);
    const int deutsch = languages->findText(QStringLiteral("Deutsch"));
    ASSERT_GE(deutsch, 0);
    languages->setCurrentIndex(deutsch);
    emit languages->activated(deutsch);
    ASSERT_EQ(app().currLang, QStringLiteral("Deutsch"));
    const Shown german = expectAsAfresh("the language changed");
    EXPECT_NE(german.page, plain.page);
}

} // namespace
