// The main window's texts in the current language, the language pop-up, the
// status line and the load progress shown on the splash screen.

#include "mainwindow/Window1.h"

#include "mainwindow/controls/EventLabel.h"
#include "mainwindow/controls/SpellCheck.h"

#include "mainwindow/MainWindowRules.h"

#include "app/App.h"
#include "i18n/QtTranslations.h"
#include "i18n/Strings.h"
#include "platform/Log.h"
#include "startup/MenuBars.h"
#include "startup/SplashScreen.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

namespace {

void setMenuTitle(QMenuBar *bar, const char *name, const char *key)
{
    if (!bar)
        return;
    if (QMenu *menu = MenuBars::findMenu(*bar, QString::fromLatin1(name)))
        menu->setTitle(Strings::langText(key));
}

void setItemText(QMenuBar *bar, const char *name, const char *key)
{
    if (!bar)
        return;
    if (QAction *item = MenuBars::findItem(*bar, QString::fromLatin1(name)))
        item->setText(Strings::langText(key));
}

} // namespace

void Window1::TranslateUI()
{
    // The hint in its grey, also when a search was typed before.
    showSearchHint();
    focusedLabel->setText(Strings::translate(QStringLiteral("FOCUSED")));
    broadLabel->setText(Strings::translate(QStringLiteral("BROAD")));
    ListItemsCountText->setText(QString());
    LanguageSelectorLabel->setText(Strings::translate(QStringLiteral("SELECT_LANGUAGE")));

    shouldChangeLanguage = false;
    const QString language = app().currLang;
    for (int i = 0; i < PopupMenu1->count(); ++i) {
        if (PopupMenu1->itemText(i) == language)
            PopupMenu1->setCurrentIndex(i);
    }
    shouldChangeLanguage = true;

    QMenuBar *bar = menuBar();
    setMenuTitle(bar, "FileMenu", "FILE");
    if (QMenu *edit = MenuBars::EditMenu())
        edit->setTitle(Strings::translate(QStringLiteral("EDIT")));
    setItemText(bar, "FilePrint", "PRINT");
    setItemText(bar, "FileQuit", "QUIT");
    setItemText(bar, "FileAboutVintoral", "ABOUT_VINTORAL_PC");
    setItemText(bar, "FileCheckForUpdates", "CHECK_FOR_UPDATES");
    SetupOverlayImages();
    // The text areas check their spelling in the new language.
    SpellCheck::followLanguage();
}

void Window1::PopupMenu1_Change()
{
    if (!shouldChangeLanguage)
        return;
    App &application = app();
    const QString chosen = PopupMenu1->currentText();
    if (chosen.isEmpty() || chosen == application.currLang)
        return;

    const QString previous = application.currLang;
    application.currLang = chosen;
    QtTranslations::follow(chosen);
    if (!Strings::saveLangToDisk(chosen))
        Log::debug(QStringLiteral("The chosen language could not be written to the current-language file"));
    if (setup(true))
        return;

    // The new language's content could not be opened (the loading phase has
    // said so): stay with the language whose databases are open.
    application.currLang = previous;
    QtTranslations::follow(previous);
    Strings::saveLangToDisk(previous);
    shouldChangeLanguage = false;
    const int index = PopupMenu1->findText(previous);
    if (index >= 0)
        PopupMenu1->setCurrentIndex(index);
    shouldChangeLanguage = true;
}

void Window1::setStatusMessage(const QString &text)
{
    StatusMessageTimer->stop();
    StatusLabel->setText(text);
    StatusMessageTimer->setSingleShot(true);
    StatusMessageTimer->start();
    StatusLabel->setVisible(true);
}

void Window1::StatusMessageTimer_Action()
{
    StatusLabel->setText(QString());
    StatusMessageTimer->stop();
}

void Window1::SetLoadProgress(qint64 value)
{
    if (!SplashScreen::exists())
        return;
    SplashScreen &splash = SplashScreen::instance();
    if (splash.isVisible())
        splash.SetLoadProgress(value);
}
