// The real program's main window on the generated sample content, in each of
// the five languages, resized from its smallest size up: no two controls lie
// over one another, and the language label shows only where its text fits.

#include "EventLoopRun.h"
#include "RecordedDialogs.h"
#include "TestFolders.h"

#include "app/App.h"
#include "mainwindow/Window1.h"
#include "mainwindow/controls/ListBox.h"
#include "startup/MainWindowHost.h"
#include "startup/MenuBars.h"
#include "startup/StartUp.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace EventLoopRun;

template <typename T = QWidget> T *control(const char *name)
{
    return window1().content()->findChild<T *>(QString::fromLatin1(name));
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

TEST(MainWindowLayoutRun, NoTwoControlsOverlapAtAnySizeInEveryLanguage)
{
    if (!QFileInfo::exists(TestFolders::sampleResources() + QStringLiteral("/tu.dat")))
        GTEST_SKIP() << "no generated sample content";
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen || screen->geometry().width() < 1920 || screen->geometry().height() < 1200)
        GTEST_SKIP() << "not started on the 1920 x 1200 screen";
    RecordedDialogs dialogs(DialogButton::Cancel);
    TestFolders folders;
    App application;
    MenuBars::installDefaultMenuBar();
    MainWindowAccess::setFactory([]() -> MainWindowHost & { return window1(); });
    StartUp::Event_Open(application);
    ASSERT_EQ(runUntil([] { return window1Exists() && window1().isVisible(); }), Reached);
    Window1 &window = window1();
    QWidget &content = *window.content();
    auto *languages = control<QComboBox>("PopupMenu1");
    auto *label = control<QLabel>("LanguageSelectorLabel");
    ASSERT_TRUE(languages && label);
    const qint64 row = protocolRow(window);
    ASSERT_GE(row, 0) << "the sample content has a protocol with both surfaces";
    control<ListBox>("namesListbox")->setListIndex(row);
    // The frequency zones on: their arrows show under the zone button.
    QTest::mousePress(control("freqZoneIcon"), Qt::LeftButton);
    ASSERT_TRUE(control("freqZonePrevIcon")->isVisible());

    const QSize sizes[] = {{800, 600}, {820, 600}, {860, 640}, {900, 700}, {1024, 700}, {1280, 800}, {1900, 1100}};
    for (const QString language : {"English", "Español", "Deutsch", "Français", "Português"}) {
        if (application.currLang != language) {
            const int index = languages->findText(language);
            ASSERT_GE(index, 0);
            languages->setCurrentIndex(index);
            emit languages->activated(index);
            ASSERT_EQ(application.currLang, language);
        }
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

} // namespace
