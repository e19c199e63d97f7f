// The main window's layout on resizing: the split between ear canvas and
// description, the toolbar row, and the background picture behind everything.

#include "mainwindow/Window1.h"

#include "mainwindow/controls/EventCanvas.h"
#include "mainwindow/controls/EventLabel.h"
#include "mainwindow/controls/ListBox.h"
#include "mainwindow/controls/myIconCanvas.h"
#include "mainwindow/controls/myIconCanvasNoEvents.h"

#include "mainwindow/MainWindowRules.h"

#include "app/App.h"
#include "resources/NamedPictures.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QSlider>
#include <QTextBrowser>

#include <algorithm>
#include <initializer_list>

// Reads the inputs from the widgets, lets MainWindowRules::layout work out the places, then
// applies them. The widgets whose positions are read as anchors (the list, PrintButton,
// ShowTextButton, the lefts of Canvas1 and StatusLabel) are not moved here, so calling this twice
// at one window size gives the same result. Keep it so when adding an input.
void Window1::HandleResize()
{
    MainWindowRules::LayoutInput in;
    in.windowWidth = content_->width();
    in.listRight = namesListbox->x() + namesListbox->width();
    in.canvasLeft = Canvas1->x();
    in.showText = app().ShowText;
    in.flipWidth = FlipButton->width();
    in.printLeft = PrintButton->x();
    in.showTextLeft = ShowTextButton->x();
    in.notesWidth = NotesIcon->width();
    in.antPostWidth = AntPostIcon->width();
    in.zoneWidth = freqZoneIcon->width();
    in.quorbitWidth = ViewQuorbitIcon->width();
    in.prevArrowWidth = freqZonePrevIcon->width();
    in.statusLeft = StatusLabel->x();
    const MainWindowRules::LayoutResult out = MainWindowRules::layout(in);

    // Only the left edge is set; the top stays where it was.
    auto setLeft = [](QWidget *w, int left) { w->move(left, w->y()); };
    Canvas1->resize(out.canvasWidth, Canvas1->height());
    webViewer->setGeometry(out.viewerLeft, webViewer->y(), out.viewerWidth, webViewer->height());
    setLeft(FlipButton, out.flipLeft);
    setLeft(AntPostIcon, out.antPostLeft);
    setLeft(NotesIcon, out.notesLeft);
    setLeft(freqZoneIcon, out.zoneLeft);
    setLeft(ViewQuorbitIcon, out.quorbitLeft);
    setLeft(freqZoneNextIcon, out.nextArrowLeft);
    setLeft(freqZonePrevIcon, out.prevArrowLeft);
    StatusLabel->resize(out.statusWidth, StatusLabel->height());

    // The language label gives way to the zoom row's controls at its left,
    // whether or not the selected item shows them.
    int rowRight = 0;
    const std::initializer_list<const QWidget *> zoomRow = {zoomOutIcon,          EarZoomSlider,  zoomInIcon,
                                                            showLegendIconCanvas, AddNewItemIcon, editThisItemIcon,
                                                            deleteThisItemIcon};
    // x() + width() is the first pixel right of a control: one at 300 with a width of 20 ends at
    // 320. The maximum is taken because nothing here requires the list to run from left to right.
    for (const QWidget *w : zoomRow)
        rowRight = std::max(rowRight, w->x() + w->width());
    // The size hint follows the label's current text, so the label must be placed after the text
    // is translated; setup() calls TranslateUI() before HandleResize().
    const MainWindowRules::LabelPlace label =
        MainWindowRules::languageLabelPlace(PopupMenu1->x(), rowRight, LanguageSelectorLabel->sizeHint().width());
    LanguageSelectorLabel->setGeometry(label.left, LanguageSelectorLabel->y(), label.width,
                                       LanguageSelectorLabel->height());
    LanguageSelectorLabel->setVisible(label.shown);
}

void Window1::Event_Resizing()
{
    HandleResize();
}

// Unlike Event_Resizing, this also asks for the frame to be saved. The request is dropped until
// the stored frame has been read, after closing, and while a save is already waiting.
void Window1::Event_Resized()
{
    scheduleFrameSave();
    HandleResize();
}

void Window1::Event_Paint(QPainter &painter, int width, int height)
{
    const Picture background = NamedPictures::_x_BkgFade();
    if (background.isNull())
        return;
    // Stretching the picture smoothly over the window takes a millisecond,
    // and the window paints behind the canvas with every selection: it is
    // stretched once for each size, as the painter would stretch it, and
    // copied from then on.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // The copy is held in device pixels: a window of 1000 x 700 at a ratio of 1.5 needs 1500 x
    // 1050.
    const QSize pixels = (QSizeF(width, height) * ratio).toSize();
    QImage &stretched = stretchedBackground_;
    // The ratio is compared as well as the size, since 1000 x 700 at 2.0 and 2000 x 1400 at 1.0
    // need the same number of pixels but are drawn at different logical sizes.
    if (stretched.size() != pixels || stretched.devicePixelRatio() != ratio ||
        stretchedBackgroundKey_ != background.image().cacheKey() || stretchedHints_ != painter.renderHints()) {
        stretched = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        // A null image means that it could not be allocated or that the size is empty. The picture
        // is then stretched directly for this paint, and the next paint of a real size tries
        // again.
        if (stretched.isNull()) {
            painter.drawImage(QRectF(0, 0, width, height), background.image(),
                              QRectF(0, 0, background.width(), background.height()));
            return;
        }
        // Set before the painter is opened, so that the logical rectangle below covers the whole
        // image at any ratio.
        stretched.setDevicePixelRatio(ratio);
        // A new QImage holds undefined pixels, so it is cleared before anything is drawn.
        stretched.fill(Qt::transparent);
        QPainter onto(&stretched);
        onto.setRenderHints(painter.renderHints());
        // Source mode stores the picture's own transparency unblended; the blending with what lies
        // behind happens when the copy is drawn.
        onto.setCompositionMode(QPainter::CompositionMode_Source);
        onto.drawImage(QRectF(0, 0, width, height), background.image(),
                       QRectF(0, 0, background.width(), background.height()));
        stretchedBackgroundKey_ = background.image().cacheKey();
        stretchedHints_ = painter.renderHints();
    }
    painter.drawImage(QPointF(0, 0), stretched);
}

qint64 Window1::getBGHeight()
{
    return content_->height();
}

// A top of 40 gives -40: seen from 40 below the origin, the background starts 40 higher.
qint64 Window1::getBGTopOffset(qint64 top)
{
    return -top;
}
