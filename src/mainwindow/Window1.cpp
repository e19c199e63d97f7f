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

Window1 *&theWindow()
{
    static Window1 *window = nullptr;
    return window;
}

QFont designFont(const char *family, int pixels)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    return font;
}

void setTextColour(QWidget *w, const QColor &colour)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, colour);
    pal.setColor(QPalette::Text, colour);
    w->setPalette(pal);
}

// A label of the window: one line, transparent, not selectable.
QLabel *designLabel(QLabel *label, const QString &text, Qt::Alignment alignment)
{
    label->setText(text);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setWordWrap(false);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setAutoFillBackground(false);
    return label;
}

} // namespace

// The content area: paints the window's background picture and tells the
// window about every change of its size.
class Window1Content : public QWidget
{
public:
    explicit Window1Content(Window1 *window) : QWidget(window), window_(window) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        window_->Event_Paint(painter, width(), height());
    }
    void resizeEvent(QResizeEvent *) override { window_->contentResized(); }

private:
    Window1 *window_;
};

Window1Links &Window1::links()
{
    static Window1Links theLinks;
    return theLinks;
}

Window1::Window1() : QMainWindow(nullptr)
{
    if (!theWindow())
        theWindow() = this;
    setObjectName(QStringLiteral("Window1"));
    frameSaveTimer_.setSingleShot(true);
    frameSaveTimer_.setInterval(FrameSaveDelayMs);
    connect(&frameSaveTimer_, &QTimer::timeout, this, [this] { SaveWindowLocation(); });

    Layout();
    CreateControls();
    Event_Open();
}

Window1::~Window1()
{
    if (theWindow() == this)
        theWindow() = nullptr;
    // The controls outlive this object's own part: nothing they raise while
    // they are destroyed may reach its handlers.
    webViewer->removeEventFilter(this);
    SearchBox->removeEventFilter(this);
    for (QObject *child : findChildren<QObject *>())
        child->blockSignals(true);
    namesListbox->change = nullptr;
}

Window1 &window1()
{
    if (!theWindow())
        new Window1; // lives for the rest of the run; closing it ends the program
    return *theWindow();
}

bool window1Exists()
{
    return theWindow() != nullptr;
}

void Window1::Layout()
{
    QMenuBar &bar = MenuBars::MainWindowMenuBar();
    setMenuBar(&bar);
    bar.setVisible(true);
    if (QAction *about = MenuBars::findItem(bar, QStringLiteral("FileAboutVintoral")))
        connect(about, &QAction::triggered, this, [this] { _FileAboutVintoral_Action(); });
    if (QAction *updates = MenuBars::findItem(bar, QStringLiteral("FileCheckForUpdates")))
        connect(updates, &QAction::triggered, this, [this] { _FileCheckForUpdates_Action(); });
    if (QAction *print = MenuBars::findItem(bar, QStringLiteral("FilePrint")))
        connect(print, &QAction::triggered, this, [this] { _FilePrint_Action(); });

    content_ = new Window1Content(this);
    content_->setObjectName(QStringLiteral("Window1Content"));
    content_->setMinimumSize(MinimumWidth, MinimumHeight);
    content_->setMaximumSize(MaximumSide, MaximumSide);
    content_->resize(DesignWidth, DesignHeight);
    setCentralWidget(content_);
    layoutSize_ = QSize(DesignWidth, DesignHeight);

    setWindowTitle(QStringLiteral("Vintoral 3D"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    const int barHeight = bar.sizeHint().height();
    setMaximumSize(MaximumSide, MaximumSide);
    resize(DesignWidth, DesignHeight + barHeight);
}

template <typename T>
T *Window1::place(T *control, const char *name, int left, int top, int width, int height, int anchors)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(left, top, width, height);
    anchored_.push_back({control, anchors});
    return control;
}

QTimer *Window1::makeTimer(const char *name, int periodMs, void (Window1::*action)())
{
    auto *timer = new QTimer(this);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setInterval(periodMs);
    connect(timer, &QTimer::timeout, this, [this, action] { (this->*action)(); });
    return timer;
}

void Window1::CreateControls()
{
    constexpr int L = AnchorLeft, T = AnchorTop, R = AnchorRight, B = AnchorBottom;
    QWidget *area = content_;
    auto iconButton = [&](const char *name, int left, int top, int w, int h, int anchors) {
        auto *button = place(new myIconCanvas(area), name, left, top, w, h, anchors);
        button->lockIcon = false;
        return button;
    };
    auto iconCanvas = [&](const char *name, int left, int top, int anchors) {
        auto *canvas = place(new EventCanvas(area), name, left, top, 25, 25, anchors);
        return canvas;
    };
    auto devButton = [&](const char *name, const char *caption, int left, int top, int w, void (Window1::*action)()) {
        auto *button = place(new QPushButton(QString::fromLatin1(caption), area), name, left, top, w, 20, L | B);
        button->setFont(designFont("Verdana", 10));
        button->setDefault(false);
        button->setAutoDefault(false);
        button->setVisible(false);
        connect(button, &QPushButton::clicked, this, [this, action] { (this->*action)(); });
        return button;
    };

    // 1
    Canvas1 = place(new EventCanvas(area), "Canvas1", 282, 34, 493, 577, L | T | R | B);
    Canvas1->paint = [this](QPainter &p, int w, int h) {
        Graphics g(p, w, h);
        Canvas1_Paint(g);
    };
    Canvas1->mouseDown = [this](qint64 x, qint64 y) { return Canvas1_MouseDown(x, y); };
    Canvas1->mouseDrag = [this](qint64 x, qint64 y) { Canvas1_MouseDrag(x, y); };
    Canvas1->mouseUp = [this](qint64 x, qint64 y) { Canvas1_MouseUp(x, y); };
    Canvas1->mouseMove = [this](qint64 x, qint64 y) { Canvas1_MouseMove(x, y); };

    // 2
    namesListbox = place(new ListBox(area, 2), "namesListbox", 20, 84, 258, 527, L | T | B);
    namesListbox->setColumnWidths(QStringLiteral("*,0"));
    namesListbox->setRowHeight(20);
    namesListbox->setFont(designFont("Helvetica", 14));
    namesListbox->setFrameShape(QFrame::StyledPanel);
    namesListbox->cellTextPaint = [this](Graphics &g, qint64 row, qint64 column, qint64 x, qint64 y) {
        return namesListbox_CellTextPaint(g, row, column, x, y);
    };
    namesListbox->cellBackgroundPaint = [this](Graphics &g, qint64 row, qint64 column) {
        return namesListbox_CellBackgroundPaint(g, row, column);
    };
    namesListbox->change = [this] { namesListbox_Change(); };

    // 3
    webViewer = place(new QTextBrowser(area), "webViewer", 781, 34, 223, 577, T | R | B);
    webViewer->setOpenLinks(false);
    webViewer->installEventFilter(this);
    {
        // Not drawn as inactive while the window is inactive.
        QPalette pal = webViewer->palette();
        for (auto role : {QPalette::Base, QPalette::Text, QPalette::Highlight, QPalette::HighlightedText})
            pal.setColor(QPalette::Inactive, role, pal.color(QPalette::Active, role));
        webViewer->setPalette(pal);
    }

    // 4
    Timer1 = makeTimer("Timer1", 2000, &Window1::Timer1_Action);

    // 5
    PrintButton = iconButton("PrintButton", 834, 618, 95, 55, R | B);
    PrintButton->mouseDown = [this](qint64 x, qint64 y) { return PrintButton_MouseDown(x, y); };
    PrintButton_Open(*PrintButton);

    // 6
    SearchBox = place(new QLineEdit(area), "SearchBox", 21, 34, 236, 22, L | T);
    SearchBox->setText(Strings::SEARCH_DOT_DOT_DOT(QString()));
    SearchBox->setFrame(true);
    SearchBox->setAttribute(Qt::WA_MacShowFocusRect, false);
    {
        QPalette pal = SearchBox->palette();
        pal.setColor(QPalette::Text, QColor(102, 102, 102));
        pal.setColor(QPalette::Base, QColor(255, 255, 255));
        SearchBox->setPalette(pal);
    }
    SearchBox->installEventFilter(this);
    connect(SearchBox, &QLineEdit::textChanged, this, [this] { SearchBox_TextChange(); });

    // 7
    ClearSearchIcon = iconButton("ClearSearchIcon", 256, 34, 22, 22, L | T);
    ClearSearchIcon->mouseDown = [this](qint64 x, qint64 y) { return ClearSearchIcon_MouseDown(x, y); };
    ClearSearchIcon_Open(*ClearSearchIcon);

    // 8
    FlipButton = iconButton("FlipButton", 680, 618, 95, 55, R | B);
    FlipButton->mouseDown = [this](qint64 x, qint64 y) { return FlipButton_MouseDown(x, y); };
    FlipButton_Open(*FlipButton);

    // 9
    AntPostIcon = iconButton("AntPostIcon", 490, 618, 95, 55, R | B);
    AntPostIcon->mouseDown = [this](qint64 x, qint64 y) { return AntPostIcon_MouseDown(x, y); };
    AntPostIcon_Open(*AntPostIcon);

    // 10
    ListItemsCountText = place(new QLabel(area), "ListItemsCountText", 203, 60, 75, 18, L | T);
    designLabel(ListItemsCountText, QStringLiteral("Untitled"), Qt::AlignRight);
    ListItemsCountText->setFont(designFont("Arial", 11));
    setTextColour(ListItemsCountText, QColor(0, 0, 0));

    // 11
    ShowTextButton = iconButton("ShowTextButton", 929, 618, 95, 55, R | B);
    ShowTextButton->mouseDown = [this](qint64 x, qint64 y) { return ShowTextButton_MouseDown(x, y); };
    ShowTextButton_Open(*ShowTextButton);

    // 12
    NotesIcon = iconButton("NotesIcon", 585, 618, 95, 55, R | B);
    NotesIcon->mouseDown = [this](qint64 x, qint64 y) { return NotesIcon_MouseDown(x, y); };
    NotesIcon_Open(*NotesIcon);

    // 13
    freqZoneIcon = iconButton("freqZoneIcon", 395, 618, 95, 55, R | B);
    freqZoneIcon->mouseDown = [this](qint64 x, qint64 y) { return freqZoneIcon_MouseDown(x, y); };
    freqZoneIcon_Open(*freqZoneIcon);

    // 14
    broadFocusedSlider = place(new QSlider(Qt::Horizontal, area), "broadFocusedSlider", 89, 59, 58, 20, L | T);
    broadFocusedSlider->setRange(0, 3);
    broadFocusedSlider->setValue(1);
    broadFocusedSlider->setSingleStep(1);
    broadFocusedSlider->setPageStep(1);
    broadFocusedSlider->setTracking(true);
    broadFocusedSlider->setTickPosition(QSlider::NoTicks);
    connect(broadFocusedSlider, &QSlider::valueChanged, this, [this] { broadFocusedSlider_ValueChanged(); });

    // 15, 16
    focusedLabel = place(new QLabel(area), "focusedLabel", 12, 57, 74, 20, L | T);
    designLabel(focusedLabel, QStringLiteral("Focused"), Qt::AlignRight);
    focusedLabel->setFont(designFont("Arial", 11));
    setTextColour(focusedLabel, QColor(0, 0, 0));
    broadLabel = place(new QLabel(area), "broadLabel", 150, 57, 54, 20, L | T);
    designLabel(broadLabel, QStringLiteral("Broad"), Qt::AlignLeft);
    broadLabel->setFont(designFont("Arial", 11));
    setTextColour(broadLabel, QColor(0, 0, 0));

    // 17, 18
    freqZoneNextIcon = iconButton("freqZoneNextIcon", 446, 674, 30, 16, R | B);
    freqZoneNextIcon->mouseDown = [this](qint64 x, qint64 y) { return freqZoneNextIcon_MouseDown(x, y); };
    freqZoneNextIcon_Open(*freqZoneNextIcon);
    freqZonePrevIcon = iconButton("freqZonePrevIcon", 404, 674, 30, 16, R | B);
    freqZonePrevIcon->mouseDown = [this](qint64 x, qint64 y) { return freqZonePrevIcon_MouseDown(x, y); };
    freqZonePrevIcon_Open(*freqZonePrevIcon);

    // 19, 20
    LanguageSelectorLabel = place(new QLabel(area), "LanguageSelectorLabel", 709, 6, 152, 20, T | R);
    designLabel(LanguageSelectorLabel, QStringLiteral("Select Language:"), Qt::AlignRight);
    setTextColour(LanguageSelectorLabel, QColor(0, 0, 0));
    PopupMenu1 = place(new QComboBox(area), "PopupMenu1", 866, 7, 138, 20, T | R);
    PopupMenu1->addItems(MainWindowRules::languageMenuEntries());
    PopupMenu1->setCurrentIndex(0);
    // Only a choice of the user switches the language: filling and setting
    // the pop-up from code raise no `activated`.
    connect(PopupMenu1, &QComboBox::activated, this, [this] { PopupMenu1_Change(); });
    // A wheel turned over the pop-up would count as a choice and reload the
    // whole window; the pop-up is chosen from by clicking only.
    PopupMenu1->installEventFilter(this);

    // 21
    EarZoomSlider = place(new QSlider(Qt::Horizontal, area), "EarZoomSlider", 312, 6, 137, 23, L | T);
    EarZoomSlider->setRange(0, 100);
    EarZoomSlider->setValue(0);
    EarZoomSlider->setSingleStep(1);
    EarZoomSlider->setPageStep(20);
    EarZoomSlider->setTracking(true);
    EarZoomSlider->setTickPosition(QSlider::NoTicks);
    connect(EarZoomSlider, &QSlider::valueChanged, this, [this] { EarZoomSlider_ValueChanged(); });

    // 22 - 24
    PointMoveDownButton = devButton("PointMoveDownButton", "Down", 203, 672, 50, &Window1::PointMoveDownButton_Action);
    PointMoveLeftButton = devButton("PointMoveLeftButton", "Left", 176, 644, 50, &Window1::PointMoveLeftButton_Action);
    PointMoveRightButton =
        devButton("PointMoveRightButton", "Right", 238, 644, 50, &Window1::PointMoveRightButton_Action);

    // 25, 26
    zoomOutIcon = iconCanvas("zoomOutIcon", 282, 5, L | T);
    zoomOutIcon->paint = [this](QPainter &p, int w, int h) {
        Graphics g(p, w, h);
        zoomOutIcon_Paint(g);
    };
    zoomOutIcon->mouseDown = [this](qint64 x, qint64 y) { return zoomOutIcon_MouseDown(x, y); };
    zoomInIcon = iconCanvas("zoomInIcon", 453, 5, L | T);
    zoomInIcon->paint = [this](QPainter &p, int w, int h) {
        Graphics g(p, w, h);
        zoomInIcon_Paint(g);
    };
    zoomInIcon->mouseDown = [this](qint64 x, qint64 y) { return zoomInIcon_MouseDown(x, y); };

    // 27, 28
    ViewQuorbitIcon = place(new myIconCanvasNoEvents(area), "ViewQuorbitIcon", 300, 618, 95, 55, R | B);
    ViewQuorbitIcon->currImageID = 0;
    ViewQuorbitIcon->mouseEnter = [this] { ViewQuorbitIcon_MouseEnter(); };
    ViewQuorbitIcon->mouseExit = [this] { ViewQuorbitIcon_MouseExit(); };
    ViewQuorbitIcon->mouseDown = [this](qint64 x, qint64 y) { return ViewQuorbitIcon_MouseDown(x, y); };
    ViewQuorbitIcon_Open(*ViewQuorbitIcon);
    AnimateQuorbitIconTimer = makeTimer("AnimateQuorbitIconTimer", 20, &Window1::AnimateQuorbitIconTimer_Action);

    // 29 - 31
    AddNewItemIcon = iconCanvas("AddNewItemIcon", 512, 5, L | T);
    AddNewItemIcon->paint = [this](QPainter &p, int w, int h) { AddNewItemIcon_Paint(p, w, h); };
    AddNewItemIcon->mouseEnter = [this] { AddNewItemIcon_MouseEnter(); };
    AddNewItemIcon->mouseExit = [this] { AddNewItemIcon_MouseExit(); };
    AddNewItemIcon->mouseDown = [this](qint64 x, qint64 y) { return AddNewItemIcon_MouseDown(x, y); };
    AddNewItemIcon->setVisible(false);
    editThisItemIcon = iconCanvas("editThisItemIcon", 542, 5, L | T);
    editThisItemIcon->paint = [this](QPainter &p, int w, int h) { editThisItemIcon_Paint(p, w, h); };
    editThisItemIcon->mouseEnter = [this] { editThisItemIcon_MouseEnter(); };
    editThisItemIcon->mouseExit = [this] { editThisItemIcon_MouseExit(); };
    editThisItemIcon->mouseDown = [this](qint64 x, qint64 y) { return editThisItemIcon_MouseDown(x, y); };
    editThisItemIcon->setVisible(false);
    deleteThisItemIcon = iconCanvas("deleteThisItemIcon", 572, 5, L | T);
    deleteThisItemIcon->paint = [this](QPainter &p, int w, int h) { deleteThisItemIcon_Paint(p, w, h); };
    deleteThisItemIcon->mouseEnter = [this] { deleteThisItemIcon_MouseEnter(); };
    deleteThisItemIcon->mouseExit = [this] { deleteThisItemIcon_MouseExit(); };
    deleteThisItemIcon->mouseDown = [this](qint64 x, qint64 y) { return deleteThisItemIcon_MouseDown(x, y); };
    deleteThisItemIcon->setVisible(false);

    // 32
    DumpPointsButton =
        place(new QPushButton(QStringLiteral("Dump Points"), area), "DumpPointsButton", -172, 671, 121, 20, L | T);
    DumpPointsButton->setDefault(false);
    DumpPointsButton->setAutoDefault(false);
    DumpPointsButton->setVisible(false);
    DumpPointsButton->setEnabled(false);
    connect(DumpPointsButton, &QPushButton::clicked, this, [this] { DumpPointsButton_Action(); });

    // 33
    showLegendIconCanvas = iconCanvas("showLegendIconCanvas", 482, 5, L | T);
    showLegendIconCanvas->paint = [this](QPainter &p, int w, int h) { showLegendIconCanvas_Paint(p, w, h); };
    showLegendIconCanvas->mouseEnter = [this] { showLegendIconCanvas_MouseEnter(); };
    showLegendIconCanvas->mouseExit = [this] { showLegendIconCanvas_MouseExit(); };
    showLegendIconCanvas->mouseDown = [this](qint64 x, qint64 y) { return showLegendIconCanvas_MouseDown(x, y); };

    // 34 - 36
    StatusLabel = place(new EventLabel(area), "StatusLabel", 13, 678, 375, 18, L | B);
    designLabel(StatusLabel, QStringLiteral("Status Label Here...."), Qt::AlignLeft);
    StatusLabel->setFont(designFont("Arial", 11));
    setTextColour(StatusLabel, QColor(0, 0, 195));
    StatusLabel->setVisible(false);
    StatusLabel->mouseDown = [this](qint64 x, qint64 y) { return StatusLabel_MouseDown(x, y); };
    StatusMessageTimer = makeTimer("StatusMessageTimer", 5000, &Window1::StatusMessageTimer_Action);
    StatusMessageTimer->setSingleShot(true);
    StatusMessageTimer->start();
    Bring3DForwardTimer = makeTimer("Bring3DForwardTimer", 1000, &Window1::Bring3DForwardTimer_Action);

    // 37, 38
    zenthraxProButton = iconButton("zenthraxProButton", 20, 618, 95, 55, L | B);
    zenthraxProButton->mouseDown = [this](qint64 x, qint64 y) { return zenthraxProButton_MouseDown(x, y); };
    zenthraxProButton_Open(*zenthraxProButton);
    PointMoveUpButton = devButton("PointMoveUpButton", "Up", 203, 618, 56, &Window1::PointMoveUpButton_Action);

    // 39, 40
    ImagesFetcherTimer = makeTimer("ImagesFetcherTimer", 100, &Window1::ImagesFetcherTimer_Action);
    DownloadUpdateProgress = new DownloadUpdateProgressTimer(this);
    DownloadUpdateProgress->setObjectName(QStringLiteral("DownloadUpdateProgress"));
    DownloadUpdateProgress->setInterval(200);
    DownloadUpdateProgress->setSingleShot(true);
    connect(DownloadUpdateProgress, &QTimer::timeout, this, [this] { DownloadUpdateProgress_Action(); });

    setTabOrderByDesign();
}

void Window1::setTabOrderByDesign()
{
    // The controls that take the keyboard focus, in their design tab order.
    const std::vector<QWidget *> order = {
        webViewer,           namesListbox,         SearchBox,         broadFocusedSlider,
        PopupMenu1,          EarZoomSlider,        PointMoveUpButton, PointMoveDownButton,
        PointMoveLeftButton, PointMoveRightButton, DumpPointsButton};
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

// ---- anchors ----

void Window1::applyAnchors(const QSize &newSize)
{
    const int dW = newSize.width() - layoutSize_.width();
    const int dH = newSize.height() - layoutSize_.height();
    layoutSize_ = newSize;
    if (dW == 0 && dH == 0)
        return;
    for (const Anchored &entry : anchored_) {
        QWidget *control = entry.control;
        if (!control)
            continue;
        QRect frame = control->geometry();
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
    applyAnchors(content_->size());
    Event_Resizing();
}

// ---- window events ----

void Window1::closeEvent(QCloseEvent *event)
{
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
    QMainWindow::resizeEvent(event);
    Event_Resized();
}

void Window1::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}

void Window1::keyPressEvent(QKeyEvent *event)
{
    QString key = event->text();
    if (event->key() == Qt::Key_Down)
        key = QString(QChar(31));
    else if (event->key() == Qt::Key_Up)
        key = QString(QChar(30));
    if (!Event_KeyDown(key))
        QMainWindow::keyPressEvent(event);
}

bool Window1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == PopupMenu1 && event->type() == QEvent::Wheel)
        return true;
    if (watched == webViewer && event->type() == QEvent::KeyPress)
        return webViewer_KeyDown(static_cast<QKeyEvent *>(event)->text());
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
    return namesListbox ? namesListbox->ListIndex() : -1;
}

ListItem *Window1::itemAtRow(qint64 row) const
{
    if (!namesListbox || row < 0 || row >= namesListbox->ListCount())
        return nullptr;
    const qint64 index = MainWindowRules::storedNumber(namesListbox->Cell(row, 1));
    const auto &items = app().ListItems;
    if (index < 0 || index >= qint64(items.size()))
        return nullptr;
    return items[size_t(index)].get();
}

ListItem *Window1::selectedItem() const
{
    return itemAtRow(selectedRow());
}

DescriptionContext Window1::descriptionContext() const
{
    DescriptionContext context;
    context.overlayFreqZones = overlayFreqZones;
    context.currOverlayType = currOverlayType;
    return context;
}

void Window1::redrawEarCanvas()
{
    if (Canvas1->isVisible())
        Canvas1->repaint();
    else
        Canvas1->update();
}
