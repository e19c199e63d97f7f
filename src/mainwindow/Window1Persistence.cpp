// Opening and closing of the main window, and what it keeps across runs: its
// frame and the selected item, in the preference store.

#include "mainwindow/Window1.h"

#include "mainwindow/controls/ListBox.h"

#include "mainwindow/MainWindowRules.h"

#include "app/App.h"
#include "app/PrefsStore.h"
#include "app/Utilities.h"
#include "platform/Dialogs.h"
#include "platform/Folders.h"
#include "platform/Log.h"
#include "startup/ImagesFetcher.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLayout>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <exception>
#include <functional>

namespace {

const QString KeyTop = QStringLiteral("mainWindowTop");
const QString KeyLeft = QStringLiteral("mainWindowLeft");
const QString KeyWidth = QStringLiteral("mainWindowWidth");
const QString KeyHeight = QStringLiteral("mainWindowHeight");
const QString KeyItemID = QStringLiteral("currListItemID");
const QString KeyItemType = QStringLiteral("currListItemType");
// "1" for an item of the user's own, "0" for a library item: the two are
// numbered apart, so one id and type can name an item of each.
const QString KeyItemIsCustom = QStringLiteral("currListItemIsCustom");

// One step of the closing: whatever it meets, the closing goes on.
void closingStep(const char *name, const std::function<void()> &step)
{
    try {
        step();
    } catch (const std::exception &e) {
        Log::debug(QStringLiteral("Closing: %1 failed: %2").arg(QLatin1String(name), QString::fromUtf8(e.what())));
    } catch (...) {
        Log::debug(QStringLiteral("Closing: %1 failed").arg(QLatin1String(name)));
    }
}

} // namespace

QRect Window1::mainScreenGeometry() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

QRect Window1::mainScreenAvailableGeometry() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// ---- opening and closing ----

void Window1::Event_Open()
{
    App &application = app();
    if (!application.installationID.isEmpty() && links().startUsageStats)
        links().startUsageStats(application.myAppName);
    PointMoveDownButton->setVisible(false);
    PointMoveUpButton->setVisible(false);
    PointMoveLeftButton->setVisible(false);
    PointMoveRightButton->setVisible(false);
    // Visible where it lies: wholly left of the content area, still disabled.
    DumpPointsButton->setVisible(true);
}

void Window1::Event_Close()
{
    if (closed_)
        return;
    closed_ = true;
    App &application = app();
    // Once the windows are gone nothing may open a message over nothing: a
    // step that fails (a full disk failing the preferences) goes to the log.
    const Dialogs::Silence silence;

    // Every window goes at once; what the closing still does (the statistics'
    // upload) runs with none of them shown.
    closingStep("windows", [] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->isVisible())
                window->hide();
        }
    });
    closingStep("usage statistics", [&] {
        if (!application.installationID.isEmpty() && links().finishUsageStats)
            links().finishUsageStats(application.installationID);
    });
    closingStep("list selection", [&] { SaveListSelection(); });
    closingStep("window frame", [&] {
        frameSaveTimer_.stop();
        SaveWindowLocation();
    });
    // The picture fetcher reads the picture databases: it stops before they close.
    closingStep("picture fetcher", [&] {
        ImagesFetcherTimer->stop();
        if (ipf)
            ipf->cancel();
    });
    closingStep("databases", [&] {
        for (Database *db : {&application.notesDB, &application.imgDB, &application.imgDBLocalized,
                             &application.imgLocDB, &application.txtDB}) {
            if (db->isOpen())
                db->close();
        }
    });
    closingStep("temporary folder", [] { Utilities::removePrivateTemporaryFolder(); });
    closingStep("3D viewer", [&] { killQuorbit(); });
    closingStep("shutdown", [&] {
        if (links().shutdown)
            links().shutdown();
        else
            application.shutdown();
    });
}

void Window1::Event_Moved()
{
    // Once the window manager has framed the shown window, its frame counts
    // too; later moves are the user's own.
    if (isVisible() && !fittedWithFrame_) {
        keepWithinScreen();
        fittedWithFrame_ = frameGeometry() != geometry();
    }
    scheduleFrameSave();
    // A frame applied while the window was hidden did not know the window
    // manager's frame; apply it once more now that the frame is known.
    if (frameToConfirm_ && isVisible() && frameGeometry() != geometry()) {
        const QRect frame = *frameToConfirm_;
        frameToConfirm_.reset();
        applyFrame(frame);
    }
}

// ---- frame ----

void Window1::scheduleFrameSave()
{
    if (!frameRestored_ || closed_ || frameSaveTimer_.isActive())
        return;
    frameSaveTimer_.start();
}

void Window1::SaveWindowLocation()
{
    // Moves made before the stored frame was read (the splash screen placing
    // the window) must not overwrite it.
    if (!frameRestored_)
        return;
    const QRect screen = mainScreenGeometry();
    if (screen.isEmpty())
        return;
    const MainWindowRules::StoredFrame frame = MainWindowRules::toStoredFrame(frameGeometry(), screen);
    PrefsStore store(app().myAppName);
    if (!store.openDB())
        return;
    store.prefsUpsert(KeyTop, MainWindowRules::storedText(frame.top));
    store.prefsUpsert(KeyLeft, MainWindowRules::storedText(frame.left));
    store.prefsUpsert(KeyWidth, MainWindowRules::storedText(frame.width));
    store.prefsUpsert(KeyHeight, MainWindowRules::storedText(frame.height));
    store.closeDB();
}

void Window1::RestoreMainWindow()
{
    PrefsStore store(app().myAppName);
    const bool open = store.openDB();
    const qint64 top = MainWindowRules::storedNumber(store.getPref(KeyTop));
    const qint64 left = MainWindowRules::storedNumber(store.getPref(KeyLeft));
    const qint64 width = MainWindowRules::storedNumber(store.getPref(KeyWidth));
    const qint64 height = MainWindowRules::storedNumber(store.getPref(KeyHeight));
    if (open)
        store.closeDB();

    const QRect screen = mainScreenGeometry();
    if (!screen.isEmpty() && MainWindowRules::acceptStoredFrame(left, top, width, height, screen.size()))
        applyFrame(MainWindowRules::fromStoredFrame(left, top, width, height, screen));
    frameRestored_ = true;
}

void Window1::keepWithinScreen()
{
    const QRect available = mainScreenAvailableGeometry();
    if (available.isEmpty())
        return;
    // The window manager's frame is known once the window is shown; before,
    // frame and window are the same.
    const int decorations = frameGeometry().height() - geometry().height();
    const int bar = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    const int room = available.height() - decorations - bar;
    content_->setMinimumHeight(std::clamp(room, 1, int(MinimumHeight)));
    if (layout())
        layout()->activate(); // the window's own minimum follows the content's now
    if (frameGeometry().height() > available.height())
        resize(width(), std::max(1, available.height() - decorations));
    const QRect frame = frameGeometry();
    int top = frame.top();
    if (frame.bottom() > available.bottom())
        top = available.bottom() - frame.height() + 1;
    top = std::max(top, available.top());
    if (top != frame.top())
        move(frame.left(), top);
}

void Window1::applyFrame(const QRect &frame)
{
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    const int leftMargin = inner.left() - outer.left();
    const int topMargin = inner.top() - outer.top();
    const int rightMargin = outer.right() - inner.right();
    const int bottomMargin = outer.bottom() - inner.bottom();
    if (!isVisible() && outer == inner)
        frameToConfirm_ = frame;
    setGeometry(frame.adjusted(leftMargin, topMargin, -rightMargin, -bottomMargin));
}

// ---- selection ----

void Window1::SaveListSelection()
{
    // With no row selected the stored selection stays as it was.
    const ListItem *item = selectedItem();
    if (!item)
        return;
    PrefsStore store(app().myAppName);
    if (!store.openDB())
        return;
    store.prefsUpsert(KeyItemID, QString::number(item->ID));
    store.prefsUpsert(KeyItemType, item->ItemType);
    store.prefsUpsert(KeyItemIsCustom, item->isCustom ? QStringLiteral("1") : QStringLiteral("0"));
    store.closeDB();
}

void Window1::RestoreListSelection()
{
    PrefsStore store(app().myAppName);
    const bool open = store.openDB();
    const qint64 storedID = MainWindowRules::storedNumber(store.getPref(KeyItemID));
    const QString storedType = store.getPref(KeyItemType);
    // A store written before the origin was kept has none: then the earlier
    // row of that id and type is taken.
    const QString storedOrigin = store.getPref(KeyItemIsCustom);
    const bool originStored = !storedOrigin.isEmpty();
    const bool storedCustom = MainWindowRules::storedNumber(storedOrigin) != 0;
    if (open)
        store.closeDB();

    if (storedID > 0 && !storedType.isEmpty()) {
        for (qint64 row = 0; row < namesListbox->ListCount(); ++row) {
            const ListItem *item = itemAtRow(row);
            if (item && item->ID == storedID && item->ItemType == storedType &&
                (!originStored || item->isCustom == storedCustom)) {
                namesListbox->setListIndex(row);
                return;
            }
        }
    }
    if (namesListbox->ListCount() > 0)
        namesListbox->setListIndex(0);
}
