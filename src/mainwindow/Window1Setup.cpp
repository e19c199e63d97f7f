// The loading phase of the main window, and the background picture fetcher
// it starts.

#include "mainwindow/DisplayRules.h"
#include "mainwindow/LoadingRules.h"
#include "mainwindow/Window1.h"

#include "mainwindow/controls/ListBox.h"

#include "app/App.h"
#include "app/Databases.h"
#include "app/PrefsStore.h"
#include "composer/PictureStateGuard.h"
#include "i18n/Strings.h"
#include "layout/LabelFont.h"
#include "platform/Dialogs.h"
#include "startup/ImagesFetcher.h"

#include <QCoreApplication>
#include <QScopedValueRollback>
#include <QTextBrowser>
#include <QTimer>

#include <optional>

namespace {

void chooseLabelFont(App &application)
{
    application.fontToUse = LabelFont::choose(LabelFont::installedFamilies());
    if (application.fontToUse.isEmpty()) {
        Dialogs::msgBox(Strings::translate(QStringLiteral("SORRY_MISSING_APPLICATION_COMPONENTS")));
        application.fontToUse = QString::fromLatin1(LabelFont::Fallback);
    }
}

} // namespace

bool Window1::setup(bool reload)
{
    App &application = app();
    const QScopedValueRollback<bool> settingUp(settingUp_, true);
    SetLoadProgress(5);

    LoadingRules::SavedSelection saved;
    if (!reload) {
        hide();
        saved.row = 0;
    } else {
        saved.row = selectedRow();
        if (saved.row > 0) {
            if (const ListItem *item = itemAtRow(saved.row))
                saved = LoadingRules::save(saved.row, *item, application.ListItems);
        }
    }
    SetLoadProgress(10);

    // The preferences are read twice below; "reg.dat" opens once, beside the
    // content databases, and stays open until the window is shown.
    std::optional<PrefsStore::SharedUse> preferences;
    if (!reload)
        preferences.emplace(application.myAppName);

    // The whole set for the language is opened before anything is replaced.
    const Databases::OpenResult opened =
        Databases::openForLanguage(application, application.currLang, [this](int value) { SetLoadProgress(value); });
    if (opened.status == Databases::OpenStatus::UserFailed) {
        // The user's own data cannot be reached: nothing may run on without it.
        QCoreApplication::exit(1);
        return false;
    }
    if (!opened.opened())
        return false;

    // New items, perhaps another language: nothing kept belongs to them. The
    // list starts without a search, as the field starts with its hint.
    invalidateItemDisplay();
    listedSearch_.clear();
    loadListDataFromDisk();
    SetLoadProgress(50);

    if (!reload)
        chooseLabelFont(application);

    if (reload && saved.row > 0) {
        saved.row = LoadingRules::findRow(saved, namesListbox->ListCount(),
                                          [this](qint64 row) -> const ListItem * { return itemAtRow(row); });
    }

    startImagesFetcher();

    SetLoadProgress(60);
    UpdateFrequencyZonesIcon();
    UpdateNotesButtonIcon();
    UpdateFlipButton();
    UpdatePrintButton();
    UpdateShowTextButton();
    UpdateAntPostButton();
    TranslateUI();
    SetLoadProgress(70);
    RestoreMainWindow();
    keepWithinScreen();
    SetLoadProgress(80);
    HandleResize();
    SetLoadProgress(100);

    if (!reload) {
        RestoreListSelection();
    } else {
        namesListbox->setListIndex(saved.row);
        if (saved.row < 0)
            showNoItem();
    }
    show();
    // Tables the lists could not read are told over the shown window, once
    // the splash screen has gone.
    QTimer::singleShot(0, this, [this] { tellUnreadableFiles(); });
    return true;
}

void Window1::showNoItem()
{
    App &application = app();
    application.currImage = Picture();
    application.currImagePointDescriptors.clear();
    application.currMessage.clear();
    display.descriptionPage.clear();
    webViewer->clear();
    showToolbar(DisplayRules::toolbarForNoItem());
    display.viewerHtml.clear();
    redrawEarCanvas();
}

void Window1::startImagesFetcher()
{
    // A reload's list replaces the one the running fetcher walks: it stops.
    if (ipf) {
        ipf->cancel();
        ipf->deleteLater();
    }
    ipf = new ImagesFetcher([] { return app().ListItems.size(); },
                            [this](size_t index) {
                                App &application = app();
                                if (index >= application.ListItems.size() || !application.ListItems[index])
                                    return;
                                ListItem &item = *application.ListItems[index];
                                if (item.kind() != ListItem::Kind::Interactive)
                                    return;
                                // Composed to fill the caches and kept for its selection:
                                // the picture on the canvas keeps its hit boxes and
                                // mirror state.
                                PictureStateGuard keep(application);
                                composeItemPicture(item);
                            },
                            this);
    ipf->Run();
    ImagesFetcherTimer->setSingleShot(false);
    ImagesFetcherTimer->start(100);
}

void Window1::ImagesFetcherTimer_Action()
{
    if (!ipf || !ipf->isFinished())
        return;
    // Compose the selected item once more so the shared picture state surely
    // describes it; the picture itself is not needed (a kept one publishes
    // its state all the same).
    if (ListItem *item = selectedItem())
        composeItemPicture(*item);
    ImagesFetcherTimer->stop();
}
