/*
 * Checks how the main window follows the current language: TranslateUI writes the texts of
 * app().currLang into the controls and menus, while an entry the user picks in the pop-up is saved
 * and leads to one reload. The reload is the fixture's counted setup, so the tests read its calls
 * and decide whether it succeeds. Further tests cover the status line and its timer, the splash
 * screen's progress and the spelling marks of open text areas.
 */
#include "SpellMarks.h"
#include "Window1Fixture.h"

#include "mainwindow/controls/EventLabel.h"
#include "mainwindow/controls/SpellCheck.h"

#include "app/App.h"
#include "i18n/Strings.h"
#include "platform/Folders.h"
#include "startup/MenuBars.h"
#include "startup/SplashScreen.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// Adds the user's choice of a language and a look at the saved one. Its choose hides the base
// fixture's choose, which takes a menu item's name.
class Window1LanguageTest : public Window1Fixture
{
protected:
    // What the user does: picks an entry of the pop-up.
    void choose(const QString &language)
    {
        const int index = find<QComboBox>("PopupMenu1")->findText(language);
        ASSERT_GE(index, 0);
        find<QComboBox>("PopupMenu1")->setCurrentIndex(index);
        // Qt sends activated for a user's choice and not for setCurrentIndex, so it is sent by
        // hand, after the index is set, as in a real choice.
        emit find<QComboBox>("PopupMenu1")->activated(index);
    }
    // Empty when no language file can be opened. Otherwise the file is read with the functions of
    // Strings, so the test does not depend on its format.
    static std::optional<QString> savedLanguage()
    {
        QFile file(Folders::userFolder() + QLatin1Char('/') + QLatin1String(Strings::CurrentLanguageFileName));
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return Strings::parseLangFromDiskXML(Strings::readObfuscatedXML(file.readAll()));
    }
};

TEST_F(Window1LanguageTest, TranslateUISetsTheTextsOfTheCurrentLanguage)
{
    app().currLang = QStringLiteral("Français");
    // A count left from the former language; TranslateUI has to empty it, as its wording no longer
    // fits.
    find<QLabel>("ListItemsCountText")->setText(QStringLiteral("12 items"));
    window->TranslateUI();
    EXPECT_EQ(find<QLineEdit>("SearchBox")->text(), QStringLiteral("Fr:SEARCH_DOT_DOT_DOT"));
    EXPECT_EQ(find<QLabel>("focusedLabel")->text(), QStringLiteral("Fr:FOCUSED"));
    EXPECT_EQ(find<QLabel>("broadLabel")->text(), QStringLiteral("Fr:BROAD"));
    EXPECT_EQ(find<QLabel>("LanguageSelectorLabel")->text(), QStringLiteral("Fr:SELECT_LANGUAGE"));
    EXPECT_TRUE(find<QLabel>("ListItemsCountText")->text().isEmpty());
    EXPECT_EQ(find<QComboBox>("PopupMenu1")->currentText(), QStringLiteral("Français"));
    QMenuBar &bar = *window->menuBar();
    EXPECT_EQ(MenuBars::findMenu(bar, QStringLiteral("FileMenu"))->title(), QStringLiteral("Fr:FILE"));
    EXPECT_EQ(MenuBars::findItem(bar, QStringLiteral("FilePrint"))->text(), QStringLiteral("Fr:PRINT"));
    EXPECT_EQ(MenuBars::findItem(bar, QStringLiteral("FileQuit"))->text(), QStringLiteral("Fr:QUIT"));
    EXPECT_EQ(MenuBars::findItem(bar, QStringLiteral("FileAboutVintoral"))->text(),
              QStringLiteral("Fr:ABOUT_VINTORAL_PC"));
    EXPECT_EQ(MenuBars::findItem(bar, QStringLiteral("FileCheckForUpdates"))->text(),
              QStringLiteral("Fr:CHECK_FOR_UPDATES"));
    EXPECT_EQ(MenuBars::EditMenu()->title(), QStringLiteral("Fr:EDIT"));
    // The flag has to be on again afterwards, because while it is off a choice made by the user is
    // ignored.
    EXPECT_TRUE(window->shouldChangeLanguage);
    EXPECT_EQ(window->setupCalls, 0) << "selecting the language from code reloads nothing";
}

TEST_F(Window1LanguageTest, TranslateUIShowsTheHintInGreyAfterATypedSearch)
{
    QLineEdit *field = find<QLineEdit>("SearchBox");
    window->TranslateUI(); // the hint, which the field clears when it takes the focus
    window->show();
    QApplication::setActiveWindow(window.get());
    field->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClicks(field, "shen");
    ASSERT_EQ(field->palette().color(QPalette::Text), QColor(0, 0, 0)) << "typed text is black";

    // The typed search gives way to the new hint, and the colour has to change with it; otherwise
    // the hint would stand in black like typed text.
    app().currLang = QStringLiteral("Deutsch");
    window->TranslateUI();
    EXPECT_EQ(field->text(), QStringLiteral("De:SEARCH_DOT_DOT_DOT"));
    EXPECT_EQ(field->palette().color(QPalette::Text), QColor(102, 102, 102)) << "the hint is grey";
}

TEST_F(Window1LanguageTest, ChoosingALanguageSavesItAndReloadsExactlyOnce)
{
    app().currLang = QStringLiteral("English");
    window->TranslateUI();
    choose(QStringLiteral("Français"));
    EXPECT_EQ(app().currLang, QStringLiteral("Français"));
    EXPECT_EQ(savedLanguage(), QStringLiteral("Français"));
    // One call with the reload flag set, although the choice both moves the pop-up's index and
    // activates the entry.
    EXPECT_EQ(window->setupCalls, 1);
    EXPECT_TRUE(window->lastSetupReload);

    // The reload selects the language in the pop-up again: still one reload.
    window->TranslateUI();
    EXPECT_EQ(window->setupCalls, 1);
}

TEST_F(Window1LanguageTest, OnlyAChoiceOfTheUserReloads)
{
    app().currLang = QStringLiteral("English");
    window->TranslateUI();
    find<QComboBox>("PopupMenu1")->setCurrentIndex(4); // from code
    EXPECT_EQ(window->setupCalls, 0);
    // Another move made by code. The choice after it names the language already in app().currLang,
    // so there is nothing to save or reload.
    find<QComboBox>("PopupMenu1")->setCurrentIndex(1);
    choose(QStringLiteral("English")); // the entry already chosen
    EXPECT_EQ(window->setupCalls, 0);
    window->shouldChangeLanguage = false;
    choose(QStringLiteral("Deutsch"));
    EXPECT_EQ(window->setupCalls, 0);
    EXPECT_EQ(app().currLang, QStringLiteral("English"));
}

TEST_F(Window1LanguageTest, WheelOverThePopUpChoosesNothing)
{
    app().currLang = QStringLiteral("English");
    window->TranslateUI();
    const int before = find<QComboBox>("PopupMenu1")->currentIndex();
    // An angle of -120 is one notch downwards, which a plain combo box answers by moving to its
    // next entry.
    QWheelEvent wheel(QPointF(10, 10), find<QComboBox>("PopupMenu1")->mapToGlobal(QPointF(10, 10)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(find<QComboBox>("PopupMenu1"), &wheel);
    EXPECT_EQ(find<QComboBox>("PopupMenu1")->currentIndex(), before);
    EXPECT_EQ(window->setupCalls, 0);
    EXPECT_EQ(app().currLang, QStringLiteral("English"));
}

TEST_F(Window1LanguageTest, ALanguageWhoseContentCannotBeOpenedIsNotKept)
{
    app().currLang = QStringLiteral("English");
    window->TranslateUI();
    // Makes the counted reload report failure, as when the content of the language cannot be
    // opened.
    window->setupResult = false;
    choose(QStringLiteral("Deutsch"));
    // Going back to English must not start a second reload. The variable, the saved file and the
    // pop-up all have to return to English together.
    EXPECT_EQ(window->setupCalls, 1);
    EXPECT_EQ(app().currLang, QStringLiteral("English"));
    EXPECT_EQ(savedLanguage(), QStringLiteral("English"));
    EXPECT_EQ(find<QComboBox>("PopupMenu1")->currentText(), QStringLiteral("English"));
}

TEST_F(Window1LanguageTest, StatusLineShowsAMessageAndClearsItFiveSecondsLater)
{
    // The window is not shown in this test, so isVisible would be false in any case; isVisibleTo
    // asks whether the label would show if the content area did.
    EXPECT_FALSE(find<EventLabel>("StatusLabel")->isVisibleTo(window->content()));
    window->setStatusMessage(QStringLiteral("first"));
    EXPECT_EQ(find<EventLabel>("StatusLabel")->text(), QStringLiteral("first"));
    EXPECT_TRUE(find<EventLabel>("StatusLabel")->isVisibleTo(window->content()));
    EXPECT_TRUE(find<QTimer>("StatusMessageTimer")->isSingleShot());
    EXPECT_EQ(find<QTimer>("StatusMessageTimer")->interval(), 5000);

    window->setStatusMessage(QStringLiteral("second"));
    EXPECT_EQ(find<EventLabel>("StatusLabel")->text(), QStringLiteral("second"));
    EXPECT_GT(find<QTimer>("StatusMessageTimer")->remainingTime(), 4500) << "a new message restarts the count";

    // Runs the event loop until the text is gone, with one second to spare beyond the timer's 5000
    // ms.
    EXPECT_TRUE(QTest::qWaitFor([&] { return find<EventLabel>("StatusLabel")->text().isEmpty(); }, 6000));
    EXPECT_FALSE(find<QTimer>("StatusMessageTimer")->isActive());
    EXPECT_TRUE(find<EventLabel>("StatusLabel")->isVisibleTo(window->content())) << "visible but empty";
}

TEST_F(Window1LanguageTest, LoadProgressReachesOnlyAVisibleSplash)
{
    // There is one splash screen for the whole program, so the test hides it again at the end.
    SplashScreen &splash = SplashScreen::instance();
    splash.hide();
    // Set on the splash itself, the value is taken even while hidden. The 30 sent through the
    // window must then leave it at 100.
    splash.SetLoadProgress(100);
    window->SetLoadProgress(30);
    EXPECT_EQ(splash.progressValue(), 100);
    splash.show();
    window->SetLoadProgress(30);
    EXPECT_EQ(splash.progressValue(), 30);
    splash.hide();
}

TEST_F(Window1LanguageTest, OpenTextAreasCheckTheirSpellingInTheNewLanguage)
{
    QPlainTextEdit area;
    area.setPlainText(QStringLiteral("Der Patient erhält die Behandlung am Ohr."));
    SpellCheck::attach(&area);
    window->TranslateUI();
    // The check does not finish within TranslateUI, so the marks may be read only after this wait.
    ASSERT_TRUE(SpellMarks::waitChecked(area));
    // A correct German word is marked because the text is still checked as English.
    EXPECT_TRUE(SpellMarks::markedWords(area).contains(QStringLiteral("Behandlung")));
    EXPECT_FALSE(SpellCheck::isOn(find<QLineEdit>("SearchBox")));

    app().currLang = QStringLiteral("Deutsch");
    window->TranslateUI();
    ASSERT_TRUE(SpellMarks::waitChecked(area));
    // The text has not changed, so the marks can disappear only because the area was checked again
    // in German.
    EXPECT_TRUE(SpellMarks::marks(area).isEmpty());
    app().currLang = QStringLiteral("English");
    window->TranslateUI();
}

} // namespace
