#include "Printing.h"

#include "windows/PrintLayout.h"
#include "windows/PrintProgress.h"
#include "windows/Printer.h"

#include "mainwindow/Window1.h"

#include "app/App.h"
#include "composer/PictureStateGuard.h"
#include "content/DescriptionPage.h"
#include "content/PrintableSections.h"
#include "i18n/Strings.h"
#include "platform/Dialogs.h"
#include "platform/Log.h"

#include <exception>

namespace Printing {

namespace {

// Puts the item's view and the main canvas's picture back however printing ends.
class ViewKeeper
{
public:
    explicit ViewKeeper(ListItem &item) : item_(item), view_(item.CurrPicture), picture_(app().currImage) {}
    ~ViewKeeper()
    {
        item_.CurrPicture = view_;
        app().currImage = picture_;
    }
    ViewKeeper(const ViewKeeper &) = delete;
    ViewKeeper &operator=(const ViewKeeper &) = delete;

    const Picture &shownPicture() const { return picture_; }

private:
    ListItem &item_;
    qint64 view_;
    Picture picture_;
};

Picture composeOtherSurface(Window1 &window, ListItem &item)
{
    const std::optional<qint64> other = PrintLayout::otherSurface(item.CurrPicture, item.PictureIDs.values());
    if (!other)
        return Picture();
    const qint64 current = item.CurrPicture;
    item.CurrPicture = *other;
    Picture picture = window.composeItemPicture(item);
    item.CurrPicture = current;
    return picture;
}

// Lets the progress watch the job's pages while an item prints, and no longer.
class PageWatch
{
public:
    PageWatch(PageSurface &pages, PrintProgress &progress) : pages_(pages)
    {
        pages_.setWatch({[&progress] { progress.keepGoing(); }, [&progress] { return progress.cancelled(); }});
    }
    ~PageWatch() { pages_.setWatch({}); }
    PageWatch(const PageWatch &) = delete;
    PageWatch &operator=(const PageWatch &) = delete;

private:
    PageSurface &pages_;
};

void drawPicturePage(Window1 &window, PageSurface &pages, const Picture &picture)
{
    // A new page is blank already: clearing it would ask the printer for a
    // compositing mode it does not have.
    window.DrawPictureToGraphics(picture, pages.pageGraphics(), false, false, true, window, true, true, false,
                                 DrawTarget::PrinterOrPicture);
}

} // namespace

qint64 printLegendOf(PageSurface &pages, const DescriptionContext &overlay, qint64 x)
{
    if (!overlay.overlayFreqZones)
        return 0;
    const std::optional<QString> path = DescriptionPage::legendPath(overlay);
    if (!path)
        return 0;
    const Picture legend = Picture::fromFile(*path);
    if (legend.isNull()) {
        Log::debug(QStringLiteral("The frequency legend is left out of the printout: no picture in ") + *path);
        return 0;
    }
    const QString title = Strings::translate(DescriptionPage::legendTitleKey(overlay.currOverlayType));
    return PrintLayout::printLegend(pages, legend, PrintLayout::legendTitle(title), x);
}

void printItem(Window1 &window, PrintJob &job, bool everything, PrintProgress *progress)
{
    ListItem *item = window.selectedItem();
    if (!item)
        return;
    PrintProgress ownProgress;
    PrintProgress &watch = progress ? *progress : ownProgress;
    PageSurface &pages = job.pages();
    const PageWatch watching(pages, watch);
    PictureStateGuard keepState;
    ViewKeeper keepView(*item);

    const Picture other = composeOtherSurface(window, *item);
    const PrintLayout::PagePlan plan = PrintLayout::planPages(job.range(), !other.isNull(), everything);
    if (plan.currentView)
        drawPicturePage(window, pages, keepView.shownPicture());
    if (plan.otherView) {
        pages.nextPage();
        app().currImage = other;
        drawPicturePage(window, pages, other);
        // The canvas may repaint while the job shows its progress.
        app().currImage = keepView.shownPicture();
    }
    if (!plan.text || pages.cancelled())
        return;
    if (plan.textOnNewPage)
        pages.nextPage();

    const qint64 x = qint64(job.left());
    qint64 y = printLegendOf(pages, window.descriptionContext(), x);
    // The sections that getHeadings and getSectionContents give, read
    // together with what tells a text of the user's own: that one is plain
    // text already and prints exactly as it stands.
    for (const PrintableSections::Section &section : PrintableSections::sectionsOf(*item)) {
        if (!watch.keepGoing())
            break;
        const QString text = PrintableSections::printedText(section);
        y = section.plain ? PrintLayout::printPlainSection(section.heading, text, pages, y, x)
                          : PrintLayout::printSection(section.heading, text, pages, y, x);
    }
}

void DoPrinting(Window1 &window, PrintDialog &dialog, bool everything)
{
    // Without a selected item, or on a section's header row, there is
    // nothing to print: no dialog either.
    const ListItem *item = window.selectedItem();
    if (!item || item->kind() == ListItem::Kind::Header)
        return;
    std::unique_ptr<PrintJob> job = dialog.open();
    if (!job)
        return;
    bool printed = false;
    bool cancelled = false;
    if (job->isActive()) {
        PrintProgress progress;
        try {
            printItem(window, *job, everything, &progress);
            printed = true;
        } catch (const std::exception &error) {
            Log::debug(QStringLiteral("Printing stopped: ") + QString::fromUtf8(error.what()));
        }
        cancelled = progress.cancelled();
        if (cancelled) {
            // Nothing of a cancelled job is kept: no pages sent, no file left.
            job->abandon();
        } else {
            // The printer is released also after a failure; the pages so far
            // are not called a printout.
            printed = job->finish() && printed;
        }
    }
    window.redrawEarCanvas();
    if (!printed && !cancelled)
        Dialogs::msgBox(Strings::translate(QStringLiteral("SORRY_THE_PAGES_COULD_NOT_BE_PRINTED")));
}

} // namespace Printing
