// The real program's main window on the generated sample content, in each of
// the five languages, resized from its smallest size up: no two controls lie
// over one another, the language label shows only where its text fits, and
// the ear canvas's notice lines keep clear of the picture.

#include "MainWindowDriving.h"
#include "RecordedDialogs.h"
#include "TestFolders.h"

#include "app/App.h"
#include "mainwindow/Window1.h"
#include "mainwindow/controls/EventCanvas.h"
#include "mainwindow/controls/ListBox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace MainWindowDriving;

template <typename T = QWidget> T *control(const char *name)
{
    return window1().content()->findChild<T *>(QString::fromLatin1(name));
}

bool onLargeScreen()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen && screen->geometry().width() >= 1920 && screen->geometry().height() >= 1200;
}

// The first protocol with pictures of both surfaces of the left ear.
qint64 protocolRow(Window1 &window)
{
    auto *list = control<ListBox>("namesListbox");
    for (qint64 row = 0; row < list->ListCount(); ++row) {
        const ListItem *item = window.itemAtRow(row);
        if (item && item->kind() == ListItem::Kind::Protocol && item->HasAntLeft() && item->HasPostLeft())
            return row;
    }
    return -1;
}

// The pairs of controls the user sees that lie over one another, by name.
std::string overlaps(QWidget &content)
{
    std::vector<QWidget *> shown;
    for (QWidget *w : content.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (w->isVisibleTo(&content) && !w->geometry().isEmpty())
            shown.push_back(w);
    }
    std::string found;
    for (size_t i = 0; i < shown.size(); ++i) {
        for (size_t j = i + 1; j < shown.size(); ++j) {
            if (shown[i]->geometry().intersects(shown[j]->geometry()))
                found += shown[i]->objectName().toStdString() + " and " + shown[j]->objectName().toStdString() + "; ";
        }
    }
    return found;
}

// The program started on the sample content, its message boxes recorded.
class MainWindowLayoutRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QFileInfo::exists(TestFolders::sampleResources() + QStringLiteral("/tu.dat")))
            GTEST_SKIP() << "no generated sample content";
        if (!onLargeScreen())
            GTEST_SKIP() << "not started on the 1920 x 1200 screen";
        ASSERT_NO_FATAL_FAILURE(startProgram(application));
    }

    RecordedDialogs dialogs{DialogButton::Cancel};
    TestFolders folders;
    App application;
};

TEST_F(MainWindowLayoutRun, NoTwoControlsOverlapAtAnySizeInEveryLanguage)
{
    Window1 &window = window1();
    QWidget &content = *window.content();
    auto *label = control<QLabel>("LanguageSelectorLabel");
    ASSERT_TRUE(control<QComboBox>("PopupMenu1") && label);
    const qint64 row = protocolRow(window);
    ASSERT_GE(row, 0) << "the sample content has a protocol with both surfaces";
    control<ListBox>("namesListbox")->setListIndex(row);
    // The frequency zones on: their arrows show under the zone button.
    QTest::mousePress(control("freqZoneIcon"), Qt::LeftButton);
    ASSERT_TRUE(control("freqZonePrevIcon")->isVisible());

    const QSize sizes[] = {{800, 600}, {820, 600}, {860, 640}, {900, 700}, {1024, 700}, {1280, 800}, {1900, 1100}};
    for (const QString language : {"English", "Español", "Deutsch", "Français", "Português"}) {
        ASSERT_NO_FATAL_FAILURE(chooseLanguage(window, language));
        // What else the window shows at times: the status line, and the
        // delete button of the user's own items.
        window.setStatusMessage(QStringLiteral("Downloading Update: 45.3%, Time Remaining: 12:05"));
        control("deleteThisItemIcon")->setVisible(true);
        for (const QSize size : sizes) {
            SCOPED_TRACE(testing::Message()
                         << language.toStdString() << ", " << size.width() << " x " << size.height());
            window.resize(size.width(), size.height() + window.height() - content.height());
            QCoreApplication::processEvents();
            ASSERT_EQ(content.size(), size);
            EXPECT_EQ(overlaps(content), "");
            if (label->isVisible()) {
                EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
            }
            if (size.width() >= 1024) {
                EXPECT_TRUE(label->isVisible()) << "at the design width the label shows";
            }
        }
    }
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(QLatin1Char('|')).toStdString();
}

// The first and the last row of a picture with a pixel that is not fully
// transparent; -1 and -1 for a clear picture.
std::pair<int, int> inkedRows(const Picture &picture)
{
    int top = -1, bottom = -1;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y).alpha() != 0) {
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
        }
    }
    return {top, bottom};
}

TEST_F(MainWindowLayoutRun, CopyrightNoticeKeepsClearOfThePictureAtAnySizeInEveryLanguage)
{
    Window1 &window = window1();
    QWidget &content = *window.content();
    auto *list = control<ListBox>("namesListbox");
    auto *canvas = control<EventCanvas>("Canvas1");
    ASSERT_TRUE(list && canvas);

    const QSize sizes[] = {{800, 600}, {1024, 700}, {1280, 600}, {1280, 800}, {1900, 1100}};
    for (const QString language : {"English", "Español", "Deutsch", "Français", "Português"}) {
        ASSERT_NO_FATAL_FAILURE(chooseLanguage(window, language));
        list->setListIndex(0); // the information page: its picture is the legend
        ASSERT_TRUE(window.selectedItem() && window.selectedItem()->isInformationPage());
        const Picture legend = application.currImage;
        ASSERT_FALSE(legend.isNull());
        for (const bool textShown : {true, false}) {
            if (application.ShowText != textShown)
                QTest::mousePress(control("ShowTextButton"), Qt::LeftButton);
            ASSERT_EQ(application.ShowText, textShown);
            for (const QSize size : sizes) {
                SCOPED_TRACE(testing::Message() << language.toStdString() << ", " << size.width() << " x "
                                                << size.height() << (textShown ? ", text shown" : ", text hidden"));
                window.resize(size.width(), size.height() + window.height() - content.height());
                QCoreApplication::processEvents();
                ASSERT_EQ(content.size(), size);
                ASSERT_TRUE(window.drawEarCanvasNow(true));
                const QRect picture(int(application.currImageDrawX), int(application.currImageDrawY),
                                    int(application.currImageDrawWidth), int(application.currImageDrawHeight));
                ASSERT_TRUE(QRect(QPoint(0, 0), canvas->size()).contains(picture)) << "the legend shows whole";

                // The same drawing with a clear picture of the legend's size
                // leaves only what the renderer adds: the notice lines.
                Picture target(canvas->width(), canvas->height());
                Graphics g(target);
                Picture clear(legend.width(), legend.height());
                ASSERT_TRUE(window.DrawPictureToGraphics(clear, g, false, false, false, window, true, true, true,
                                                         DrawTarget::PrinterOrPicture));
                const auto [top, bottom] = inkedRows(target);
                ASSERT_GE(top, 0) << "the notice is drawn";
                EXPECT_GT(top, picture.bottom()) << "the notice lies below the picture";
                EXPECT_LT(bottom, target.height() - 1) << "and above the canvas's frame";
            }
        }
    }
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(QLatin1Char('|')).toStdString();
}

} // namespace
