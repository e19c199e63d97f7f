/*
 * Checks what the main window keeps between runs, its frame and the selected list item, and what
 * it does on opening and closing. Tests write raw strings to the preferences store, let the window
 * restore them, and read back what the window stores. Window writes are counted through captured
 * log lines. The order matters: the window writes no frame until RestoreMainWindow() has run, so
 * tests that expect a saved frame call it first. The closing tests replace entries of
 * Window1::links() with recorders to see which steps run and in what order.
 */
#include "Window1Fixture.h"

#include "mainwindow/controls/ListBox.h"

#include "app/App.h"
#include "app/PrefsStore.h"
#include "i18n/Strings.h"
#include "platform/Folders.h"
#include "platform/Log.h"
#include "startup/ImagesFetcher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

namespace {

class Window1PersistenceTest : public Window1Fixture
{
protected:
    Window1PersistenceTest()
    {
        // The sink captures this and appends to log, so it must be taken out again before the
        // object goes away.
        previousSink = Log::setSink([this](const QString &line) { log << line; });
    }
    // Runs before the base class is destroyed, so anything logged while the fixture is torn down
    // goes to the previous sink and not to a dead list.
    ~Window1PersistenceTest() override { Log::setSink(previousSink); }

    // Opens and closes its own connection on each call, so none is left open while the window uses
    // the store. A failed assertion leaves only this helper; the calling test goes on.
    static void store(const QString &name, const QString &value)
    {
        PrefsStore prefs(app().myAppName);
        ASSERT_TRUE(prefs.openDB());
        prefs.prefsUpsert(name, value);
        prefs.closeDB();
    }
    static QString stored(const QString &name)
    {
        PrefsStore prefs(app().myAppName);
        // An assertion that returns cannot be used in a function with a result, so a failed open
        // yields a marker that differs from an empty preference.
        if (!prefs.openDB())
            return QStringLiteral("<no store>");
        const QString value = prefs.getPref(name);
        prefs.closeDB();
        return value;
    }
    // Takes text and not numbers, so that tests can store empty, fractional and malformed values.
    void storeFrame(const char *left, const char *top, const char *width, const char *height)
    {
        store(QStringLiteral("mainWindowLeft"), QString::fromLatin1(left));
        store(QStringLiteral("mainWindowTop"), QString::fromLatin1(top));
        store(QStringLiteral("mainWindowWidth"), QString::fromLatin1(width));
        store(QStringLiteral("mainWindowHeight"), QString::fromLatin1(height));
    }
    int frameWrites() const
    {
        // One of the four frame values stands for the whole frame, so a saved frame counts once
        // and not four times.
        return int(log.filter(QStringLiteral("prefsUpsert called with name = mainWindowLeft")).size());
    }
    // An open, empty database file for one of the application's connections.
    Database openDatabase(const char *file)
    {
        Database db(folders->root() + QLatin1Char('/') + QLatin1String(file), QStringLiteral("pw"));
        // EXPECT and not ASSERT, because the function returns a value.
        EXPECT_TRUE(db.createDatabaseFile());
        return db;
    }

    QStringList log;
    Log::Sink previousSink;
};

TEST_F(Window1PersistenceTest, StoredFrameIsAppliedWhenItFitsTheMainScreen)
{
    storeFrame("100", "50", "1024", "719");
    window->RestoreMainWindow();
    // The lower edge 50 above the bottom of a 900-high screen: the top at 131.
    EXPECT_EQ(window->frameGeometry(), QRect(100, 131, 1024, 719));
    EXPECT_TRUE(window->frameRestored());
}

TEST_F(Window1PersistenceTest, OnAShortScreenTheWholeFrameStaysWithinIt)
{
    window->show();
    QCoreApplication::processEvents();
    // The height taken by the menu bar, which the content cannot use.
    const int bar = window->height() - window->content()->height();
    ASSERT_GT(bar, 0) << "the menu bar is inside the window";
    struct Case
    {
        QRect available;
        QRect placed; // where the splash screen put the window
    };
    const Case cases[] = {
        {QRect(0, 0, 1280, 600), QRect(128, 0, 1024, 600)},
        {QRect(0, 27, 1280, 573), QRect(128, 0, 1024, 600)}, // a panel at the top
        {QRect(0, 0, 1280, 600), QRect(100, 300, 1024, 719)},
    };
    for (const Case &c : cases) {
        // The test sets the screen and its available part itself, so the result does not depend on
        // the machine's real display.
        window->screen = QRect(0, 0, 1280, 600);
        window->available = c.available;
        window->setGeometry(c.placed);
        window->keepWithinScreen();
        QCoreApplication::processEvents();
        const QRect frame = window->frameGeometry();
        EXPECT_LE(frame.height(), c.available.height()) << c.available.top();
        EXPECT_GE(frame.top(), c.available.top());
        // With the panel the available part runs from 27 to 27 + 573 - 1 = 599, so the frame has
        // to become shorter as well as move down.
        EXPECT_LE(frame.bottom(), c.available.bottom());
        EXPECT_EQ(window->content()->height(), window->height() - window->menuWidget()->height())
            << "the content gets what is left";
        // A 600-high screen less the menu bar leaves less than the normal content minimum, so that
        // minimum has to give way here.
        EXPECT_LT(window->content()->height(), Window1::MinimumHeight);
    }

    // On a screen with room, the window keeps its size and its content minimum.
    window->screen = window->available = QRect(0, 0, 1440, 900);
    window->setGeometry(100, 100, 1024, 700 + bar);
    window->keepWithinScreen();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->geometry(), QRect(100, 100, 1024, 700 + bar));
    // The minimum lowered for the short screens must be back in force once there is room again.
    EXPECT_EQ(window->content()->minimumHeight(), Window1::MinimumHeight);
}

TEST_F(Window1PersistenceTest, RefusedFrameLeavesTheWindowAsItIs)
{
    window->setGeometry(30, 40, 1024, 719);
    // The first frame would end at 417 + 1024 = 1441 across, the second reaches 250 + 700 = 950 on
    // a 900-high screen, and the third is one below the minimum width of 800. The last two hold no
    // numbers at all.
    for (auto frame : {std::array<const char *, 4>{"417", "50", "1024", "700"},
                       {"100", "250", "1024", "700"},
                       {"0", "0", "799", "700"},
                       {"", "", "", ""},
                       {"x", "y", "w", "h"}}) {
        storeFrame(frame[0], frame[1], frame[2], frame[3]);
        window->RestoreMainWindow();
        EXPECT_EQ(window->geometry(), QRect(30, 40, 1024, 719)) << frame[0] << "," << frame[1];
    }
}

TEST_F(Window1PersistenceTest, FractionalAndNegativeStoredNumbersAreCut)
{
    storeFrame("12.9", "-0.5", "800.7", "600.2");
    window->RestoreMainWindow();
    // The fractions are dropped towards zero: 12.9 gives 12 and -0.5 gives 0. The top is then 900
    // - 0 - 600 = 300; rounding down to -1 would have given 301.
    EXPECT_EQ(window->frameGeometry(), QRect(12, 300, 800, 600));
}

TEST_F(Window1PersistenceTest, NoFrameIsWrittenBeforeTheStoredOneWasRead)
{
    storeFrame("100", "50", "1024", "719");
    // Starts the count afresh, so that the values stored by the test itself are not taken for the
    // window's.
    log.clear();
    window->show();
    window->move(5, 5);
    window->resize(900, 650);
    window->SaveWindowLocation();
    // Twice the delay gives a postponed write time to happen, so its absence means something.
    QTest::qWait(2 * Window1::FrameSaveDelayMs);
    EXPECT_EQ(stored(QStringLiteral("mainWindowLeft")), QStringLiteral("100"));
    EXPECT_EQ(frameWrites(), 0);
}

TEST_F(Window1PersistenceTest, MovesAreWrittenAtMostOncePerDelayAndOnClose)
{
    // Nothing is stored yet, but the call is still needed: frames are written only after it.
    window->RestoreMainWindow();
    window->show();
    // Lets any write caused by showing the window finish before counting starts.
    QTest::qWait(2 * Window1::FrameSaveDelayMs);
    log.clear();
    window->move(200, 100);
    window->move(210, 100);
    window->move(220, 110);
    EXPECT_EQ(frameWrites(), 0) << "nothing is written while the window moves";
    QTest::qWait(3 * Window1::FrameSaveDelayMs);
    EXPECT_EQ(frameWrites(), 1);
    EXPECT_EQ(stored(QStringLiteral("mainWindowLeft")), QStringLiteral("220"));
    // The stored top is the distance from the lower edge of the window to the bottom of the
    // screen, not the y position.
    EXPECT_EQ(stored(QStringLiteral("mainWindowTop")), QString::number(900 - 110 - window->frameGeometry().height()));

    window->move(300, 100);
    window->close();
    // Read without waiting, so the close itself must have written the pending move.
    EXPECT_EQ(stored(QStringLiteral("mainWindowLeft")), QStringLiteral("300")) << "written at once on close";
}

TEST_F(Window1PersistenceTest, SelectionIsStoredAndRestored)
{
    addSampleItems();
    // Rows 6 and 7: the built-in and the user's point 152 share id and kind.
    const struct
    {
        qint64 row;
        const char *custom;
    } cases[] = {{7, "1"}, {6, "0"}};
    for (const auto &c : cases) {
        select(c.row);
        window->SaveListSelection();
        EXPECT_EQ(stored(QStringLiteral("currListItemID")), QStringLiteral("152"));
        EXPECT_EQ(stored(QStringLiteral("currListItemType")), Strings::translate(QStringLiteral("POINTS")));
        EXPECT_EQ(stored(QStringLiteral("currListItemIsCustom")), QLatin1String(c.custom));

        // Clears the selection, so that the row found afterwards can only come from restoring.
        select(-1);
        window->RestoreListSelection();
        EXPECT_EQ(window->selectedRow(), c.row) << "exactly the item stored";
    }

    // The id is cut to 3. The origin is still "0" from the last pass of the loop, so the built-in
    // protocol in row 4 matches.
    store(QStringLiteral("currListItemID"), QStringLiteral("3.7"));
    store(QStringLiteral("currListItemType"), Strings::translate(QStringLiteral("PROTOCOLS")));
    window->RestoreListSelection();
    EXPECT_EQ(window->selectedRow(), 4);
}

TEST_F(Window1PersistenceTest, SelectionStoredWithoutItsOriginRestoresTheEarlierMatch)
{
    addSampleItems();
    // A store written before the origin was kept: id and type only.
    store(QStringLiteral("currListItemID"), QStringLiteral("152"));
    store(QStringLiteral("currListItemType"), Strings::translate(QStringLiteral("POINTS")));
    ASSERT_TRUE(stored(QStringLiteral("currListItemIsCustom")).isEmpty());
    // Starts on the later of the two matches, so that ending on row 6 shows a real change.
    select(7);
    window->RestoreListSelection();
    EXPECT_EQ(window->selectedRow(), 6);
}

TEST_F(Window1PersistenceTest, UnknownOrHeaderSelectionFallsBackToTheFirstRow)
{
    addSampleItems();
    const struct
    {
        const char *id;
        QString type;
        const char *custom;
    } cases[] = {{"0", ListItem::HeaderType, "0"},
                 {"999", Strings::translate(QStringLiteral("POINTS")), "0"},
                 {"152", QStringLiteral("Punkte"), "0"},
                 {"", QString(), ""},
                 // The user's protocol 3 deleted since: not the built-in one in its place.
                 {"3", Strings::translate(QStringLiteral("PROTOCOLS")), "1"}};
    for (const auto &c : cases) {
        // Starts away from row 0, so that the fallback can be told from a selection left
        // untouched.
        select(4);
        store(QStringLiteral("currListItemID"), QString::fromLatin1(c.id));
        store(QStringLiteral("currListItemType"), c.type);
        store(QStringLiteral("currListItemIsCustom"), QString::fromLatin1(c.custom));
        window->RestoreListSelection();
        EXPECT_EQ(window->selectedRow(), 0) << c.id;
    }
}

TEST_F(Window1PersistenceTest, ClosingWithNothingSelectedKeepsTheStoredSelectionAndGoesOn)
{
    addSampleItems();
    store(QStringLiteral("currListItemID"), QStringLiteral("3"));
    store(QStringLiteral("currListItemType"), QStringLiteral("Protocols"));
    ASSERT_EQ(window->selectedRow(), -1);
    window->close();
    EXPECT_EQ(stored(QStringLiteral("currListItemID")), QStringLiteral("3"));
    EXPECT_EQ(stored(QStringLiteral("currListItemType")), QStringLiteral("Protocols"));
    EXPECT_EQ(shutdowns, 1);
}

TEST_F(Window1PersistenceTest, ClosingRunsTheShutdownInOrder)
{
    addSampleItems();
    select(4);
    // Without this the close would not write the frame, and the check of mainWindowWidth below
    // would fail.
    window->RestoreMainWindow();
    App &a = app();
    a.installationID = QStringLiteral("install-1");
    a.notesDB = openDatabase("notes.db");
    a.imgDB = openDatabase("hinh.dat");
    a.imgDBLocalized = openDatabase("hinh-en.dat");
    a.txtDB = openDatabase("tu.dat");
    a.customDataDB = openDatabase("custom.db");
    a.pixelDB = openDatabase("pixels.dat");
    // imgLocDB was never opened: it is passed over.

    const std::optional<QString> temporary = Folders::privateTemporary();
    ASSERT_TRUE(temporary.has_value());
    // A file inside the folder makes sure that closing removes a folder that is not empty.
    QFile legend(*temporary + QStringLiteral("/ElectricalFrequencyLegend.jpg"));
    ASSERT_TRUE(legend.open(QIODevice::WriteOnly));
    legend.close();

    QStringList steps;
    Window1::links().finishUsageStats = [&](const QString &id) { steps << QStringLiteral("stats ") + id; };
    window->startImagesFetcher();
    ASSERT_TRUE(window->ipf);
    // Connected without a receiver object, so the lambda runs directly when the signal is emitted
    // and sees whether the picture database is still open at that moment.
    QObject::connect(window->ipf, &ImagesFetcher::finished, [&] {
        steps << (a.imgDB.isOpen() ? QStringLiteral("fetcher stopped, pictures open")
                                   : QStringLiteral("fetcher stopped too late"));
    });
    Window1::links().killQuorbit = [&] { steps << QStringLiteral("viewer"); };
    Window1::links().shutdown = [&] {
        steps << QStringLiteral("shutdown");
        // This link replaces the previous one, so it has to keep the count that the check after
        // the second close reads.
        ++shutdowns;
    };

    window->close();
    EXPECT_EQ(steps, (QStringList{"stats install-1", "fetcher stopped, pictures open", "viewer", "shutdown"}));
    EXPECT_EQ(stored(QStringLiteral("currListItemID")), QStringLiteral("3"));
    EXPECT_FALSE(stored(QStringLiteral("mainWindowWidth")).isEmpty());
    for (Database *db : {&a.notesDB, &a.imgDB, &a.imgDBLocalized, &a.imgLocDB, &a.txtDB})
        EXPECT_FALSE(db->isOpen());
    EXPECT_TRUE(a.customDataDB.isOpen()) << "the custom data stays open until the process ends";
    EXPECT_TRUE(a.pixelDB.isOpen());
    EXPECT_FALSE(QFileInfo::exists(*temporary));
    EXPECT_FALSE(find<QTimer>("ImagesFetcherTimer")->isActive());

    window->close();
    EXPECT_EQ(shutdowns, 1) << "the closing runs once";
}

TEST_F(Window1PersistenceTest, ClosingWithoutIdentifierRecordsNoStatisticsAndEndsEvenWhenAStepFails)
{
    int statistics = 0;
    Window1::links().finishUsageStats = [&](const QString &) { ++statistics; };
    // The failing step must not keep the shutdown from being reached.
    Window1::links().killQuorbit = [] { throw std::runtime_error("viewer gone"); };
    app().installationID.clear();
    window->close();
    EXPECT_EQ(statistics, 0);
    EXPECT_EQ(shutdowns, 1);
}

TEST_F(Window1PersistenceTest, ClosingLeavesALinkInPlaceOfTheTemporaryFolderAndWhatItPointsTo)
{
    const QString elsewhere = folders->root() + QStringLiteral("/elsewhere");
    QDir().mkpath(elsewhere);
    QFile keep(elsewhere + QStringLiteral("/keep.txt"));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();
    // rmdir() removes only an empty folder. Its result is not checked, but the link below cannot
    // be created while the path is still taken.
    QDir().rmdir(Folders::privateTemporaryPath());
    ASSERT_TRUE(QFile::link(elsewhere, Folders::privateTemporaryPath()));

    window->close();
    // Clearing the temporary folder must not follow the link and delete files in the folder it
    // points to.
    EXPECT_TRUE(QFileInfo::exists(elsewhere + QStringLiteral("/keep.txt")));
    EXPECT_EQ(shutdowns, 1);
    // Removes the link itself and not its target, so that the path is free again.
    QFile::remove(Folders::privateTemporaryPath());
}

TEST_F(Window1PersistenceTest, OpeningHidesTheDeveloperButtonsAndStartsStatisticsWithAnIdentifier)
{
    EXPECT_FALSE(find<QPushButton>("PointMoveUpButton")->isVisibleTo(window->content()));
    EXPECT_FALSE(find<QPushButton>("PointMoveRightButton")->isVisibleTo(window->content()));
    EXPECT_TRUE(find<QPushButton>("DumpPointsButton")->isVisibleTo(window->content()));
    EXPECT_FALSE(find<QPushButton>("DumpPointsButton")->isEnabled());

    QString started;
    Window1::links().startUsageStats = [&](const QString &name) { started = name; };
    app().installationID = QStringLiteral("install-2");
    // A second window is needed because statistics start during construction, and the fixture's
    // window was built before the link and the identifier were set.
    TestWindow1 another;
    EXPECT_EQ(started, app().myAppName);
}

} // namespace
