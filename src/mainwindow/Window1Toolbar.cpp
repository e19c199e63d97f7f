// The toolbar: the icon buttons' set-up and per-language pictures, their
// commands (print, flip, surface, text, notes, frequency zones and arrows,
// legend, device product, 3D ear), the File menu's About and Print, and the
// commands that windows and services above this library carry out.

#include "mainwindow/Window1.h"

#include "mainwindow/controls/EventCanvas.h"
#include "mainwindow/controls/ListBox.h"
#include "mainwindow/controls/myIconCanvas.h"
#include "mainwindow/controls/myIconCanvasNoEvents.h"

#include "mainwindow/MainWindowRules.h"

#include "app/App.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "resources/NamedPictures.h"

#include <QDesktopServices>
#include <QPainter>
#include <QTextBrowser>
#include <QUrl>

using MainWindowRules::ButtonPictures;

namespace {

// Changes the pictures of a button that setUpButton has already prepared, leaving its background,
// parent and lock alone, so it can run again on a change of language or state. An empty disabled
// name keeps the disabled picture the button already has.
void assign(myIconCanvas &button, const ButtonPictures &names)
{
    button.icon = NamedPictures::byName(names.icon);
    button.overIcon = NamedPictures::byName(names.over);
    if (!names.disabled.isEmpty())
        button.disabledIcon = NamedPictures::byName(names.disabled);
    button.showIcon(1);
}

// Stretches the whole picture to the given size without keeping its proportions; a null picture
// draws nothing.
void drawWhole(QPainter &painter, const Picture &picture, int width, int height)
{
    if (picture.isNull())
        return;
    painter.drawImage(QRectF(0, 0, width, height), picture.image(), QRectF(0, 0, picture.width(), picture.height()));
}

} // namespace

// ---- set-up of the buttons ----

namespace {

// First preparation of a button, called from the _Open handlers. Besides the pictures it sets the
// background and the link back to the window, which assign() later relies on being in place. Those
// are set before showIcon so that the first display already has them.
void setUpButton(Window1 &window, myIconCanvas &button, const ButtonPictures &pictures)
{
    button.icon = NamedPictures::byName(pictures.icon);
    button.overIcon = NamedPictures::byName(pictures.over);
    if (!pictures.disabled.isEmpty())
        button.disabledIcon = NamedPictures::byName(pictures.disabled);
    button.bgColor = window.bgColor();
    button.bgImage = NamedPictures::_x_BkgFade();
    button.parentWindowInterface = &window;
    button.showIcon(1);
    button.lockIcon = false;
}

// The _Open handlers that need a language use this one; setup() then replaces their pictures
// through the Update methods, which read the current language.
const QString English = QStringLiteral("English");

} // namespace

void Window1::PrintButton_Open(myIconCanvas &button)
{
    setUpButton(*this, button, MainWindowRules::printButtonPictures(English));
}

void Window1::FlipButton_Open(myIconCanvas &button)
{
    setUpButton(*this, button, MainWindowRules::flipButtonPictures(English));
}

// These pictures hold until setup() calls UpdateAntPostButton, which replaces them if the rules
// have names for the remembered view.
void Window1::AntPostIcon_Open(myIconCanvas &button)
{
    setUpButton(*this, button,
                {QStringLiteral("anterior_icon"), QStringLiteral("anterior_over"), QStringLiteral("anterior_icon")});
}

// Starts with the pictures for shown text; UpdateShowTextButton later goes by the real ShowText
// setting.
void Window1::ShowTextButton_Open(myIconCanvas &button)
{
    setUpButton(*this, button, MainWindowRules::showTextButtonPictures(true, English));
}

void Window1::NotesIcon_Open(myIconCanvas &button)
{
    setUpButton(*this, button, MainWindowRules::notesButtonPictures(English));
}

void Window1::freqZoneIcon_Open(myIconCanvas &button)
{
    setUpButton(*this, button, MainWindowRules::frequencyZonesPictures(false, English));
}

// The arrows start as the zone button starts, with the overlay off: blank and
// disabled, so they neither light up nor take a click before it is switched on.
void Window1::freqZoneNextIcon_Open(myIconCanvas &button)
{
    setUpButton(*this, button, {QString(), QString(), QString()});
    showZoneArrow(button, false);
}

void Window1::freqZonePrevIcon_Open(myIconCanvas &button)
{
    setUpButton(*this, button, {QString(), QString(), QString()});
    showZoneArrow(button, false);
}

// Serves both arrows and tells them apart by object name: anything not called "freqZoneNextIcon"
// gets the previous-arrow pictures. Renaming that widget would therefore give it the wrong arrow.
// Pictures and enabled state change together, so a blank arrow is also a disabled one.
void Window1::showZoneArrow(myIconCanvas &button, bool on)
{
    const bool next = button.objectName() == QLatin1String("freqZoneNextIcon");
    button.icon =
        on ? (next ? NamedPictures::_x_FrequencyModeSelectorNext() : NamedPictures::_x_FrequencyModeSelectorPrev())
           : Picture();
    button.overIcon = on ? (next ? NamedPictures::_x_FrequencyModeSelectorNext_over()
                                 : NamedPictures::_x_FrequencyModeSelectorPrev_over())
                         : Picture();
    button.showIcon(1);
    button.setEnabled(on);
}

// No disabled name is given, so setUpButton leaves the button's disabled picture as it was.
void Window1::zenthraxProButton_Open(myIconCanvas &button)
{
    setUpButton(*this, button, {QStringLiteral("zenthrax_icon"), QStringLiteral("zenthrax_over"), {}});
}

void Window1::ViewQuorbitIcon_Open(myIconCanvasNoEvents &button)
{
    button.bgColor = bgColor_;
    button.bgImage = NamedPictures::_x_BkgFade();
    button.parentWindowInterface = this;
    // Cleared first, so that opening the button again does not append a second set of frames.
    button.images.clear();
    // The number is padded to four digits, from "Ear0001" to "Ear0096". Frames count from 1 but
    // the images from 0, so "Ear0001" is image 0.
    for (int frame = 1; frame <= 96; ++frame)
        button.images.push_back(NamedPictures::byName(QStringLiteral("Ear%1").arg(frame, 4, 10, QLatin1Char('0'))));
    button.currImageID = 0;
    button.refresh(true);
}

// ---- per-language pictures ----

void Window1::UpdateFrequencyZonesIcon()
{
    // Reads the overlay flag as it stands, so a handler that switches the overlay must change the
    // flag before calling this.
    assign(*freqZoneIcon, MainWindowRules::frequencyZonesPictures(overlayFreqZones_, app().currLang));
}

void Window1::UpdateNotesButtonIcon()
{
    assign(*NotesIcon, MainWindowRules::notesButtonPictures(app().currLang));
}

void Window1::UpdateFlipButton()
{
    assign(*FlipButton, MainWindowRules::flipButtonPictures(app().currLang));
}

void Window1::UpdatePrintButton()
{
    assign(*PrintButton, MainWindowRules::printButtonPictures(app().currLang));
}

void Window1::UpdateShowTextButton()
{
    assign(*ShowTextButton, MainWindowRules::showTextButtonPictures(app().ShowText, app().currLang));
}

// The rules may have no pictures for a view. Then the button keeps its present ones, the
// remembered view stays as it was, and the button is only shown again.
void Window1::updateAntPostButtonCaption(qint64 view)
{
    if (const auto names = MainWindowRules::antPostButtonPictures(view, app().currLang)) {
        antPostCaptionView_ = view;
        assign(*AntPostIcon, *names);
        return;
    }
    AntPostIcon->showIcon(1);
}

// Uses the view remembered from the last successful caption change, not the selected item's, so a
// new language redraws the same caption even when no row is selected.
void Window1::UpdateAntPostButton()
{
    updateAntPostButtonCaption(antPostCaptionView_);
}

// ---- commands ----

namespace {

// An entry left empty in Window1Links gives null instead of a call on an empty std::function,
// which would throw.
QWidget *fromAccessor(const std::function<QWidget *()> &accessor)
{
    return accessor ? accessor() : nullptr;
}

} // namespace

bool Window1::PrintButton_MouseDown(qint64, qint64)
{
    showCentred(fromAccessor(links().printOptionsWindow));
    return false;
}

bool Window1::_FilePrint_Action()
{
    showCentred(fromAccessor(links().printOptionsWindow));
    return true;
}

bool Window1::_FileAboutVintoral_Action()
{
    showCentred(fromAccessor(links().aboutBox));
    return true;
}

// Switches the view of the whole list, not just the selected item, so items selected later appear
// flipped too. The rules are told which of the four views an item has, as items can differ in
// that.
bool Window1::FlipButton_MouseDown(qint64, qint64)
{
    for (const auto &item : app().ListItems) {
        item->CurrPicture = MainWindowRules::flippedView(item->CurrPicture, item->HasAntLeft(), item->HasAntRight(),
                                                         item->HasPostLeft(), item->HasPostRight());
    }
    // With no row selected every view is switched all the same; there is no
    // picture to compose.
    if (ListItem *item = selectedItem()) {
        // Composed only after the loop, so that the item already carries its new view; the canvas
        // is redrawn once currImage holds the result.
        app().currImage = composeItemPicture(*item);
        redrawEarCanvas();
    }
    return false;
}

// Unlike the flip command, this changes the selected item alone, and does nothing without one. The
// view is switched first because the caption, picture, message and description that follow are all
// refreshed for the item in its new view.
bool Window1::AntPostIcon_MouseDown(qint64, qint64)
{
    ListItem *item = selectedItem();
    if (!item)
        return false;
    item->CurrPicture = MainWindowRules::otherSurfaceView(item->CurrPicture);
    // Passing the new view also records it for later language changes, provided the rules have
    // pictures for it.
    updateAntPostButtonCaption(item->CurrPicture);
    app().currImage = composeItemPicture(*item);
    SetCurrMessage(*item);
    redrawEarCanvas();
    loadCurrListItemDescription();
    return false;
}

bool Window1::ShowTextButton_MouseDown(qint64, qint64)
{
    App &application = app();
    // Switched before the calls below: the button's pictures and the split computed by
    // HandleResize both read this flag. Hiding the viewer alone would not give its room to the
    // canvas.
    application.ShowText = !application.ShowText;
    webViewer->setVisible(application.ShowText);
    UpdateShowTextButton();
    HandleResize();
    return false;
}

bool Window1::NotesIcon_MouseDown(qint64, qint64)
{
    const ListItem *item = selectedItem();
    if (!item || !links().openNotesEditor)
        return false;
    // The custom flag is needed with the id and type, because the user's own items and the
    // library's are numbered apart and can share both.
    links().openNotesEditor(item->ID, item->ItemType, item->isCustom);
    return false;
}

bool Window1::freqZoneIcon_MouseDown(qint64, qint64)
{
    overlayFreqZones_ = !overlayFreqZones_;
    // The arrows are made visible only when the overlay goes on. When it goes off they are not
    // hidden here but turned blank and disabled by showZoneArrow.
    if (overlayFreqZones_) {
        freqZoneNextIcon->setVisible(true);
        freqZonePrevIcon->setVisible(true);
    }
    showZoneArrow(*freqZoneNextIcon, overlayFreqZones_);
    showZoneArrow(*freqZonePrevIcon, overlayFreqZones_);
    // Placed from the zone button's present position, since HandleResize may have moved it since
    // the arrows were last placed.
    const MainWindowRules::ArrowLefts arrows =
        MainWindowRules::zoneArrowLefts(freqZoneIcon->x(), freqZoneIcon->width(), freqZonePrevIcon->width());
    freqZoneNextIcon->move(arrows.next, freqZoneNextIcon->y());
    freqZonePrevIcon->move(arrows.prev, freqZonePrevIcon->y());
    UpdateFrequencyZonesIcon();
    // Switching the overlay reloads the whole item, while the arrows reload only its description.
    loadCurrListItem();
    return false;
}

// Steps to the next overlay type and reloads the description to show it. The zone button's handler
// does not reset the type itself.
bool Window1::freqZoneNextIcon_MouseDown(qint64, qint64)
{
    currOverlayType_ = MainWindowRules::nextOverlayType(currOverlayType_);
    loadCurrListItemDescription();
    return false;
}

bool Window1::freqZonePrevIcon_MouseDown(qint64, qint64)
{
    currOverlayType_ = MainWindowRules::previousOverlayType(currOverlayType_);
    loadCurrListItemDescription();
    return false;
}

void Window1::showLegendIconCanvas_Paint(QPainter &painter, int width, int height)
{
    drawWhole(painter, NamedPictures::_x_showLegendIcon(), width, height);
}

void Window1::showLegendIconCanvas_MouseEnter()
{
    showLegendIconCanvas->setCursor(Qt::PointingHandCursor);
}

void Window1::showLegendIconCanvas_MouseExit()
{
    showLegendIconCanvas->setCursor(Qt::ArrowCursor);
}

bool Window1::showLegendIconCanvas_MouseDown(qint64, qint64)
{
    // The legend may already be open behind another window, so it is raised and activated as well
    // as shown.
    if (QWidget *legend = fromAccessor(links().legendWindow)) {
        legend->show();
        legend->raise();
        legend->activateWindow();
    }
    return false;
}

bool Window1::zenthraxProButton_MouseDown(qint64, qint64)
{
    const QUrl page(Settings::current().deviceProductPage());
    // With no page set the press is only logged, and no browser is opened.
    if (page.isEmpty()) {
        Log::debug(QStringLiteral("No device product page is set"));
        return false;
    }
    if (links().openUrl)
        links().openUrl(page);
    else
        QDesktopServices::openUrl(page);
    return false;
}

// ---- 3D-ear button ----

void Window1::ViewQuorbitIcon_MouseEnter()
{
    // The timer repeats while the pointer is over the button, advancing one frame per timeout.
    // Leaving stops it without resetting the frame, so the next entry goes on from there.
    AnimateQuorbitIconTimer->setSingleShot(false);
    AnimateQuorbitIconTimer->start();
}

void Window1::ViewQuorbitIcon_MouseExit()
{
    AnimateQuorbitIconTimer->stop();
}

bool Window1::ViewQuorbitIcon_MouseDown(qint64, qint64)
{
    launchQuorbit();
    return false;
}

void Window1::AnimateQuorbitIconTimer_Action()
{
    const qint64 next = ViewQuorbitIcon->currImageID + 1;
    // Wraps round at the end: with 96 images, index 95 leads to 96, which is out of range and
    // becomes 0. An empty image list also gives 0. The cast keeps the comparison signed.
    ViewQuorbitIcon->currImageID = next > 0 && next < qint64(ViewQuorbitIcon->images.size()) ? next : 0;
    ViewQuorbitIcon->refresh(true);
}

void Window1::Bring3DForwardTimer_Action()
{
    if (links().bring3DForward)
        links().bring3DForward();
}

// The condition itself performs the launch. The timer that brings the viewer forward starts only
// when the link reports that a viewer started.
void Window1::launchQuorbit()
{
    // A launch within the wait starts it again: one activation, a second after the last launch.
    if (links().launchQuorbit && links().launchQuorbit())
        Bring3DForwardTimer->start();
}

// Event_Close calls this as one of its last steps, after the databases are closed.
void Window1::killQuorbit()
{
    if (links().killQuorbit)
        links().killQuorbit();
}

// ---- custom-item commands ----

void Window1::AddNewItemIcon_Paint(QPainter &painter, int width, int height)
{
    drawWhole(painter, NamedPictures::_x_AddItemIcon(), width, height);
}

void Window1::AddNewItemIcon_MouseEnter()
{
    AddNewItemIcon->setCursor(Qt::PointingHandCursor);
}

void Window1::AddNewItemIcon_MouseExit()
{
    AddNewItemIcon->setCursor(Qt::ArrowCursor);
}

bool Window1::AddNewItemIcon_MouseDown(qint64 x, qint64 y)
{
    // The press is relative to the icon, while the menu needs a screen position: a press at (6, 8)
    // on an icon at (500, 40) opens it at (506, 48).
    if (links().addNewItem)
        links().addNewItem(AddNewItemIcon->mapToGlobal(QPoint(int(x), int(y))));
    return false;
}

void Window1::editThisItemIcon_Paint(QPainter &painter, int width, int height)
{
    drawWhole(painter, NamedPictures::_x_editItemIcon(), width, height);
}

void Window1::editThisItemIcon_MouseEnter()
{
    editThisItemIcon->setCursor(Qt::PointingHandCursor);
}

void Window1::editThisItemIcon_MouseExit()
{
    editThisItemIcon->setCursor(Qt::ArrowCursor);
}

bool Window1::editThisItemIcon_MouseDown(qint64, qint64)
{
    if (links().editThisItem)
        links().editThisItem();
    return false;
}

void Window1::deleteThisItemIcon_Paint(QPainter &painter, int width, int height)
{
    drawWhole(painter, NamedPictures::_x_deleteItemIcon(), width, height);
}

void Window1::deleteThisItemIcon_MouseEnter()
{
    deleteThisItemIcon->setCursor(Qt::PointingHandCursor);
}

void Window1::deleteThisItemIcon_MouseExit()
{
    deleteThisItemIcon->setCursor(Qt::ArrowCursor);
}

// Nothing is removed or asked here; the linked command does the whole work, and without one the
// press has no effect.
bool Window1::deleteThisItemIcon_MouseDown(qint64, qint64)
{
    if (links().deleteThisItem)
        links().deleteThisItem();
    return false;
}

// ---- printing, developer tools, online services ----

void Window1::DoPrinting(bool everything)
{
    if (links().doPrinting)
        links().doPrinting(everything);
}

// Vertical positions grow downwards, so up is -1 and down is 1. Event_Open hides the four move
// buttons.
void Window1::PointMoveUpButton_Action()
{
    if (links().movePoints)
        links().movePoints(0, -1);
}

void Window1::PointMoveDownButton_Action()
{
    if (links().movePoints)
        links().movePoints(0, 1);
}

void Window1::PointMoveLeftButton_Action()
{
    if (links().movePoints)
        links().movePoints(-1, 0);
}

void Window1::PointMoveRightButton_Action()
{
    if (links().movePoints)
        links().movePoints(1, 0);
}

void Window1::DumpPointsButton_Action()
{
    if (links().dumpPoints)
        links().dumpPoints();
}

// Only the first activation starts the update-check timer; the flag makes later ones, such as
// returning from another program, do nothing.
void Window1::Event_Activate()
{
    if (activatedOnce_)
        return;
    activatedOnce_ = true;
    Timer1->setSingleShot(true);
    Timer1->start();
}

void Window1::Timer1_Action()
{
    if (links().updateCheckTimer)
        links().updateCheckTimer();
}

bool Window1::StatusLabel_MouseDown(qint64, qint64)
{
    if (links().statusLabelClicked)
        links().statusLabelClicked();
    return false;
}

// Keeps the latest numbers on the timer and starts its wait anew. Reports arriving faster than the
// interval thus merge into one action: 100 and then 300 of 1000 in quick succession pass on only
// 300. The total comes before the received amount, in the same order as in the downloadProgress
// link.
void Window1::updateDownloadProgress(qint64 total, qint64 received)
{
    DownloadUpdateProgress->amtToDownload = total;
    DownloadUpdateProgress->amtDownloaded = received;
    DownloadUpdateProgress->setSingleShot(true);
    DownloadUpdateProgress->start();
}

void Window1::DownloadUpdateProgress_Action()
{
    if (links().downloadProgress)
        links().downloadProgress(DownloadUpdateProgress->amtToDownload, DownloadUpdateProgress->amtDownloaded);
}

// A check the user asks for goes through its own link entry, apart from the automatic one that
// Timer1 triggers.
bool Window1::_FileCheckForUpdates_Action()
{
    if (links().checkForUpdates)
        links().checkForUpdates();
    return true;
}
