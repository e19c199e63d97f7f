#include "RecordedDialogs.h"
#include "TestFolders.h"

#include "app/App.h"
#include "startup/MainWindowHost.h"
#include "startup/SplashScreen.h"

#include "i18n/Strings.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

struct PlacementCase
{
    QSize screen;
    QPoint splash;
    QRect mainWindow;
};

class SplashPlacement : public ::testing::TestWithParam<PlacementCase>
{
};

TEST_P(SplashPlacement, CentresSplashAndMainWindow)
{
    const PlacementCase c = GetParam();
    const QPoint splash = SplashScreen::centredOn(c.screen, QSize(320, 460));
    EXPECT_EQ(splash, c.splash);
    const QRect main =
        SplashScreen::mainWindowFrame(QRect(splash, QSize(320, 460)), QSize(1024, 700), c.screen.height());
    EXPECT_EQ(main, c.mainWindow);
}

// Row one: x is (1440 - 320) / 2 = 560 and y is (900 - 460) / 2 = 220. The main window is centred
// on the splash, at 560 + 160 - 512 = 208 and 220 + 230 - 350 = 100. Row two has odd sizes, so
// halves are dropped. In row three the top would be 70 + 230 - 350 = -50, so it is held at 0 and
// the height is cut to the screen's 600.
INSTANTIATE_TEST_SUITE_P(Screens, SplashPlacement,
                         ::testing::Values(PlacementCase{{1440, 900}, {560, 220}, {208, 100, 1024, 700}},
                                           PlacementCase{{1365, 767}, {522, 153}, {170, 33, 1024, 700}},
                                           PlacementCase{{1280, 600}, {480, 70}, {128, 0, 1024, 600}},
                                           PlacementCase{{1024, 700}, {352, 120}, {0, 0, 1024, 700}}));

TEST(SplashScreenTest, NarrowScreenTruncatesTowardZero)
{
    // (299 - 320) / 2 is -10.5; rounding down would give -11.
    EXPECT_EQ(SplashScreen::centredOn(QSize(299, 900), QSize(320, 460)).x(), -10);
}

TEST(SplashScreenTest, AnimationStepTable)
{
    // The step is the second decimal digit, cut and not rounded: 0.4567 gives 5, and 0.0999 gives
    // 9 where rounding to 0.10 would give 0.
    EXPECT_EQ(SplashScreen::animationStep(0.4567), 5);
    EXPECT_EQ(SplashScreen::animationStep(0.0999), 9);
    EXPECT_EQ(SplashScreen::animationStep(0.999), 9);
    EXPECT_EQ(SplashScreen::animationStep(0.1), 0);
    EXPECT_EQ(SplashScreen::animationStep(0.005), 0);
}

// A main window stand-in that records what the splash does with it.
class RecordingMainWindow : public MainWindowHost
{
public:
    QWidget window;
    // One entry per setup() call, holding its reload argument. It is added before the throw, so a
    // failed load is counted as well.
    std::vector<bool> setups;
    bool result = true;
    bool fails = false; // the loading phase throws
    QWidget *widget() override { return &window; }
    bool setup(bool reload) override
    {
        setups.push_back(reload);
        if (fails)
            throw std::runtime_error("out of memory while loading");
        return result;
    }
    void loadCurrListItem() override {}
};

TEST(SplashScreenTest, OpensThenPlacesMainWindowLoadsAndHides)
{
    TestFolders folders;
    App application;
    Strings::setTables({{QStringLiteral("English"), {{QStringLiteral("VERSION"), QStringLiteral("Version")}}}});
    RecordingMainWindow main;
    main.window.resize(1024, 700);
    MainWindowAccess::setFactory([&]() -> MainWindowHost & { return main; });

    SplashScreen &splash = SplashScreen::instance();
    EXPECT_EQ(splash.versionLabel()->text(), QStringLiteral("Version 3.1.0"));
    EXPECT_EQ(splash.size(), QSize(320, 460));
    splash.open();
    EXPECT_TRUE(splash.isVisible());
    EXPECT_TRUE(splash.animationTimer().isActive());
    EXPECT_TRUE(splash.placementTimer().isActive());
    EXPECT_TRUE(splash.placementTimer().isSingleShot());
    EXPECT_EQ(splash.placementTimer().interval(), 2000);

    splash.SetLoadProgress(3);
    EXPECT_EQ(splash.progressValue(), 3);
    splash.SetLoadProgress(-4);
    EXPECT_EQ(splash.progressValue(), -4) << "no lower bound is applied";

    splash.mainWindowTimer_Action();
    ASSERT_EQ(main.setups.size(), 1u);
    EXPECT_FALSE(main.setups[0]);
    EXPECT_FALSE(splash.isVisible());
    EXPECT_FALSE(splash.animationTimer().isActive());
    // The very large screen height keeps the height limit out of play; only the corner is
    // compared.
    const QRect expected = SplashScreen::mainWindowFrame(splash.geometry(), QSize(1024, 700), 100000);
    EXPECT_EQ(main.window.geometry().topLeft(), expected.topLeft());
    MainWindowAccess::setFactory({});
}

TEST(SplashScreenTest, LoadingThatThrowsEndsInAMessageAndAFailedStart)
{
    TestFolders folders;
    App application;
    RecordedDialogs dialogs;
    Strings::setTables(
        {{QStringLiteral("English"),
          {{QStringLiteral("SORRY_THE_PROGRAM_COULD_NOT_FINISH_STARTING"), QStringLiteral("Could not start")}}}});
    RecordingMainWindow main;
    main.fails = true;
    MainWindowAccess::setFactory([&]() -> MainWindowHost & { return main; });

    SplashScreen &splash = SplashScreen::instance();
    int failures = 0;
    const QMetaObject::Connection counting =
        QObject::connect(&splash, &SplashScreen::loadingFailed, [&] { ++failures; });
    splash.open();
    EXPECT_NO_THROW(splash.mainWindowTimer_Action());
    // The slot captures the local counter by reference and the splash outlives this test, so the
    // connection must not remain.
    QObject::disconnect(counting);
    splash.placementTimer().stop();
    MainWindowAccess::setFactory({});
    Strings::setTables({});

    EXPECT_EQ(main.setups.size(), 1u);
    EXPECT_EQ(failures, 1) << "start-up ends the program with an error status";
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Could not start")});
    EXPECT_FALSE(splash.isVisible());
    EXPECT_FALSE(splash.animationTimer().isActive());
}

} // namespace
