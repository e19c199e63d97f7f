// The 3D-ear button and the viewer link as the main window uses them: the
// link connected the way the program connects it, the viewer found through
// the settings, the button driven by mouse events and its timer.

#include "StandInViewer.h"
#include "TestFiles.h"
#include "Window1Fixture.h"

#include "viewer3d/ExchangeFile.h"
#include "viewer3d/Viewer3D.h"

#include "mainwindow/controls/ListBox.h"
#include "mainwindow/controls/myIconCanvasNoEvents.h"

#include "app/App.h"
#include "i18n/Strings.h"
#include "platform/Folders.h"
#include "platform/Settings.h"
#include "resources/NamedPictures.h"

#include <QEnterEvent>
#include <QFile>
#include <QSettings>
#include <QTest>
#include <QTimer>

namespace {

using TestFiles::readFile;
using TestFiles::writeFile;

// Rows count from 0 and include the section headers. They depend on the items addSampleItems adds
// and on the order of the list, so a change to either moves them.
constexpr int PointRow = 6;    // library point 152 "  Shen Men"
constexpr int ProtocolRow = 4; // library protocol 3 "  Insomnia"
constexpr int ProtocolsHeaderRow = 3;

// Pads the number to four digits: 1 gives "Ear0001" and 96 gives "Ear0096". Frame names count from
// 1, while the button's currImageID counts from 0.
QString frameName(int number)
{
    return QStringLiteral("Ear%1").arg(number, 4, 10, QLatin1Char('0'));
}

// Reads the same pixel as painted(), so that a frame and the drawn button can be compared by one
// colour.
QColor colourOf(const Picture &picture)
{
    return picture.image().pixelColor(10, 10);
}

class Viewer3DWindowTest : public Window1Fixture
{
protected:
    // The settings come first, then the link, then the items and the window, so that the viewer is
    // already configured when a test presses the button.
    void SetUp() override
    {
        const QString user = Folders::userFolder();
        ASSERT_TRUE(Folders::ensureFolder(user));
        {
            // The inner block ends the QSettings object, which writes its values to the file
            // before Settings::reload reads them.
            QSettings settings(user + QLatin1Char('/') + QLatin1String(Settings::FileName), QSettings::IniFormat);
            settings.setValue(QStringLiteral("viewer3d/program"), viewer.program());
            settings.setValue(QStringLiteral("viewer3d/bringToFront"), viewer.raiseCommand());
        }
        Settings::reload();
        Viewer3D::connect(Window1::links());
        addSampleItems();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        // The link ends its viewer before the stand-in's folder goes.
        Window1::links() = Window1Links();
    }

    // The button, the timers and the list are looked up by object name at each call, so renaming
    // one in the window breaks these tests at run time and not at compile time.
    myIconCanvasNoEvents *button() const { return qobject_cast<myIconCanvasNoEvents *>(control("ViewQuorbitIcon")); }
    QTimer *timer(const char *name) const { return window->findChild<QTimer *>(QString::fromLatin1(name)); }
    ListBox *list() const { return qobject_cast<ListBox *>(control("namesListbox")); }
    static QString exchangePath()
    {
        return Folders::privateTemporaryPath() + QLatin1Char('/') + QLatin1String(ExchangeFile::FileName);
    }

    void press() { QTest::mouseClick(button(), Qt::LeftButton, {}, QPoint(40, 20)); }
    // sendEvent delivers the event before it returns, so a test can check the timer on the next
    // line without waiting.
    void enter()
    {
        QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(button(), &event);
    }
    void leave()
    {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(button(), &event);
    }
    // One period of the animation timer.
    void tick() { ASSERT_TRUE(QMetaObject::invokeMethod(timer("AnimateQuorbitIconTimer"), "timeout")); }
    // grab renders the button at once, so the colour belongs to the current frame even if no
    // repaint has been handled yet.
    QColor painted() const { return button()->grab().toImage().pixelColor(10, 10); }

    StandInViewer viewer;
};

// ---- handing the item over ----

TEST_F(Viewer3DWindowTest, PressingTheButtonHandsTheSelectedPointToTheViewer)
{
    // The list as loaded in French.
    app().currLang = QStringLiteral("Français");
    app().ListItems.clear();
    addSampleItems();
    select(PointRow);
    ASSERT_FALSE(button()->isHidden());
    // Any frame but the first will do: a press that reset the picture to 0 would then be noticed.
    button()->currImageID = 37;

    press();
    ASSERT_TRUE(viewer.waitUntilStartCount(1));
    const qint64 pid = viewer.started().first();
    EXPECT_EQ(viewer.argumentsOf(pid), QStringList{exchangePath()});
    const QList<QByteArray> lines = viewer.fileSeenBy(pid).split('\n');
    // LineCount line breaks split the text into LineCount + 1 pieces, the last one following the
    // final break. Stopping here on a wrong size also protects the two indexed reads below.
    ASSERT_EQ(lines.size(), ExchangeFile::LineCount + 1);
    EXPECT_EQ(lines[16], QByteArray("FR"));
    // The name arrives without the two leading spaces it has in the list.
    EXPECT_EQ(lines[17], QByteArray("\"point\",\"152\",\"Shen Men\",\"0\""));

    EXPECT_EQ(button()->currImageID, 37) << "the press leaves the frame";
    EXPECT_FALSE(timer("AnimateQuorbitIconTimer")->isActive());
    // The press itself only starts the wait of one second; the bring-to-front command belongs to
    // the end of that wait.
    QTimer *bring = timer("Bring3DForwardTimer");
    EXPECT_TRUE(bring->isActive());
    EXPECT_TRUE(bring->isSingleShot());
    EXPECT_EQ(bring->interval(), 1000);
}

// The second press replaces the first viewer and keeps a single wait going, so the first viewer's
// id must never reach the bring-to-front command.
TEST_F(Viewer3DWindowTest, TwoQuickLaunchesBringOnlyTheSecondViewerForwardOnce)
{
    select(ProtocolRow);
    QTimer *bring = timer("Bring3DForwardTimer");
    bring->setInterval(24 * 3600 * 1000); // only the test ends the wait
    press();
    ASSERT_TRUE(viewer.waitUntilStartCount(1));
    EXPECT_TRUE(bring->isActive());
    press();
    ASSERT_TRUE(viewer.waitUntilStartCount(2));
    const QList<qint64> started = viewer.started();
    ASSERT_TRUE(viewer.waitUntilEnded(started[0]));
    // A zombie would still count as existing, so this also shows that the ended process has been
    // collected.
    EXPECT_FALSE(StandInViewer::processExists(started[0]));
    EXPECT_TRUE(viewer.raised().isEmpty()) << "nothing comes forward before the wait ends";
    EXPECT_TRUE(bring->isActive());

    // Emitting the signal by hand stands for the end of the wait, without a day's delay.
    ASSERT_TRUE(QMetaObject::invokeMethod(bring, "timeout"));
    ASSERT_TRUE(viewer.waitUntilRaisedCount(1));
    // The %p of the command line has become the second viewer's id: for process 4321 the recorded
    // line is "--pid 4321".
    EXPECT_EQ(viewer.raised(), QStringList{QStringLiteral("--pid %1").arg(started[1])});
}

TEST_F(Viewer3DWindowTest, PressingTheButtonWithoutAViewerSaysSo)
{
    const QString missing = Folders::userFolder() + QStringLiteral("/no-such-viewer");
    {
        // SetUp stored a working viewer, so the entry is overwritten and the settings are loaded
        // again before the press.
        QSettings settings(Folders::userFolder() + QLatin1Char('/') + QLatin1String(Settings::FileName),
                           QSettings::IniFormat);
        settings.setValue(QStringLiteral("viewer3d/program"), missing);
    }
    Settings::reload();
    QHash<QString, Strings::Dictionary> tables = Strings::tables();
    // Each language gets the same short pattern, so the expected message does not depend on the
    // current language. It shows the order of the three values: the program's path, the settings
    // key and the name of the settings file.
    for (Strings::Dictionary &table : tables)
        table.insert(QStringLiteral("SORRY_THE_3D_EAR_VIEWER_COULD_NOT_BE_STARTED"), QStringLiteral("%1 | %2 in %3"));
    Strings::setTables(tables);
    select(PointRow);
    // Earlier messages are dropped so that the comparison below also proves there was exactly one.
    dialogs->clear();
    press();
    EXPECT_EQ(dialogs->messages(), QStringList{missing + QStringLiteral(" | viewer3d/program in settings.ini")});
    EXPECT_FALSE(timer("Bring3DForwardTimer")->isActive());
    EXPECT_TRUE(viewer.started().isEmpty());
}

TEST_F(Viewer3DWindowTest, ClosingTheMainWindowEndsTheViewer)
{
    select(PointRow);
    press();
    ASSERT_TRUE(viewer.waitUntilStartCount(1));
    const qint64 pid = viewer.started().first();
    ASSERT_TRUE(StandInViewer::processExists(pid));

    // No wait follows on purpose: by the time close returns, the viewer must have noted its end
    // and its process must be gone.
    window->close();
    EXPECT_EQ(viewer.ended(), QList<qint64>{pid});
    EXPECT_FALSE(StandInViewer::processExists(pid));
    EXPECT_EQ(shutdowns, 1);
}

TEST_F(Viewer3DWindowTest, NoRowABadIndexAChartOrAHeaderWriteAndStartNothing)
{
    addItem("CHARTS", 30, QStringLiteral("Chart"));
    fillList();
    // The folder has to exist before the test can put its own file there. The text "earlier" is a
    // marker, since a launch that got as far as writing the exchange file would replace it.
    ASSERT_TRUE(Folders::privateTemporary());
    QFile earlier(exchangePath());
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();

    // The point's row, selected, with another text in its hidden index column.
    auto badIndex = [&](const QString &index) {
        // The row is selected while it is still valid and changed afterwards, so the launch meets
        // the bad index only when it reads the cell.
        select(PointRow);
        list()->setCell(PointRow, 1, index);
    };
    const struct
    {
        const char *name;
        std::function<void()> prepare;
    } cases[] = {
        {"no row", [&] { select(-1); }},
        {"protocols header", [&] { select(ProtocolsHeaderRow); }},
        {"information header", [&] { select(0); }},
        {"chart", [&] { select(list()->ListCount() - 1); }},
        {"non-numeric index", [&] { badIndex(QStringLiteral("six")); }},
        {"negative index", [&] { badIndex(QStringLiteral("-1")); }},
        {"index past the items", [&] { badIndex(QStringLiteral("999")); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilding the list removes the bad index that the case before may have left in the
        // point's row.
        fillList();
        c.prepare();
        // The link is called directly and then through the window, so a refusal is checked on both
        // paths.
        EXPECT_FALSE(Window1::links().launchQuorbit());
        window->launchQuorbit(); // what the button's press calls
        EXPECT_EQ(readFile(exchangePath()), QByteArray("earlier"));
        EXPECT_FALSE(timer("Bring3DForwardTimer")->isActive());
    }
    QTest::qWait(200); // a stray start would have recorded itself by now
    EXPECT_TRUE(viewer.started().isEmpty());
}

// ---- the button ----

TEST_F(Viewer3DWindowTest, TheButtonHoldsTheNinetySixFramesInOrder)
{
    // The size is asserted first because the loop indexes the frames without a check of its own.
    ASSERT_EQ(button()->images.size(), 96u);
    for (int i = 0; i < 96; ++i) {
        // Equal cache keys mean that both pictures share the same image data, which is stricter
        // than equal pixels. Index 0 must be "Ear0001" and index 95 "Ear0096".
        EXPECT_EQ(button()->images[size_t(i)].image().cacheKey(),
                  NamedPictures::byName(frameName(i + 1)).image().cacheKey())
            << i;
    }
    EXPECT_EQ(button()->currImageID, 0);
    select(PointRow);
    EXPECT_EQ(painted(), colourOf(NamedPictures::byName(QStringLiteral("Ear0001"))));
}

TEST_F(Viewer3DWindowTest, TheEarTurnsWhileThePointerIsOverItAndWraps)
{
    select(PointRow);
    QTimer *animation = timer("AnimateQuorbitIconTimer");
    enter();
    ASSERT_TRUE(animation->isActive());
    EXPECT_FALSE(animation->isSingleShot());
    EXPECT_EQ(animation->interval(), 20);
    // Setting the interval of a running timer starts it again with the new period, so no real
    // timeout can slip in between the counted ticks.
    animation->setInterval(3600 * 1000); // the test gives the ticks itself from here on

    tick();
    EXPECT_EQ(button()->currImageID, 1);
    EXPECT_EQ(painted(), colourOf(NamedPictures::byName(QStringLiteral("Ear0002"))));
    // Jumping to 94 reaches the end in two ticks: 94 becomes 95, the last frame, and 95 becomes 0.
    button()->currImageID = 94;
    tick();
    EXPECT_EQ(button()->currImageID, 95);
    EXPECT_EQ(painted(), colourOf(NamedPictures::byName(QStringLiteral("Ear0096"))));
    tick();
    EXPECT_EQ(button()->currImageID, 0);
    EXPECT_EQ(painted(), colourOf(NamedPictures::byName(QStringLiteral("Ear0001"))));

    for (int i = 0; i < 10; ++i)
        tick();
    // Leaving stops the timer but keeps the frame. Ten ticks from 0 give index 10, which is
    // "Ear0011", and the next tick after entering again goes on to 11.
    leave();
    EXPECT_FALSE(animation->isActive());
    EXPECT_EQ(button()->currImageID, 10);
    EXPECT_EQ(painted(), colourOf(NamedPictures::byName(QStringLiteral("Ear0011"))));
    enter();
    EXPECT_TRUE(animation->isActive());
    tick();
    EXPECT_EQ(button()->currImageID, 11);

    // A full turn comes back to the same frame.
    for (int i = 0; i < 96; ++i)
        tick();
    EXPECT_EQ(button()->currImageID, 11);

    // The pressing does not stop the turning or move the frame.
    press();
    EXPECT_TRUE(animation->isActive());
    EXPECT_EQ(button()->currImageID, 11);
    leave();
}

TEST_F(Viewer3DWindowTest, AFrameIndexOutsideTheFramesStartsAgainAtTheFirst)
{
    // The values are far past the end, just past it (the last valid index is 95) and below zero.
    // Counting on from -3 would give -2, so the expected 0 shows a restart and not a plain step.
    for (qint64 wrong : {qint64(500), qint64(96), qint64(-3)}) {
        button()->currImageID = wrong;
        button()->grab(); // paints without a frame, does not fail
        tick();
        EXPECT_EQ(button()->currImageID, 0) << wrong;
    }
}

TEST_F(Viewer3DWindowTest, TheButtonShowsForLibraryPointsAndProtocolsOnly)
{
    addItem("PROTOCOLS", 9, QStringLiteral("My protocol"), {1, 1, 0, 0}, true);
    addItem("CHARTS", 30, QStringLiteral("Chart"));
    addItem("INTERACTIVE", 1, QStringLiteral("Map"));
    fillList();
    const struct
    {
        // Id and name are both needed to pick a row: 152 belongs to "Shen Men", which shows the
        // button, and also to "My Shen Men", which does not.
        qint64 id;
        const char *name;
        bool shown;
    } cases[] = {
        {3, "Insomnia", true}, {152, "Shen Men", true}, {152, "My Shen Men", false}, {9, "My protocol", false},
        {30, "Chart", false},  {1, "Map", false},       {0, "INFORMATION", false},   {0, "POINTS", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        qint64 row = -1;
        for (qint64 r = 0; r < list()->ListCount() && row < 0; ++r) {
            const ListItem *item = window->itemAtRow(r);
            const QString name = QString::fromLatin1(c.name);
            // Items are compared without the spaces that indent them in the list. Headers carry
            // translated text, so their key is translated before it is compared.
            if (item && item->ID == c.id && (item->Name.trimmed() == name || item->Name == Strings::translate(name)))
                row = r;
        }
        // Without a match row stays -1, and selecting that would hide the button and let the false
        // cases pass for the wrong reason.
        ASSERT_GE(row, 0);
        select(row);
        EXPECT_EQ(!button()->isHidden(), c.shown);
    }
}

} // namespace
