// The loading phase of the main window.
//
// STAND-IN: enough of the loading phase for the shell to run; the lead
// replaces this file with the complete start-up loading.

#include "mainwindow/Window1.h"

#include "mainwindow/controls/ListBox.h"

#include "app/App.h"
#include "app/Databases.h"
#include "app/LabelFont.h"

#include <QCoreApplication>

bool Window1::setup(bool reload)
{
    App &application = app();
    std::optional<std::pair<qint64, ListItem::Kind>> remembered;
    if (reload) {
        if (const ListItem *item = selectedItem())
            remembered = std::make_pair(item->ID, item->kind());
    }

    SetLoadProgress(5);
    SetLoadProgress(10);
    const Databases::OpenResult opened =
        Databases::openForLanguage(application, application.currLang, [this](int value) { SetLoadProgress(value); });
    if (opened.status == Databases::OpenStatus::UserFailed) {
        QCoreApplication::exit(1);
        return false;
    }
    if (!opened.opened())
        return false;

    loadListDataFromDisk();
    SetLoadProgress(50);
    if (!reload && application.fontToUse.isEmpty()) {
        application.fontToUse = LabelFont::choose(LabelFont::installedFamilies());
        if (application.fontToUse.isEmpty())
            application.fontToUse = QString::fromLatin1(LabelFont::Fallback);
    }
    SetLoadProgress(60);
    UpdateFrequencyZonesIcon();
    UpdateNotesButtonIcon();
    UpdateFlipButton();
    UpdatePrintButton();
    UpdateShowTextButton();
    TranslateUI();
    SetLoadProgress(70);
    RestoreMainWindow();
    SetLoadProgress(80);
    HandleResize();
    SetLoadProgress(100);

    if (!reload) {
        RestoreListSelection();
    } else if (remembered) {
        for (qint64 row = 0; row < namesListbox->ListCount(); ++row) {
            const ListItem *item = itemAtRow(row);
            if (item && item->ID == remembered->first && item->kind() == remembered->second) {
                namesListbox->setListIndex(row);
                break;
            }
        }
    }
    show();
    return true;
}
