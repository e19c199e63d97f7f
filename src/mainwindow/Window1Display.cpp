// Item display of the main window: loading the selected item (its view, its
// picture, the toolbar buttons that apply to it, its description and the
// see-also message), the frequency-legend pictures, and the ear canvas
// renderer that the canvas, printing and the picture export share.

#include "mainwindow/Window1.h"

#include "mainwindow/DisplayRules.h"
#include "mainwindow/HtmlViewerText.h"
#include "mainwindow/Window1DisplayShared.h"
#include "mainwindow/controls/EventCanvas.h"
#include "mainwindow/controls/ListBox.h"
#include "mainwindow/controls/myIconCanvas.h"
#include "mainwindow/controls/myIconCanvasNoEvents.h"

#include "app/App.h"
#include "composer/Composer.h"
#include "i18n/Strings.h"
#include "platform/DesignFonts.h"
#include "platform/Folders.h"
#include "platform/Log.h"
#include "platform/SmoothScale.h"
#include "startup/MenuBars.h"

#include <QAction>
#include <QMenuBar>
#include <QScrollBar>
#include <QSlider>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

using Window1Display::guarded;

namespace {

DisplayRules::ItemFacts factsOf(const ListItem &item)
{
    DisplayRules::ItemFacts facts;
    facts.kind = Window1Display::kindOf(item);
    facts.isCustom = item.isCustom;
    facts.pictures = item.PictureIDs.values();
    facts.view = item.CurrPicture;
    return facts;
}

double trunc(double value)
{
    return std::trunc(value);
}

const QString NoticeFont = QStringLiteral("Helvetica");

QString noticeLine1()
{
    return Strings::langText("OWNERSHIP_NOTICE");
}

QString noticeLine2()
{
    return Strings::langText("ANY_REPRODUCTION_OR_DUPLICATION_IS_A_VIOLATION_OF_LAW");
}

// The notice lines measured in their font at every size they may take on a
// target `width` pixels wide, as drawNotices draws them.
DisplayRules::NoticeMetrics noticeMetrics(Graphics &g, double width)
{
    const QString line1 = noticeLine1(), line2 = noticeLine2();
    DisplayRules::NoticeMetrics metrics;
    g.setTextFont(NoticeFont);
    for (std::size_t index = 0; index < metrics.linesHeight.size(); ++index) {
        g.setTextSize(double(index + 1));
        metrics.firstLineWidth[index] = g.stringWidth(line1);
        metrics.linesHeight[index] = g.stringHeight(line1, width) + g.stringHeight(line2, 0);
    }
    return metrics;
}

// A view with no zoom and no pan, whose resets change nothing: the picture is
// drawn whole, and the window's own zoom and pan stay as they were.
class WholePicture : public ZoomyWindow
{
public:
    qint64 getZoomLevel() override { return 0; }
    qint64 getCurrImageOffsetX() override { return 0; }
    qint64 getCurrImageOffsetY() override { return 0; }
    void setCurrImageOffsetX(qint64) override {}
    void setCurrImageOffsetY(qint64) override {}
};

} // namespace

// ---- loading the selected item ----

void Window1::loadCurrListItem()
{
    ListItem *item = selectedItem();
    if (!item)
        return;
    App &application = app();
    item->CurrPicture = DisplayRules::defaultView(item->CurrPicture, item->PictureIDs.values());

    // The boxes belong to the picture on the canvas: a picture without laid-out
    // points has none.
    application.currImagePointDescriptors.clear();
    // The picture is drawn, and scaled for the canvas, on a worker thread
    // while the toolbar and the description are done here; nothing of what
    // follows reads it before it is taken.
    Composer::CompositionContext context;
    context.overlayFreqZones = overlayFreqZones_;
    const QSize canvasSize = Canvas1->size();
    ComposedPictures::Pending composing = display.composedPictures.start(*item, context, canvasScaler());
    // Starting published the new item's mirror state: the picture is taken
    // however the work in between ends, so that the shared state and the
    // picture stay one item's.
    const auto takePicture = [&] {
        const ComposedPictures::Taken taken = display.composedPictures.take(composing);
        application.currImage = taken.picture;
        // Made for the canvas as it was; a description that changed the
        // canvas's size leaves a copy nothing would draw.
        if (!taken.made.isNull() && Canvas1->size() == canvasSize)
            display.scaledPictures.add(taken.picture.image(), taken.made);
    };
    try {
        updateAntPostButtonCaption(item->CurrPicture);
        showToolbar(DisplayRules::toolbarVisibility(factsOf(*item)));
        loadCurrListItemDescription();
        SetCurrMessage(*item);
    } catch (...) {
        takePicture();
        throw;
    }
    takePicture();

    // After a change of the selected row the renderer's first call only
    // records the new title; the second draws the new item, so that the
    // drawn rectangle the click maps through is the new picture's at once,
    // and the canvas shows it with the window's next paint.
    // When nothing was drawn (a header row has no picture) the canvas is
    // repainted all the same: it must not go on showing the item before.
    if (!drawEarCanvasNow(true) && !drawEarCanvasNow(true))
        Canvas1->update();
}

void Window1::showToolbar(const DisplayRules::ToolbarVisibility &show)
{
    FlipButton->setVisible(show.flip);
    AntPostIcon->setVisible(show.antPost);
    zoomInIcon->setVisible(show.zoom);
    zoomOutIcon->setVisible(show.zoom);
    EarZoomSlider->setVisible(show.zoom);
    NotesIcon->setVisible(show.notes);
    freqZoneIcon->setVisible(show.freqZone);
    if (show.zoneArrows) {
        freqZoneNextIcon->setVisible(*show.zoneArrows);
        freqZonePrevIcon->setVisible(*show.zoneArrows);
    }
    ViewQuorbitIcon->setVisible(show.quorbit);
    editThisItemIcon->setVisible(show.edit);
    AddNewItemIcon->setVisible(show.add);
    deleteThisItemIcon->setVisible(show.remove);
    showLegendIconCanvas->setVisible(show.legend);
    PrintButton->setVisible(show.print);
    // The File menu's Print prints what the button prints.
    if (QMenuBar *bar = menuBar()) {
        if (QAction *print = MenuBars::findItem(*bar, QStringLiteral("FilePrint")))
            print->setEnabled(show.print);
    }
}

void Window1::UnflipEverything()
{
    for (const ListItemPtr &item : app().ListItems)
        item->CurrPicture = DisplayRules::unflippedView(item->CurrPicture, item->PictureIDs.values());
}

Picture Window1::composeItemPicture(ListItem &item)
{
    Composer::CompositionContext context;
    context.overlayFreqZones = overlayFreqZones_;
    return display.composedPictures.picture(item, context);
}

ComposedPictures::Maker Window1::canvasScaler()
{
    // The size the canvas will draw the picture at, as the renderer works it
    // out, for a picture that shows whole; pure arithmetic and picture work,
    // so the worker that draws the picture can do it. Should the description's
    // layout change the canvas, the copy is simply not used.
    DisplayRules::PlacementInput in;
    in.targetWidth = Canvas1->width();
    in.targetHeight = Canvas1->height();
    in.zoom = showsInformationPage() ? 0 : getZoomLevel(); // the information page shows whole
    in.titleBand = true;
    Picture measuring(1, 1);
    Graphics g(measuring);
    const DisplayRules::NoticeMetrics notice = noticeMetrics(g, in.targetWidth);
    return [in, notice](const QImage &picture) mutable {
        in.pictureWidth = picture.width();
        in.pictureHeight = picture.height();
        in.noticeBand = DisplayRules::fitNotice(in, notice).band;
        const std::optional<DisplayRules::Placement> placement = DisplayRules::placePicture(in);
        if (!placement || placement->width > in.targetWidth || placement->height > in.targetHeight)
            return QImage();
        const DisplayRules::DrawnRect rect = DisplayRules::drawnRect(*placement);
        if (rect.width < 1 || rect.height < 1)
            return QImage();
        return SmoothScale::scaled(picture, QSize(int(rect.width), int(rect.height)));
    };
}

void Window1::invalidateItemDisplay()
{
    display.composedPictures.clear();
    Composer::forgetKeptParts();
    display.scaledPictures.clear();
    display.viewerHtml.clear();
}

void Window1::setKeepingItemDisplay(bool on)
{
    invalidateItemDisplay();
    display.composedPictures.setEnabled(on);
    display.scaledPictures.setEnabled(on);
    Composer::setReuse(on);
}

// ---- description, see-also message, legend pictures ----

void Window1::loadCurrListItemDescription()
{
    const ListItem *item = selectedItem();
    if (!item)
        return;
    const QString page = item->GetText(true, descriptionContext());
    HandleResize();
    showDescriptionPage(page);
}

void Window1::showDescriptionPage(const QString &page)
{
    display.descriptionPage = page;
    const QString html = HtmlViewerText::forViewer(page);
    if (display.composedPictures.enabled() && !html.isEmpty() && html == display.viewerHtml) {
        // What loading it again shows: the top of the page, nothing selected.
        webViewer->setTextCursor(QTextCursor(webViewer->document()));
        webViewer->horizontalScrollBar()->setValue(0);
        webViewer->verticalScrollBar()->setValue(0);
        return;
    }
    // Replacing the page first empties the viewer, which would hide a shown
    // scroll bar and lay the new page out at the wider width, only to show the
    // bar again and lay it all out once more. The bar stays as it is until the
    // page is in; then the viewer decides as always whether it needs one.
    QScrollBar *bar = webViewer->verticalScrollBar();
    const Qt::ScrollBarPolicy policy = webViewer->verticalScrollBarPolicy();
    if (display.composedPictures.enabled() && policy == Qt::ScrollBarAsNeeded)
        webViewer->setVerticalScrollBarPolicy(bar->isVisible() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // The page is made apart from the viewer, in the faces it draws in, and
    // handed over whole: the viewer lays it out once. Its parent is the
    // viewer, which loads the page's pictures.
    auto *document = new QTextDocument(webViewer);
    document->setDefaultFont(webViewer->font());
    document->setHtml(html);
    DesignFonts::resolve(*document);
    // The viewer deletes only the document it made itself; the pages handed
    // to it before go here.
    QTextDocument *previous = webViewer->document();
    const bool previousIsAPage = previous->parent() == webViewer;
    webViewer->setDocument(document);
    if (previousIsAPage)
        delete previous;
    webViewer->setVerticalScrollBarPolicy(policy);
    display.viewerHtml = html;
}

void Window1::SetCurrMessage(ListItem &item)
{
    const QString key = DisplayRules::seeAlsoKey(item.CurrPicture, item.PictureIDs.values());
    app().currMessage = key.isEmpty() ? QString() : Strings::translate(key);
}

void Window1::SetupOverlayImages()
{
    // A page that shows a legend must read the new file.
    display.viewerHtml.clear();
    // The description page and printing read the legends by these names.
    static const struct
    {
        const char *file;
        const char *picture;
    } legends[] = {
        {"ElectricalFrequencyLegend.jpg", "ElectricalFrequencyLegend"},
        {"LaserFrequencyLegend.jpg", "LaserFrequencyLegend"},
        {"ChromaticFrequencyLegend.jpg", "ChromaticFrequencyLegend"},
    };
    QString error;
    const std::optional<QString> folder = Folders::privateTemporary(&error);
    if (!folder) {
        Log::debug(QStringLiteral("Frequency legends not written: ") + error);
        return;
    }
    for (const auto &legend : legends) {
        const QString name = QString::fromLatin1(legend.picture);
        const Picture picture = app().getImage(name);
        if (picture.isNull()) {
            Log::debug(QStringLiteral("Frequency legend \"%1\" is not in the picture databases; skipped").arg(name));
            continue;
        }
        const QString path = *folder + QLatin1Char('/') + QString::fromLatin1(legend.file);
        if (!DisplayRules::flattenedOnWhite(picture.image()).save(path, "JPG"))
            Log::debug(QStringLiteral("Frequency legend could not be written to ") + path);
    }
}

// ---- the renderer ----

namespace {

// The picture stretched into the drawn rectangle. The picture is scaled to
// the rectangle's size (averaging, so thin lines and labels stay legible);
// for the main canvas through its kept and prepared copies, and only in the
// part that lies on the canvas.
void drawScaled(Graphics &target, const Picture &picture, const DisplayRules::DrawnRect &rect, DisplayState *display)
{
    if (rect.width < 1 || rect.height < 1 || rect.width > Picture::MaxSide || rect.height > Picture::MaxSide)
        return;
    if (!display) {
        // A printer keeps the picture's own resolution: the page scales it.
        target.drawPicture(picture, double(rect.x), double(rect.y), double(rect.width), double(rect.height), 0, 0,
                           picture.width(), picture.height());
        return;
    }
    const QSize size(int(rect.width), int(rect.height));
    // Only what lies on the canvas shows.
    const QRect drawn(int(rect.x), int(rect.y), size.width(), size.height());
    const QRect visible = drawn.intersected(QRect(0, 0, target.width(), target.height()));
    if (visible.isEmpty())
        return;
    QPoint offset;
    const QImage scaled =
        display->scaledPictures.visiblePart(picture.image(), size, visible.translated(-drawn.topLeft()), &offset);
    target.drawPicture(Picture(scaled), double(rect.x + offset.x()), double(rect.y + offset.y()));
}

void drawTitleBox(Graphics &t, const QString &title, double W, double T, double drawW)
{
    t.setTextFont(app().fontToUse);
    const DisplayRules::FittedText fit =
        DisplayRules::fitTitle(title, drawW - 20, [&t](const QString &text, double size) {
            t.setTextSize(size);
            return t.stringWidth(text);
        });
    t.setTextSize(fit.size);
    if (!DisplayRules::showsTitleBox(fit.text, {Strings::langText("INFORMATION"), Strings::langText("CHARTS"),
                                                Strings::langText("PROTOCOLS"), Strings::langText("POINTS")}))
        return;
    const double w = fit.width;
    const double h = t.stringHeight(fit.text, W);
    const double boxH = trunc(1.25 * h);
    const double pad = boxH - h;
    const double boxW = trunc(w) + pad;
    const double left = trunc(trunc(W / 2 - w / 2) - pad / 2);
    const double top = trunc(trunc(T - 5 - t.textAscent()) - pad / 2);
    const QColor remembered = t.foreColor();
    t.setForeColor(QColor(255, 255, 255, 200));
    t.fillRoundRect(left, top, boxW, boxH, 10, 10);
    t.setForeColor(remembered);
    t.drawString(fit.text, trunc(W / 2 - w / 2), trunc(T - 5));
}

void drawNotices(Graphics &t, double W, double H, const DisplayRules::NoticeFit &notice, bool printLayout)
{
    t.setForeColor(QColor(75, 75, 75));
    t.setTextFont(NoticeFont);
    t.setTextSize(notice.size);
    const QString line1 = noticeLine1();
    const QString line2 = noticeLine2();
    // The lines fill their band below the picture; in print layout the band
    // sits above the page's bottom margin.
    const double bandTop = H - notice.band - (printLayout ? H / 20 : 0);
    const double base1 = trunc(bandTop + DisplayRules::NoticeGap + t.textAscent());
    const double base2 = base1 + t.stringHeight(line1, W);
    const double w1 = t.stringWidth(line1), w2 = t.stringWidth(line2);
    t.drawString(line1, trunc(W / 2 - w1 / 2), base1);
    t.drawString(line2, trunc(W / 2 - w2 / 2), base2);

    const QString message = app().currMessage;
    if (!printLayout && !message.trimmed().isEmpty()) {
        t.setForeColor(QColor(34, 34, 187));
        t.setTextSize(t.textSize() + 5);
        t.setBold(true);
        const double hm = t.stringHeight(message, W);
        const double wm = t.stringWidth(message);
        t.drawString(message, trunc(W / 2 - wm / 2), base1 - hm);
        t.setBold(false);
        t.setTextSize(t.textSize() - 5);
    }
    t.setForeColor(Qt::black);
}

} // namespace

bool Window1::DrawPictureToGraphics(const Picture &picture, Graphics &g, bool drawFrame, bool useOffscreen,
                                    bool printLayout, ZoomyWindow &zoomy, bool titleBand, bool noticeBand,
                                    bool clearFirst, DrawTarget target)
{
    const double W = g.width(), H = g.height();
    Picture offscreen;
    if (useOffscreen)
        offscreen = Picture(g.width(), g.height());
    Graphics offscreenGraphics(offscreen);
    Graphics &t = useOffscreen ? offscreenGraphics : g;
    if (clearFirst)
        t.clearRect(0, 0, W, H);

    if (noteChangedTitle())
        return false;
    const QString title = prevTitle;
    if (picture.isNull())
        return false;

    // The information page hides the zoom controls, so it is always drawn
    // whole; the zoom and pan stay stored for the next item.
    WholePicture whole;
    ZoomyWindow &view = &zoomy == this && showsInformationPage() ? whole : zoomy;

    DisplayRules::PlacementInput in;
    in.targetWidth = W;
    in.targetHeight = H;
    in.pictureWidth = picture.width();
    in.pictureHeight = picture.height();
    in.zoom = view.getZoomLevel();
    in.offsetX = view.getCurrImageOffsetX();
    in.offsetY = view.getCurrImageOffsetY();
    in.titleBand = titleBand;
    in.printLayout = printLayout;
    std::optional<DisplayRules::NoticeFit> notice;
    if (noticeBand) {
        notice = DisplayRules::fitNotice(in, noticeMetrics(t, W));
        in.noticeBand = notice->band;
    }
    const std::optional<DisplayRules::Placement> placement = DisplayRules::placePicture(in);
    if (!placement)
        return false;
    if (placement->resetOffsetY)
        view.setCurrImageOffsetY(0);

    const DisplayRules::DrawnRect rect = DisplayRules::drawnRect(*placement);
    const bool mainCanvas = target == DrawTarget::MainCanvas;
    if (mainCanvas) {
        App &application = app();
        application.currImageDrawX = rect.x;
        application.currImageDrawY = rect.y;
        application.currImageDrawWidth = rect.width;
        application.currImageDrawHeight = rect.height;
    }
    drawScaled(t, picture, rect, mainCanvas ? &display : nullptr);

    // Fitted to what can be seen of the picture: a zoomed picture wider than
    // the target would cut a long title at both sides.
    if (titleBand && selectedRow() >= 0)
        drawTitleBox(t, title, W, placement->titleBand, std::min(placement->width, W));
    if (notice)
        drawNotices(t, W, H, *notice, printLayout);
    if (drawFrame) {
        const int pen = t.penWidth();
        t.setPenWidth(1);
        t.setForeColor(Qt::black);
        t.drawRect(0, 0, W, H);
        t.setPenWidth(pen);
    }
    if (useOffscreen)
        g.drawPicture(offscreen, 0, 0);
    return true;
}

bool Window1::drawCurrPictureToGraphicsWithPrintOption(Graphics &g, bool drawFrame, bool useOffscreen, bool printLayout,
                                                       DrawTarget target)
{
    return DrawPictureToGraphics(app().currImage, g, drawFrame, useOffscreen, printLayout, *this, true, true, true,
                                 target);
}

bool Window1::drawCurrPictureToGraphics(Graphics &g, bool drawFrame, bool useOffscreen, DrawTarget target)
{
    return drawCurrPictureToGraphicsWithPrintOption(g, drawFrame, useOffscreen, false, target);
}

// ---- the ear canvas's frame ----

bool Window1::showsInformationPage() const
{
    const ListItem *item = selectedItem();
    return item && item->isInformationPage();
}

bool Window1::noteChangedTitle()
{
    const QString title = namesListbox->Cell(selectedRow(), 0).trimmed();
    if (title == prevTitle)
        return false;
    prevTitle = title;
    return true;
}

CanvasFrameStamp Window1::stampNow(QSize size)
{
    return {app().currImage.image().cacheKey(),
            size,
            getZoomLevel(),
            getCurrImageOffsetX(),
            getCurrImageOffsetY(),
            prevTitle,
            app().currMessage};
}

// A call that only recorded a new title keeps the frame shown before; with no
// picture the canvas is blank. The frame is itself the off-screen picture the
// canvas shows whole, so the renderer draws straight into it.
bool Window1::renderFrame(QSize size, bool drawFrame)
{
    // A call that only notes the title draws nothing: no frame is made for it.
    if (!app().currImage.isNull() && !display.canvasFrame.isNull() && noteChangedTitle())
        return false;
    Picture frame(size.width(), size.height());
    if (frame.isNull())
        return false;
    Graphics g(frame);
    const bool drew = drawCurrPictureToGraphics(g, drawFrame, false, DrawTarget::MainCanvas);
    DisplayState &d = display;
    if (drew || app().currImage.isNull()) {
        d.canvasFrame = frame;
        d.frameStamp = stampNow(size);
        d.frameOutlined = drawFrame;
    } else if (d.canvasFrame.isNull()) {
        // Only the title was noted: blank until the next draw, which no
        // paint may skip.
        d.canvasFrame = frame;
        d.frameStamp.reset();
    }
    return drew;
}

bool Window1::drawEarCanvasNow(bool drawFrame, const std::function<void(Graphics &)> &overlay)
{
    if (!renderFrame(Canvas1->size(), drawFrame))
        return false;
    if (overlay) {
        Graphics g(display.canvasFrame);
        overlay(g);
    }
    display.frameUnshown = true;
    Canvas1->update();
    return true;
}

void Window1::Canvas1_Paint(Graphics &g)
{
    guarded("Drawing the ear canvas", [&] {
        DisplayState &d = display;
        const QSize size(g.width(), g.height());
        const bool reuse =
            !d.canvasFrame.isNull() && d.frameStamp == stampNow(size) && (d.frameOutlined || d.frameUnshown);
        d.frameUnshown = false;
        if (!reuse)
            renderFrame(size, true);
        g.drawPicture(display.canvasFrame, 0, 0);
    });
}
