#pragma once

#include "mainwindow/DisplayState.h"
#include "mainwindow/UpdaterInterface.h"
#include "mainwindow/Window1Links.h"
#include "mainwindow/controls/DownloadUpdateProgressTimer.h"
#include "mainwindow/controls/ZoomyWindow.h"
#include "mainwindow/controls/myIconCanvasInterface.h"

#include "content/DescriptionContext.h"
#include "content/ListItem.h"
#include "layout/PointDescriptor.h"
#include "platform/Picture.h"
#include "startup/MainWindowHost.h"

#include <QColor>
#include <QCursor>
#include <QDateTime>
#include <QImage>
#include <QMainWindow>
#include <QPainter>
#include <QPointer>
#include <QSize>
#include <QTimer>

#include <optional>
#include <vector>

class EventCanvas;
class EventLabel;
class ListBox;
class myIconCanvas;
class myIconCanvasNoEvents;
class QComboBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;
class QSlider;
class QTextBrowser;
class ImagesFetcher; // the background picture fetcher (loading phase)
namespace DisplayRules {
struct ToolbarVisibility;
}
class DownloaderThread; // the running update download (online services)

// The application's main window: the item list at the left, the ear canvas in
// the centre, the HTML description at the right, the zoom row above and the
// toolbar of icon buttons below. One instance per run, created hidden by
// window1() and shown by the loading phase (`setup`); closing it ends the
// program. The content area (the central widget) has the design size
// 1024 x 700 and can shrink to 800 x 600; every control sits directly on it
// under its design name (objectName) and keeps its anchored edges.
//
// The implementation is split by concern:
//   Window1.cpp            construction, controls, anchors, window events, helpers
//   Window1Layout.cpp      HandleResize, background painting
//   Window1Toolbar.cpp     toolbar buttons, their pictures, menu commands, 3D-ear animation
//   Window1Persistence.cpp frame and selection persistence, opening and closing
//   Window1Language.cpp    interface texts, language switch, status line, load progress
//   Window1Setup.cpp       the loading phase
//   Window1ItemList.cpp    item list and search
//   Window1Display.cpp     item display, description and the ear canvas renderer
//   Window1Canvas.cpp      the ear canvas's zoom, pan, click and hover
class Window1 : public QMainWindow,
                public MainWindowHost,
                public myIconCanvasInterface,
                public ZoomyWindow,
                public UpdaterInterface
{
    Q_OBJECT

public:
    static constexpr int DesignWidth = 1024;
    static constexpr int DesignHeight = 700;
    static constexpr int MinimumWidth = 800;
    static constexpr int MinimumHeight = 600;
    static constexpr int MaximumSide = 32000;
    // Moves and resizes are written to the preference store at most this often.
    static constexpr int FrameSaveDelayMs = 250;

    // Builds the window hidden, with its menu bar, properties and controls,
    // and raises its open event. The first window built becomes the one that
    // window1() returns (tests build their own).
    Window1();
    ~Window1() override;

    // What the windows and services above this one provide (start-up fills it).
    static Window1Links &links();

    // ---- MainWindowHost ----
    QWidget *widget() override { return this; }
    bool setup(bool reload) override; // Window1Setup.cpp
    // Starts a new background picture fetcher (stopping the previous one) and
    // arms ImagesFetcherTimer, which watches it.
    void startImagesFetcher();
    // Empties the ear canvas, the description and the toolbar (no item
    // selected after a reload: nothing of the old language stays on screen).
    void showNoItem();

    // The content area that holds every control; each control is its child
    // under its design name (objectName), which is how tests find it.
    QWidget *content() const { return content_; }
    // Where a window of that size goes when it opens over this one: centred
    // over the content area.
    QRect centredGeometry(const QSize &size) const;
    // Places a window of the program there and brings it to the front.
    void showCentred(QWidget *dialog);

    // ---- properties other windows read ----
    // The colour the icon buttons of every window fill with where they have
    // no background picture; nothing assigns it, so it stays black.
    QColor bgColor() const { return bgColor_; }
    // The frequency-zone overlay is switched on, and which of the three
    // (0, 1, 2) the arrows chose; printing adds that legend.
    bool overlayFreqZones() const { return overlayFreqZones_; }
    qint64 currOverlayType() const { return currOverlayType_; }
    // The zoom slider's value the protocol editor keeps between its runs.
    qint64 lastSliderValue() const { return lastSliderValue_; }
    void setLastSliderValue(qint64 value) { lastSliderValue_ = value; }

    // ---- kept on the window for the online services ----
    DownloaderThread *updateDownloaderThread = nullptr; // not owned here
    QDateTime downloadStartTime;

    // ---- the selected item (every reader goes through these) ----
    // The selected row of namesListbox, -1 when none.
    qint64 selectedRow() const;
    // Selects a row, which displays its item (-1 or a row outside the list:
    // nothing selected).
    void selectRow(qint64 row);
    // The item a row names through its hidden index column; nullptr for a
    // row outside the list or an index outside App.ListItems.
    ListItem *itemAtRow(qint64 row) const;
    // The item of the selected row; nullptr when no row is selected.
    ListItem *selectedItem() const;
    // The overlay state the description builder reads.
    DescriptionContext descriptionContext() const;
    // Redraws the ear canvas now, so it shows the current item before the
    // caller goes on.
    void redrawEarCanvas();

    // ---- background interface (Window1Layout.cpp) ----
    qint64 getBGHeight() override;
    qint64 getBGTopOffset(qint64 top) override;

    // ---- toolbar pictures (Window1Toolbar.cpp) ----
    void UpdateFrequencyZonesIcon();
    void UpdateNotesButtonIcon();
    void UpdateFlipButton();
    void UpdatePrintButton();
    void UpdateShowTextButton();
    void updateAntPostButtonCaption(qint64 view);
    // The surface button's pictures again, in the current language, for the
    // surface it was last captioned for.
    void UpdateAntPostButton();

    // ---- 3D viewer link, printing, online services (Window1Toolbar.cpp) ----
    void launchQuorbit();
    void killQuorbit();
    void DoPrinting(bool everything);
    void updateDownloadProgress(qint64 total, qint64 received) override;

    // ---- texts, language, status line, load progress (Window1Language.cpp) ----
    void TranslateUI();
    void setStatusMessage(const QString &text);
    void SetLoadProgress(qint64 value);

    // ---- frame and selection persistence (Window1Persistence.cpp) ----
    void SaveWindowLocation();
    void RestoreMainWindow();
    void SaveListSelection();
    void RestoreListSelection();
    // Whether the stored frame has been read in this run (no frame is
    // written before it).
    bool frameRestored() const { return frameRestored_; }
    // Keeps the whole frame, title bar and menu bar included, within the
    // main screen's available area: on a short screen the content area gets
    // what is left, below its usual minimum height if need be.
    void keepWithinScreen();

    // ---- item list and search (Window1ItemList.cpp) ----
    void FillNamesListBox(const QString &search);
    // Reloads the lists from the open databases. The files of which a table
    // could not be read are told in one message, each file once per run: at
    // once, or after the window is shown when the loading phase reloads.
    void loadListDataFromDisk();
    void AddListItems(const QString &sectionTitle);
    ListItemList quickSortListItemsByName(const ListItemList &items, const QString &order);
    QString MakeAccentsOKForDB(const QString &text);
    void SelectPoint(const PointDescriptor &point);
    // A saved custom protocol: its stored ID and its name.
    void SelectProtocol(qint64 id, const QString &name);

    // ---- item display and ear canvas (Window1Display.cpp, Window1Canvas.cpp) ----
    void loadCurrListItem() override;
    void loadCurrListItemDescription();
    void SetCurrMessage(ListItem &item);
    void SetupOverlayImages();
    void UnflipEverything();
    // The selected item's picture for its current view, as the toolbar and
    // the item display compose it (points mapped, wide, background drawn);
    // a picture kept from before when nothing it is made of changed.
    Picture composeItemPicture(ListItem &item);
    // Tells the item display that stored content changed (an editor's or the
    // notes editor's save, a custom item added or deleted, point locations
    // moved, the lists loaded again): the pictures, parts of pictures and
    // pages it keeps are made afresh from the databases. A row written
    // through the application's own connections is noticed without it.
    void invalidateItemDisplay();
    // Whether the item display keeps what it made (the default). Switched
    // off, every picture is composed, scaled and every page loaded afresh, as
    // before anything was kept; the tests compare the two.
    void setKeepingItemDisplay(bool on);
    // The ear picture renderer. `target` says whether `g` is the main ear
    // canvas: only then is the drawn rectangle published for the hit tests.
    // Returns whether it drew (False: a changed title was only recorded, or
    // there is no picture or no room).
    bool DrawPictureToGraphics(const Picture &picture, Graphics &g, bool drawFrame, bool useOffscreen, bool printLayout,
                               ZoomyWindow &zoomy, bool titleBand, bool noticeBand, bool clearFirst, DrawTarget target);
    bool drawCurrPictureToGraphicsWithPrintOption(Graphics &g, bool drawFrame, bool useOffscreen, bool printLayout,
                                                  DrawTarget target);
    bool drawCurrPictureToGraphics(Graphics &g, bool drawFrame, bool useOffscreen, DrawTarget target);
    // Draws App::currImage into the ear canvas's frame now, then `overlay`
    // over it, and shows it. False when the renderer did not draw.
    bool drawEarCanvasNow(bool drawFrame, const std::function<void(Graphics &)> &overlay = {});
    qint64 getZoomLevel() override;
    qint64 getCurrImageOffsetX() override;
    qint64 getCurrImageOffsetY() override;
    void setCurrImageOffsetX(qint64 value) override;
    void setCurrImageOffsetY(qint64 value) override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The main screen, in Qt's global coordinates (tests give another).
    virtual QRect mainScreenGeometry() const;
    // The part of the main screen that windows may take (without panels and docks).
    virtual QRect mainScreenAvailableGeometry() const;

    // ---- state of the window's own handlers that a test window may set up
    // or read (the tests' window makes them public) ----
    DisplayState display;             // the item display's own state (Window1Display.cpp)
    QString prevTitle;                // the title the renderer drew last
    bool shouldChangeLanguage = true; // False while code fills the language pop-up
    qint64 lastDragX = 0;             // where the last drag event of the ear canvas was
    qint64 lastDragY = 0;
    double lastMainCanvasDraw = 0; // when the drag last redrew the canvas, in microseconds
    ImagesFetcher *ipf = nullptr;  // the latest fetcher (a child of the window); cancelled when it closes

private:
    friend class Window1Content;

    // ---- properties ----
    QColor bgColor_ = QColor(0, 0, 0);
    bool overlayFreqZones_ = false;
    qint64 currOverlayType_ = 0;
    qint64 lastSliderValue_ = 0;
    qint64 currImageOffsetX = 0;
    qint64 currImageOffsetY = 0;
    qint64 mouseDownX = 0;
    qint64 mouseDownY = 0;
    qint64 startOriginX = 0;
    qint64 startOriginY = 0;
    std::optional<QCursor> lastCursor;

    // ---- controls (design order; owned by the content area) ----
    EventCanvas *Canvas1 = nullptr;
    ListBox *namesListbox = nullptr;
    QTextBrowser *webViewer = nullptr;
    QTimer *Timer1 = nullptr;
    myIconCanvas *PrintButton = nullptr;
    QLineEdit *SearchBox = nullptr;
    myIconCanvas *ClearSearchIcon = nullptr;
    myIconCanvas *FlipButton = nullptr;
    myIconCanvas *AntPostIcon = nullptr;
    QLabel *ListItemsCountText = nullptr;
    myIconCanvas *ShowTextButton = nullptr;
    myIconCanvas *NotesIcon = nullptr;
    myIconCanvas *freqZoneIcon = nullptr;
    QSlider *broadFocusedSlider = nullptr;
    QLabel *focusedLabel = nullptr;
    QLabel *broadLabel = nullptr;
    myIconCanvas *freqZoneNextIcon = nullptr;
    myIconCanvas *freqZonePrevIcon = nullptr;
    QLabel *LanguageSelectorLabel = nullptr;
    QComboBox *PopupMenu1 = nullptr;
    QSlider *EarZoomSlider = nullptr;
    QPushButton *PointMoveDownButton = nullptr;
    QPushButton *PointMoveLeftButton = nullptr;
    QPushButton *PointMoveRightButton = nullptr;
    EventCanvas *zoomOutIcon = nullptr;
    EventCanvas *zoomInIcon = nullptr;
    myIconCanvasNoEvents *ViewQuorbitIcon = nullptr;
    QTimer *AnimateQuorbitIconTimer = nullptr;
    EventCanvas *AddNewItemIcon = nullptr;
    EventCanvas *editThisItemIcon = nullptr;
    EventCanvas *deleteThisItemIcon = nullptr;
    QPushButton *DumpPointsButton = nullptr;
    EventCanvas *showLegendIconCanvas = nullptr;
    EventLabel *StatusLabel = nullptr;
    QTimer *StatusMessageTimer = nullptr;
    QTimer *Bring3DForwardTimer = nullptr;
    myIconCanvas *zenthraxProButton = nullptr;
    QPushButton *PointMoveUpButton = nullptr;
    QTimer *ImagesFetcherTimer = nullptr;
    DownloadUpdateProgressTimer *DownloadUpdateProgress = nullptr;

    // ---- window construction (Window1.cpp) ----
    // Edges a control keeps its distance to when the content area is resized.
    enum Anchor { AnchorLeft = 1, AnchorTop = 2, AnchorRight = 4, AnchorBottom = 8 };
    // A control's design name, frame in the 1024 x 700 content area and anchors.
    struct DesignFrame
    {
        const char *name;
        int left, top, width, height;
        int anchors;
    };
    // The window's handlers a canvas control passes its events to; any may be absent.
    struct CanvasHandlers
    {
        void (Window1::*paint)(QPainter &painter, int width, int height) = nullptr;
        void (Window1::*paintGraphics)(Graphics &g) = nullptr;
        bool (Window1::*mouseDown)(qint64 x, qint64 y) = nullptr;
        void (Window1::*mouseDrag)(qint64 x, qint64 y) = nullptr;
        void (Window1::*mouseUp)(qint64 x, qint64 y) = nullptr;
        void (Window1::*mouseMove)(qint64 x, qint64 y) = nullptr;
        void (Window1::*mouseEnter)() = nullptr;
        void (Window1::*mouseExit)() = nullptr;
    };
    struct Anchored
    {
        QPointer<QWidget> control;
        int anchors = 0;
    };
    void Layout();
    void CreateControls();
    // One helper per kind of control; each places the control on the content
    // area under its design name and frame and connects it to its handlers.
    template <typename T> T *place(T *control, const DesignFrame &frame);
    EventCanvas *addCanvas(const DesignFrame &frame, const CanvasHandlers &handlers);
    myIconCanvas *addIconButton(const DesignFrame &frame, bool (Window1::*mouseDown)(qint64 x, qint64 y),
                                void (Window1::*open)(myIconCanvas &button));
    template <typename Label>
    Label *addLabel(const DesignFrame &frame, const char *text, Qt::Alignment alignment, const QColor &colour,
                    const char *fontFamily = nullptr, int fontPixels = 0);
    QSlider *addSlider(const DesignFrame &frame, int maximum, int value, int pageStep, void (Window1::*changed)());
    QPushButton *addDeveloperButton(const DesignFrame &frame, const char *caption, void (Window1::*action)(),
                                    bool verdana = true);
    QTimer *makeTimer(const char *name, int periodMs, void (Window1::*action)());
    ListBox *addItemList();
    QTextBrowser *addDescriptionViewer();
    QLineEdit *addSearchBox();
    QComboBox *addLanguagePopup();
    void setTabOrderByDesign();
    void applyAnchors(const QSize &newSize);
    void contentResized();

    // ---- window events ----
    void Event_Open();                                          // Window1Persistence.cpp
    void Event_Close();                                         // Window1Persistence.cpp
    void Event_EnableMenuItems() {}                             // the menu bar keeps its own state
    void Event_Paint(QPainter &painter, int width, int height); // Window1Layout.cpp
    void Event_Resizing();                                      // Window1Layout.cpp
    void Event_Resized();                                       // Window1Layout.cpp
    void Event_Moved();                                         // Window1Persistence.cpp
    void Event_Activate();                                      // Window1Toolbar.cpp
    // The window's key event; the key as a one-character text (down arrow
    // code 31, up arrow code 30). Returns whether the key was handled.
    bool Event_KeyDown(const QString &key); // Window1ItemList.cpp
    void HandleResize();                    // Window1Layout.cpp

    // ---- toolbar handlers (Window1Toolbar.cpp) ----
    void PrintButton_Open(myIconCanvas &button);
    void FlipButton_Open(myIconCanvas &button);
    void AntPostIcon_Open(myIconCanvas &button);
    void ShowTextButton_Open(myIconCanvas &button);
    void NotesIcon_Open(myIconCanvas &button);
    void freqZoneIcon_Open(myIconCanvas &button);
    void freqZoneNextIcon_Open(myIconCanvas &button);
    void freqZonePrevIcon_Open(myIconCanvas &button);
    // A zone arrow with the overlay on (its picture, enabled) or off (blank, disabled).
    void showZoneArrow(myIconCanvas &button, bool on);
    void zenthraxProButton_Open(myIconCanvas &button);
    void ViewQuorbitIcon_Open(myIconCanvasNoEvents &button);
    // The commands; each returns False.
    bool PrintButton_MouseDown(qint64 x, qint64 y);
    bool FlipButton_MouseDown(qint64 x, qint64 y);
    bool AntPostIcon_MouseDown(qint64 x, qint64 y);
    bool ShowTextButton_MouseDown(qint64 x, qint64 y);
    bool NotesIcon_MouseDown(qint64 x, qint64 y);
    bool freqZoneIcon_MouseDown(qint64 x, qint64 y);
    bool freqZoneNextIcon_MouseDown(qint64 x, qint64 y);
    bool freqZonePrevIcon_MouseDown(qint64 x, qint64 y);
    bool zenthraxProButton_MouseDown(qint64 x, qint64 y);
    void showLegendIconCanvas_Paint(QPainter &painter, int width, int height);
    void showLegendIconCanvas_MouseEnter();
    void showLegendIconCanvas_MouseExit();
    bool showLegendIconCanvas_MouseDown(qint64 x, qint64 y);
    bool _FileAboutVintoral_Action();
    bool _FilePrint_Action();
    bool webViewer_KeyDown(const QString &key)
    {
        Q_UNUSED(key);
        return false;
    }
    void ViewQuorbitIcon_MouseEnter();
    void ViewQuorbitIcon_MouseExit();
    bool ViewQuorbitIcon_MouseDown(qint64 x, qint64 y);
    void AnimateQuorbitIconTimer_Action();
    void Bring3DForwardTimer_Action();
    // The custom-item commands (the editors connect them through links()).
    void AddNewItemIcon_Paint(QPainter &painter, int width, int height);
    void AddNewItemIcon_MouseEnter();
    void AddNewItemIcon_MouseExit();
    bool AddNewItemIcon_MouseDown(qint64 x, qint64 y);
    void editThisItemIcon_Paint(QPainter &painter, int width, int height);
    void editThisItemIcon_MouseEnter();
    void editThisItemIcon_MouseExit();
    bool editThisItemIcon_MouseDown(qint64 x, qint64 y);
    void deleteThisItemIcon_Paint(QPainter &painter, int width, int height);
    void deleteThisItemIcon_MouseEnter();
    void deleteThisItemIcon_MouseExit();
    bool deleteThisItemIcon_MouseDown(qint64 x, qint64 y);
    // Developer tools and online services.
    void PointMoveUpButton_Action();
    void PointMoveDownButton_Action();
    void PointMoveLeftButton_Action();
    void PointMoveRightButton_Action();
    void DumpPointsButton_Action();
    void Timer1_Action();
    bool StatusLabel_MouseDown(qint64 x, qint64 y);
    void DownloadUpdateProgress_Action();
    bool _FileCheckForUpdates_Action();

    // ---- language and status line handlers (Window1Language.cpp) ----
    void PopupMenu1_Change();
    void StatusMessageTimer_Action();

    // ---- loading phase (Window1Setup.cpp) ----
    void ImagesFetcherTimer_Action();

    // ---- frame persistence (Window1Persistence.cpp) ----
    void scheduleFrameSave();
    void applyFrame(const QRect &frame);

    // ---- item list handlers (Window1ItemList.cpp) ----
    bool namesListbox_CellTextPaint(Graphics &g, qint64 row, qint64 column, qint64 x, qint64 y);
    bool namesListbox_CellBackgroundPaint(Graphics &g, qint64 row, qint64 column);
    void namesListbox_Change();
    void SearchBox_GotFocus();
    void SearchBox_LostFocus();
    void SearchBox_TextChange();
    // The search field's hint text, in grey.
    void showSearchHint();
    void ClearSearchIcon_Open(myIconCanvas &button);
    bool ClearSearchIcon_MouseDown(qint64 x, qint64 y);
    void broadFocusedSlider_ValueChanged();
    // The first row of the user's own item of that kind, id and name; -1 when none.
    qint64 rowOfSavedItem(ListItem::Kind kind, qint64 id, const QString &name) const;
    // Selects the row of an item just saved. When a search leaves it out, the
    // search gives way first, so that the saved item is shown.
    void selectSavedItem(ListItem::Kind kind, qint64 id, const QString &name);
    // Empties the search field (its hint when it has not the focus) and lists every item.
    void clearSearch();

    // ---- item display and ear canvas handlers (Window1Display.cpp, Window1Canvas.cpp) ----
    void Canvas1_Paint(Graphics &g);
    bool Canvas1_MouseDown(qint64 x, qint64 y);
    void Canvas1_MouseDrag(qint64 x, qint64 y);
    void Canvas1_MouseUp(qint64 x, qint64 y);
    void Canvas1_MouseMove(qint64 x, qint64 y);
    void EarZoomSlider_ValueChanged();
    void zoomOutIcon_Paint(Graphics &g);
    bool zoomOutIcon_MouseDown(qint64 x, qint64 y);
    void zoomInIcon_Paint(Graphics &g);
    bool zoomInIcon_MouseDown(qint64 x, qint64 y);
    // Shows and hides the toolbar controls the item display decides.
    void showToolbar(const DisplayRules::ToolbarVisibility &show);
    // The selected item is the information page, which is always drawn whole
    // and neither zooms nor pans.
    bool showsInformationPage() const;
    // The renderer's title gate: after the selected row changed, the first
    // draw only notes the row's title. True when the title was new.
    bool noteChangedTitle();
    // What the ear canvas's frame of `size` shows now.
    CanvasFrameStamp stampNow(QSize size);
    // Renders App::currImage into a new frame of the canvas's size.
    bool renderFrame(QSize size, bool drawFrame);
    // Loads a page into the description pane (not again when it holds it).
    void showDescriptionPage(const QString &page);
    // What scales a picture to the size the canvas will draw it at, when it
    // shows whole (a null image otherwise); safe on any thread.
    ComposedPictures::Maker canvasScaler();
    // The drag throttle's clock, in microseconds.
    double microseconds() const;

    QWidget *content_ = nullptr;
    std::vector<Anchored> anchored_;
    QSize layoutSize_;
    // The background picture as the last paint stretched it over the content
    // area, with what it was stretched from and with.
    QImage stretchedBackground_;
    qint64 stretchedBackgroundKey_ = 0;
    QPainter::RenderHints stretchedHints_;
    QTimer frameSaveTimer_;
    bool frameRestored_ = false;
    std::optional<QRect> frameToConfirm_; // a frame applied before the window manager drew the frame
    bool fittedWithFrame_ = false;        // kept within the screen with the window manager's frame
    bool closed_ = false;
    bool activatedOnce_ = false;
    // The view the surface button's pictures were last chosen for; it starts
    // offering the anterior surface.
    qint64 antPostCaptionView_ = 2;
    // The search field's text the list was last filled with; empty while it
    // lists every item.
    QString listedSearch_;
    // True while the list's rows are replaced: the selection changes this
    // brings are not the user's.
    bool fillingList_ = false;
    // Files of which the list could not read a table: those still to be told,
    // and those told in this run, which are not told again.
    QStringList unreadableToTell_;
    QStringList unreadableTold_;
    bool settingUp_ = false; // in the loading phase, which tells them once the window is shown
    void tellUnreadableFiles();
};

// The main window, created hidden on first use.
Window1 &window1();
bool window1Exists();
