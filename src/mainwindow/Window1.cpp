// Construction of the main window: frame, menu bar, the 40 controls with their
// design frames, anchors, settings and handlers; the window's own events and
// the helpers every concern uses to read the selected item.

#include "mainwindow/Window1.h"

#include "mainwindow/controls/EventCanvas.h"
#include "mainwindow/controls/EventLabel.h"
#include "mainwindow/controls/ListBox.h"
#include "mainwindow/controls/myIconCanvas.h"
#include "mainwindow/controls/myIconCanvasNoEvents.h"

#include "mainwindow/MainWindowRules.h"

#include "app/App.h"
#include "i18n/LocalizedConstants.h"
#include "platform/DesignFonts.h"
#include "platform/Log.h"
#include "startup/MenuBars.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTextBrowser>

#include <algorithm>

namespace {

// Returns a reference to the static pointer itself, so the constructor and destructor can assign
// through it as well as read it. It stays null until the first window registers.
Window1 *&theWindow()
{
    static Window1 *window = nullptr;
    return window;
}

// The size is in pixels, not points.
QFont designFont(const char *family, int pixels)
{
    return DesignFonts::font(QString::fromLatin1(family), pixels);
}

// Qt draws a label's text with WindowText and the contents of entry widgets with Text, so both
// roles are set. Starting from the widget's own palette leaves its other roles as they were.
void setTextColour(QWidget *w, const QColor &colour)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, colour);
    pal.setColor(QPalette::Text, colour);
    w->setPalette(pal);
}

} // namespace

// The content area: paints the window's background picture and tells the
// window about every change of its size.
class Window1Content : public QWidget
{
public:
    // The window is both the Qt parent and the receiver of the calls below; Window1 names this
    // class a friend, which gives it access to the private Event_Paint and contentResized.
    explicit Window1Content(Window1 *window) : QWidget(window), window_(window) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // Set before the painter is handed over, so it governs whatever Event_Paint scales with
        // it.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        window_->Event_Paint(painter, width(), height());
    }
    void resizeEvent(QResizeEvent *) override { window_->contentResized(); }

private:
    Window1 *window_;
};

// One object shared by all windows, made on the first call. The reference lets start-up fill it in
// place, and later readers see what was filled in.
Window1Links &Window1::links()
{
    static Window1Links theLinks;
    return theLinks;
}

Window1::Window1() : QMainWindow(nullptr)
{
    // Registered before any control is built: a handler that calls window1() during construction
    // then gets this object instead of starting a second window.
    if (!theWindow())
        theWindow() = this;
    setObjectName(QStringLiteral("Window1"));
    // Each start of the timer leads to one SaveWindowLocation call 250 ms later; it is only
    // configured here, not started.
    frameSaveTimer_.setSingleShot(true);
    frameSaveTimer_.setInterval(FrameSaveDelayMs);
    connect(&frameSaveTimer_, &QTimer::timeout, this, [this] { SaveWindowLocation(); });

    // The order matters: Layout makes content_, the parent of every control, CreateControls then
    // fills the control pointers, and Event_Open comes last so that it finds them all set.
    Layout();
    CreateControls();
    Event_Open();
}

Window1::~Window1()
{
    // Only the registered window empties the slot; destroying another one, such as a test's,
    // leaves window1() returning the first.
    if (theWindow() == this)
        theWindow() = nullptr;
    // The controls outlive this object's own part: nothing they raise while
    // they are destroyed may reach its handlers.
    webViewer->removeEventFilter(this);
    SearchBox->removeEventFilter(this);
    // findChildren searches recursively, so this reaches the controls inside the content area and
    // the timers. It silences Qt signals only; event filters and plain callbacks are not signals
    // and have to be detached separately.
    for (QObject *child : findChildren<QObject *>())
        child->blockSignals(true);
    // A callback of the list, not a signal, so blockSignals does not stop it.
    namesListbox->change = nullptr;
}

Window1 &window1()
{
    // The new object needs no storing here because its constructor puts it into the slot that the
    // return below reads.
    if (!theWindow())
        new Window1; // lives for the rest of the run; closing it ends the program
    return *theWindow();
}

// Asks without creating, unlike window1(), for callers that must not bring a window into being.
bool window1Exists()
{
    return theWindow() != nullptr;
}

void Window1::Layout()
{
    QMenuBar &bar = MenuBars::MainWindowMenuBar();
    setMenuBar(&bar);
    bar.setVisible(true);
    // The default bar's items are in force in the other windows: there they
    // do what the main window's own items do.
    for (QMenuBar *menus : {&bar, &MenuBars::DefaultMenuBar()}) {
        // An item missing from a bar is skipped. Each bar has its own action object, so the same
        // handler is connected once for each bar.
        if (QAction *about = MenuBars::findItem(*menus, QStringLiteral("FileAboutVintoral")))
            connect(about, &QAction::triggered, this, [this] { _FileAboutVintoral_Action(); });
        if (QAction *updates = MenuBars::findItem(*menus, QStringLiteral("FileCheckForUpdates")))
            connect(updates, &QAction::triggered, this, [this] { _FileCheckForUpdates_Action(); });
    }
    // Printing is connected on this window's own bar only, outside the loop that also covers the
    // default bar.
    if (QAction *print = MenuBars::findItem(bar, QStringLiteral("FilePrint")))
        connect(print, &QAction::triggered, this, [this] { _FilePrint_Action(); });

    content_ = new Window1Content(this);
    content_->setObjectName(QStringLiteral("Window1Content"));
    // The limits are set on the content area rather than the window, so 800 x 600 is what the
    // controls get, with the menu bar and window frame coming on top.
    content_->setMinimumSize(MinimumWidth, MinimumHeight);
    content_->setMaximumSize(MaximumSide, MaximumSide);
    content_->resize(DesignWidth, DesignHeight);
    setCentralWidget(content_);
    // The starting point for applyAnchors, which works with differences; it must match the size
    // the design frames were given for. Left at QSize's default of -1 x -1, a first resize to 1024
    // x 700 would stretch and shift controls by 1025 and 701 pixels.
    layoutSize_ = QSize(DesignWidth, DesignHeight);

    setWindowTitle(QStringLiteral("Vintoral 3D"));
    // setWindowFlags replaces the whole set, so each wanted title bar button is listed.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    // The window's height includes the menu bar, so it is added to leave the content area its full
    // design height: a bar 22 pixels high gives a window of 722.
    const int barHeight = bar.sizeHint().height();
    setMaximumSize(MaximumSide, MaximumSide);
    resize(DesignWidth, DesignHeight + barHeight);
}

// ---- the controls ----

template <typename T> T *Window1::place(T *control, const DesignFrame &frame)
{
    // The control must already be a child of content_: the frame is relative to the parent, and
    // nothing here reparents it.
    control->setObjectName(QString::fromLatin1(frame.name));
    control->setGeometry(frame.left, frame.top, frame.width, frame.height);
    // Only controls recorded here follow a resize. The entry holds a QPointer, which turns null by
    // itself if the control is destroyed.
    anchored_.push_back({control, frame.anchors});
    return control;
}

// Binds the member function pointers to this window. A handler left null leaves the canvas's
// callback unset, so a canvas states only the events it answers. The lambdas copy the pointers,
// because the handlers structure is a temporary in the callers.
EventCanvas *Window1::addCanvas(const DesignFrame &frame, const CanvasHandlers &handlers)
{
    auto *canvas = place(new EventCanvas(content_), frame);
    if (handlers.paint)
        canvas->paint = [this, paint = handlers.paint](QPainter &p, int w, int h) { (this->*paint)(p, w, h); };
    // Uses the same paint callback as the plain painter variant above, so if both were given this
    // one would win.
    if (handlers.paintGraphics) {
        canvas->paint = [this, paint = handlers.paintGraphics](QPainter &p, int w, int h) {
            // A fresh wrapper for each paint, since the painter and the size belong to that one
            // call.
            Graphics g(p, w, h);
            (this->*paint)(g);
        };
    }
    if (handlers.mouseDown)
        canvas->mouseDown = [this, down = handlers.mouseDown](qint64 x, qint64 y) { return (this->*down)(x, y); };
    if (handlers.mouseDrag)
        canvas->mouseDrag = [this, drag = handlers.mouseDrag](qint64 x, qint64 y) { (this->*drag)(x, y); };
    if (handlers.mouseUp)
        canvas->mouseUp = [this, up = handlers.mouseUp](qint64 x, qint64 y) { (this->*up)(x, y); };
    if (handlers.mouseMove)
        canvas->mouseMove = [this, move = handlers.mouseMove](qint64 x, qint64 y) { (this->*move)(x, y); };
    if (handlers.mouseEnter)
        canvas->mouseEnter = [this, enter = handlers.mouseEnter] { (this->*enter)(); };
    if (handlers.mouseExit)
        canvas->mouseExit = [this, exit = handlers.mouseExit] { (this->*exit)(); };
    return canvas;
}

// The open handler runs last, once the button has its frame and its click handler. It runs in the
// middle of CreateControls, so controls made later are still null to it: PrintButton_Open, for
// instance, runs before FlipButton exists.
myIconCanvas *Window1::addIconButton(const DesignFrame &frame, bool (Window1::*mouseDown)(qint64 x, qint64 y),
                                     void (Window1::*open)(myIconCanvas &button))
{
    auto *button = place(new myIconCanvas(content_), frame);
    button->lockIcon = false;
    button->mouseDown = [this, mouseDown](qint64 x, qint64 y) { return (this->*mouseDown)(x, y); };
    (this->*open)(*button);
    return button;
}

// A label of the window: one line, transparent, not selectable.
template <typename Label>
Label *Window1::addLabel(const DesignFrame &frame, const char *text, Qt::Alignment alignment, const QColor &colour,
                         const char *fontFamily, int fontPixels)
{
    auto *label = place(new Label(content_), frame);
    label->setText(QString::fromLatin1(text));
    // Callers give the horizontal part only; vertical centring is added for every label.
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setWordWrap(false);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setAutoFillBackground(false);
    // Without a family the label keeps the font it has by default, as LanguageSelectorLabel does.
    if (fontFamily)
        label->setFont(designFont(fontFamily, fontPixels));
    setTextColour(label, colour);
    return label;
}

QSlider *Window1::addSlider(const DesignFrame &frame, int maximum, int value, int pageStep, void (Window1::*changed)())
{
    auto *slider = place(new QSlider(Qt::Horizontal, content_), frame);
    // The range comes before the value because QSlider clamps a value to the range in force.
    slider->setRange(0, maximum);
    // Set before the signal is connected, so the starting value does not call the handler while
    // later controls are still missing.
    slider->setValue(value);
    slider->setSingleStep(1);
    slider->setPageStep(pageStep);
    // With tracking on, the handler runs for each position passed during a drag, not just at the
    // release, so it has to cope with rapid calls.
    slider->setTracking(true);
    slider->setTickPosition(QSlider::NoTicks);
    connect(slider, &QSlider::valueChanged, this, [this, changed] { (this->*changed)(); });
    return slider;
}

// The hidden buttons of the developer's tools; the point-nudging ones in Verdana.
QPushButton *Window1::addDeveloperButton(const DesignFrame &frame, const char *caption, void (Window1::*action)(),
                                         bool verdana)
{
    auto *button = place(new QPushButton(QString::fromLatin1(caption), content_), frame);
    // DumpPointsButton is the one that passes false and keeps the default font.
    if (verdana)
        button->setFont(designFont("Verdana", 10));
    button->setDefault(false);
    button->setAutoDefault(false);
    button->setVisible(false);
    connect(button, &QPushButton::clicked, this, [this, action] { (this->*action)(); });
    return button;
}

// The timer comes back stopped and repeating. Callers that want a single shot set it themselves,
// and CreateControls itself starts only StatusMessageTimer.
QTimer *Window1::makeTimer(const char *name, int periodMs, void (Window1::*action)())
{
    auto *timer = new QTimer(this);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setInterval(periodMs);
    connect(timer, &QTimer::timeout, this, [this, action] { (this->*action)(); });
    return timer;
}

ListBox *Window1::addItemList()
{
    auto *list =
        place(new ListBox(content_, 2), {"namesListbox", 20, 84, 258, 527, AnchorLeft | AnchorTop | AnchorBottom});
    // The first column takes the full width; the second has width 0 and carries the item's index
    // in app().ListItems, which itemAtRow reads back. Dropping that column would break the link
    // from rows to items.
    list->setColumnWidths(QStringLiteral("*,0"));
    list->setRowHeight(20);
    list->setFont(designFont("Helvetica", 14));
    list->setFrameShape(QFrame::StyledPanel);
    list->cellTextPaint = [this](Graphics &g, qint64 row, qint64 column, qint64 x, qint64 y) {
        return namesListbox_CellTextPaint(g, row, column, x, y);
    };
    list->cellBackgroundPaint = [this](Graphics &g, qint64 row, qint64 column) {
        return namesListbox_CellBackgroundPaint(g, row, column);
    };
    // Called for selection changes; the destructor clears it again.
    list->change = [this] { namesListbox_Change(); };
    return list;
}

QTextBrowser *Window1::addDescriptionViewer()
{
    auto *viewer =
        place(new QTextBrowser(content_), {"webViewer", 781, 34, 223, 577, AnchorTop | AnchorRight | AnchorBottom});
    // A clicked link does not make the browser load its target, so the page shown stays in place.
    viewer->setOpenLinks(false);
    // Routes key presses through eventFilter to webViewer_KeyDown before the viewer sees them.
    viewer->installEventFilter(this);
    // Not drawn as inactive while the window is inactive.
    QPalette pal = viewer->palette();
    // Copies the active colours of these four roles over the inactive ones, so text and selection
    // look the same in both states.
    for (auto role : {QPalette::Base, QPalette::Text, QPalette::Highlight, QPalette::HighlightedText})
        pal.setColor(QPalette::Inactive, role, pal.color(QPalette::Active, role));
    viewer->setPalette(pal);
    return viewer;
}

QLineEdit *Window1::addSearchBox()
{
    auto *field = place(new QLineEdit(content_), {"SearchBox", 21, 34, 235, 22, AnchorLeft | AnchorTop});
    // The hint is ordinary text of the field, hence the grey colour below. It is set before
    // textChanged is connected, because that signal also fires for changes made by code and would
    // start a search for the hint.
    field->setText(Strings::SEARCH_DOT_DOT_DOT(QString()));
    field->setFrame(true);
    field->setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette pal = field->palette();
    pal.setColor(QPalette::Text, QColor(102, 102, 102));
    pal.setColor(QPalette::Base, QColor(255, 255, 255));
    field->setPalette(pal);
    // The filter reports focus gained and lost to the SearchBox handlers; QLineEdit has no signal
    // for gaining focus.
    field->installEventFilter(this);
    connect(field, &QLineEdit::textChanged, this, [this] { SearchBox_TextChange(); });
    return field;
}

QComboBox *Window1::addLanguagePopup()
{
    auto *popup = place(new QComboBox(content_), {"PopupMenu1", 866, 7, 138, 20, AnchorTop | AnchorRight});
    popup->addItems(MainWindowRules::languageMenuEntries());
    popup->setCurrentIndex(0);
    // Only a choice of the user switches the language: filling and setting
    // the pop-up from code raise no `activated`.
    connect(popup, &QComboBox::activated, this, [this] { PopupMenu1_Change(); });
    // A wheel turned over the pop-up would count as a choice and reload the
    // whole window; the pop-up is chosen from by clicking only.
    popup->installEventFilter(this);
    return popup;
}

// The controls in design order (which is also their stacking order).
void Window1::CreateControls()
{
    constexpr int L = AnchorLeft, T = AnchorTop, R = AnchorRight, B = AnchorBottom;
    const QColor black(0, 0, 0);

    // Anchored to all four edges, so the ear canvas takes up the extra width and height; the list
    // and the description grow in height only.
    Canvas1 = addCanvas({"Canvas1", 282, 34, 493, 577, L | T | R | B}, {.paintGraphics = &Window1::Canvas1_Paint,
                                                                        .mouseDown = &Window1::Canvas1_MouseDown,
                                                                        .mouseDrag = &Window1::Canvas1_MouseDrag,
                                                                        .mouseUp = &Window1::Canvas1_MouseUp,
                                                                        .mouseMove = &Window1::Canvas1_MouseMove});
    namesListbox = addItemList();
    webViewer = addDescriptionViewer();
    Timer1 = makeTimer("Timer1", 2000, &Window1::Timer1_Action);
    PrintButton = addIconButton({"PrintButton", 834, 618, 95, 55, R | B}, &Window1::PrintButton_MouseDown,
                                &Window1::PrintButton_Open);
    SearchBox = addSearchBox();
    ClearSearchIcon = addIconButton({"ClearSearchIcon", 256, 34, 22, 22, L | T}, &Window1::ClearSearchIcon_MouseDown,
                                    &Window1::ClearSearchIcon_Open);
    FlipButton = addIconButton({"FlipButton", 680, 618, 95, 55, R | B}, &Window1::FlipButton_MouseDown,
                               &Window1::FlipButton_Open);
    AntPostIcon = addIconButton({"AntPostIcon", 490, 618, 95, 55, R | B}, &Window1::AntPostIcon_MouseDown,
                                &Window1::AntPostIcon_Open);
    ListItemsCountText = addLabel<QLabel>({"ListItemsCountText", 203, 60, 75, 18, L | T}, "Untitled", Qt::AlignRight,
                                          black, "Arial", 11);
    ShowTextButton = addIconButton({"ShowTextButton", 929, 618, 95, 55, R | B}, &Window1::ShowTextButton_MouseDown,
                                   &Window1::ShowTextButton_Open);
    NotesIcon =
        addIconButton({"NotesIcon", 585, 618, 95, 55, R | B}, &Window1::NotesIcon_MouseDown, &Window1::NotesIcon_Open);
    freqZoneIcon = addIconButton({"freqZoneIcon", 395, 618, 95, 55, R | B}, &Window1::freqZoneIcon_MouseDown,
                                 &Window1::freqZoneIcon_Open);
    // Four positions, 0 to 3, starting at 1.
    broadFocusedSlider =
        addSlider({"broadFocusedSlider", 89, 59, 58, 20, L | T}, 3, 1, 1, &Window1::broadFocusedSlider_ValueChanged);
    focusedLabel =
        addLabel<QLabel>({"focusedLabel", 12, 57, 74, 20, L | T}, "Focused", Qt::AlignRight, black, "Arial", 11);
    broadLabel = addLabel<QLabel>({"broadLabel", 150, 57, 53, 20, L | T}, "Broad", Qt::AlignLeft, black, "Arial", 11);
    freqZoneNextIcon = addIconButton({"freqZoneNextIcon", 446, 674, 30, 16, R | B},
                                     &Window1::freqZoneNextIcon_MouseDown, &Window1::freqZoneNextIcon_Open);
    freqZonePrevIcon = addIconButton({"freqZonePrevIcon", 404, 674, 30, 16, R | B},
                                     &Window1::freqZonePrevIcon_MouseDown, &Window1::freqZonePrevIcon_Open);
    LanguageSelectorLabel =
        addLabel<QLabel>({"LanguageSelectorLabel", 709, 6, 152, 20, T | R}, "Select Language:", Qt::AlignRight, black);
    PopupMenu1 = addLanguagePopup();
    EarZoomSlider =
        addSlider({"EarZoomSlider", 312, 6, 137, 23, L | T}, 100, 0, 20, &Window1::EarZoomSlider_ValueChanged);
    PointMoveDownButton = addDeveloperButton({"PointMoveDownButton", 203, 672, 50, 20, L | B}, "Down",
                                             &Window1::PointMoveDownButton_Action);
    PointMoveLeftButton = addDeveloperButton({"PointMoveLeftButton", 176, 644, 50, 20, L | B}, "Left",
                                             &Window1::PointMoveLeftButton_Action);
    PointMoveRightButton = addDeveloperButton({"PointMoveRightButton", 238, 644, 50, 20, L | B}, "Right",
                                              &Window1::PointMoveRightButton_Action);
    zoomOutIcon = addCanvas({"zoomOutIcon", 282, 5, 25, 25, L | T}, {.paintGraphics = &Window1::zoomOutIcon_Paint,
                                                                     .mouseDown = &Window1::zoomOutIcon_MouseDown});
    zoomInIcon = addCanvas({"zoomInIcon", 453, 5, 25, 25, L | T},
                           {.paintGraphics = &Window1::zoomInIcon_Paint, .mouseDown = &Window1::zoomInIcon_MouseDown});

    // Built by hand because addIconButton makes a myIconCanvas, while this is another type that
    // also needs enter and exit callbacks.
    ViewQuorbitIcon = place(new myIconCanvasNoEvents(content_), {"ViewQuorbitIcon", 300, 618, 95, 55, R | B});
    ViewQuorbitIcon->currImageID = 0;
    ViewQuorbitIcon->mouseEnter = [this] { ViewQuorbitIcon_MouseEnter(); };
    ViewQuorbitIcon->mouseExit = [this] { ViewQuorbitIcon_MouseExit(); };
    ViewQuorbitIcon->mouseDown = [this](qint64 x, qint64 y) { return ViewQuorbitIcon_MouseDown(x, y); };
    // AnimateQuorbitIconTimer is still null while this runs; it is made on the next line.
    ViewQuorbitIcon_Open(*ViewQuorbitIcon);
    AnimateQuorbitIconTimer = makeTimer("AnimateQuorbitIconTimer", 20, &Window1::AnimateQuorbitIconTimer_Action);

    // The custom-item commands, hidden until an item they act on is shown.
    AddNewItemIcon =
        addCanvas({"AddNewItemIcon", 512, 5, 25, 25, L | T}, {.paint = &Window1::AddNewItemIcon_Paint,
                                                              .mouseDown = &Window1::AddNewItemIcon_MouseDown,
                                                              .mouseEnter = &Window1::AddNewItemIcon_MouseEnter,
                                                              .mouseExit = &Window1::AddNewItemIcon_MouseExit});
    editThisItemIcon =
        addCanvas({"editThisItemIcon", 542, 5, 25, 25, L | T}, {.paint = &Window1::editThisItemIcon_Paint,
                                                                .mouseDown = &Window1::editThisItemIcon_MouseDown,
                                                                .mouseEnter = &Window1::editThisItemIcon_MouseEnter,
                                                                .mouseExit = &Window1::editThisItemIcon_MouseExit});
    deleteThisItemIcon =
        addCanvas({"deleteThisItemIcon", 572, 5, 25, 25, L | T}, {.paint = &Window1::deleteThisItemIcon_Paint,
                                                                  .mouseDown = &Window1::deleteThisItemIcon_MouseDown,
                                                                  .mouseEnter = &Window1::deleteThisItemIcon_MouseEnter,
                                                                  .mouseExit = &Window1::deleteThisItemIcon_MouseExit});
    for (EventCanvas *icon : {AddNewItemIcon, editThisItemIcon, deleteThisItemIcon})
        icon->setVisible(false);

    // Placed outside the content area: from -172 with a width of 121 it ends at -51, and its left
    // anchor keeps it there at any window size.
    DumpPointsButton = addDeveloperButton({"DumpPointsButton", -172, 671, 121, 20, L | T}, "Dump Points",
                                          &Window1::DumpPointsButton_Action, false);
    DumpPointsButton->setEnabled(false);
    showLegendIconCanvas = addCanvas({"showLegendIconCanvas", 482, 5, 25, 25, L | T},
                                     {.paint = &Window1::showLegendIconCanvas_Paint,
                                      .mouseDown = &Window1::showLegendIconCanvas_MouseDown,
                                      .mouseEnter = &Window1::showLegendIconCanvas_MouseEnter,
                                      .mouseExit = &Window1::showLegendIconCanvas_MouseExit});

    StatusLabel = addLabel<EventLabel>({"StatusLabel", 13, 678, 375, 18, L | B}, "Status Label Here....", Qt::AlignLeft,
                                       QColor(0, 0, 195), "Arial", 11);
    // The text above is a placeholder; the label starts hidden.
    StatusLabel->setVisible(false);
    StatusLabel->mouseDown = [this](qint64 x, qint64 y) { return StatusLabel_MouseDown(x, y); };
    StatusMessageTimer = makeTimer("StatusMessageTimer", 5000, &Window1::StatusMessageTimer_Action);
    StatusMessageTimer->setSingleShot(true);
    // Runs StatusMessageTimer_Action once, 5 seconds after this start; another run needs another
    // start.
    StatusMessageTimer->start();
    Bring3DForwardTimer = makeTimer("Bring3DForwardTimer", 1000, &Window1::Bring3DForwardTimer_Action);
    Bring3DForwardTimer->setSingleShot(true);

    zenthraxProButton = addIconButton({"zenthraxProButton", 20, 618, 95, 55, L | B},
                                      &Window1::zenthraxProButton_MouseDown, &Window1::zenthraxProButton_Open);
    PointMoveUpButton =
        addDeveloperButton({"PointMoveUpButton", 203, 618, 56, 20, L | B}, "Up", &Window1::PointMoveUpButton_Action);

    ImagesFetcherTimer = makeTimer("ImagesFetcherTimer", 100, &Window1::ImagesFetcherTimer_Action);
    // Made directly because makeTimer creates a plain QTimer and this member has its own type.
    // Being single-shot, it has to be started again for each further 200 ms step.
    DownloadUpdateProgress = new DownloadUpdateProgressTimer(this);
    DownloadUpdateProgress->setObjectName(QStringLiteral("DownloadUpdateProgress"));
    DownloadUpdateProgress->setInterval(200);
    DownloadUpdateProgress->setSingleShot(true);
    connect(DownloadUpdateProgress, &QTimer::timeout, this, [this] { DownloadUpdateProgress_Action(); });

    // Comes last because every control in the tab order must exist by now.
    setTabOrderByDesign();
}

void Window1::setTabOrderByDesign()
{
    // The controls that take the keyboard focus, in their design tab order.
    const std::vector<QWidget *> order = {
        webViewer,           namesListbox,         SearchBox,         broadFocusedSlider,
        PopupMenu1,          EarZoomSlider,        PointMoveUpButton, PointMoveDownButton,
        PointMoveLeftButton, PointMoveRightButton, DumpPointsButton};
    // Links each control to the one before it, so 11 controls take 10 calls. Qt builds the chain
    // from these pairs, which must therefore run in order. Controls that are hidden or disabled
    // are passed over when tabbing.
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

// ---- anchors ----

void Window1::applyAnchors(const QSize &newSize)
{
    // Works from the change since the last layout, not from the design size. Widening from 1024 to
    // 1124 gives dW = 100: Canvas1 grows from 493 to 593 wide, webViewer moves from left 781 to
    // 881, and namesListbox stays put.
    const int dW = newSize.width() - layoutSize_.width();
    const int dH = newSize.height() - layoutSize_.height();
    layoutSize_ = newSize;
    if (dW == 0 && dH == 0)
        return;
    for (const Anchored &entry : anchored_) {
        QWidget *control = entry.control;
        // The control was destroyed since it was placed.
        if (!control)
            continue;
        // Starts from the current geometry, so a move made by other code is kept and shifted
        // along. The differences are whole pixels, so no rounding error builds up over many
        // resizes.
        QRect frame = control->geometry();
        // Held at both edges a control stretches, held at the right alone it moves, and otherwise
        // its horizontal place is unchanged. The vertical pair below follows the same rule.
        if ((entry.anchors & AnchorLeft) && (entry.anchors & AnchorRight))
            frame.setWidth(frame.width() + dW);
        else if (entry.anchors & AnchorRight)
            frame.translate(dW, 0);
        if ((entry.anchors & AnchorTop) && (entry.anchors & AnchorBottom))
            frame.setHeight(frame.height() + dH);
        else if (entry.anchors & AnchorBottom)
            frame.translate(0, dH);
        control->setGeometry(frame);
    }
}

void Window1::contentResized()
{
    // The anchors go first, so Event_Resizing finds the controls already at their new places.
    applyAnchors(content_->size());
    Event_Resizing();
}

// ---- window events ----

void Window1::closeEvent(QCloseEvent *event)
{
    // Event_Close is not given the event, so it can save or stop things but cannot refuse the
    // closing; the base class then accepts it.
    Event_Close();
    QMainWindow::closeEvent(event);
}

void Window1::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    Event_Moved();
}

void Window1::resizeEvent(QResizeEvent *event)
{
    // Concerns the outer window; the controls are laid out by the content area's own resize event,
    // through contentResized.
    QMainWindow::resizeEvent(event);
    Event_Resized();
}

void Window1::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Qt sends this change both on gaining and on losing activation; the second test lets only the
    // gain through.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}

void Window1::keyPressEvent(QKeyEvent *event)
{
    // Arrow keys carry no text in Qt, so they are given the codes 31 and 30 that Event_KeyDown
    // expects. Other keys without text, such as function keys, arrive as an empty string.
    QString key = event->text();
    if (event->key() == Qt::Key_Down)
        key = QString(QChar(31));
    else if (event->key() == Qt::Key_Up)
        key = QString(QChar(30));
    // A key that was not handled goes on to the base class, which may pass it further up.
    if (!Event_KeyDown(key))
        QMainWindow::keyPressEvent(event);
}

bool Window1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == PopupMenu1 && event->type() == QEvent::Wheel)
        return true;
    // The handler's answer decides directly: false lets the viewer treat the key as usual, true
    // would swallow it.
    if (watched == webViewer && event->type() == QEvent::KeyPress)
        return webViewer_KeyDown(static_cast<QKeyEvent *>(event)->text());
    // The focus changes are only observed: control falls through to the base class, so the field
    // still receives the event and shows its cursor.
    if (watched == SearchBox) {
        if (event->type() == QEvent::FocusIn)
            SearchBox_GotFocus();
        else if (event->type() == QEvent::FocusOut)
            SearchBox_LostFocus();
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- the selected item ----

qint64 Window1::selectedRow() const
{
    // The list is null until CreateControls has made it, and a call before then reads as no
    // selection.
    return namesListbox ? namesListbox->ListIndex() : -1;
}

void Window1::selectRow(qint64 row)
{
    if (namesListbox)
        namesListbox->setListIndex(row);
}

// Goes from row to item in two steps, because a search leaves rows out and row numbers then differ
// from list positions: if row 0 holds 7 in its hidden column, the item is items[7]. Both steps are
// range-checked.
ListItem *Window1::itemAtRow(qint64 row) const
{
    if (!namesListbox || row < 0 || row >= namesListbox->ListCount())
        return nullptr;
    const qint64 index = MainWindowRules::storedNumber(namesListbox->Cell(row, 1));
    const auto &items = app().ListItems;
    // The size is cast to a signed type to match the index, which may be negative.
    if (index < 0 || index >= qint64(items.size()))
        return nullptr;
    // A borrowed pointer: app().ListItems owns the item, so do not keep it across a reload of the
    // lists.
    return items[size_t(index)].get();
}

ListItem *Window1::selectedItem() const
{
    return itemAtRow(selectedRow());
}

QRect Window1::centredGeometry(const QSize &size) const
{
    // The content area's own position is relative to the window, so its corner is mapped to screen
    // coordinates, which a top-level window needs.
    const QRect main(content_->mapToGlobal(QPoint(0, 0)), content_->size());
    return {MainWindowRules::centredOver(main, size), size};
}

void Window1::showCentred(QWidget *dialog)
{
    if (!dialog)
        return;
    // Placed before it is shown, so it does not appear elsewhere first and jump. Its current size
    // is kept, so callers size the dialog beforehand.
    dialog->setGeometry(centredGeometry(dialog->size()));
    dialog->show();
    // For a dialog already open behind other windows, show() changes nothing; these two calls
    // bring it forward and give it the focus.
    dialog->raise();
    dialog->activateWindow();
}

// A copy of the state at this moment: after the overlay is switched or changed, ask for a new one.
DescriptionContext Window1::descriptionContext() const
{
    DescriptionContext context;
    context.overlayFreqZones = overlayFreqZones_;
    context.currOverlayType = currOverlayType_;
    return context;
}

void Window1::redrawEarCanvas()
{
    // repaint() runs the canvas's paint handler before it returns, so this must not be called from
    // within that handler, which would recurse. A hidden canvas cannot be painted at once and gets
    // its paint when it is shown.
    if (Canvas1->isVisible())
        Canvas1->repaint();
    else
        Canvas1->update();
}
