/*
 * Checks that misspelt words are marked in the text areas of the notes editor and the licence
 * agreement, and that French hyphenated words stay unmarked during typing. Typing goes through the
 * widgets as key events, and the marks are read back through SpellMarks. Checking does not finish
 * at once, so marks are compared only after waitChecked, except where the test wants to see that
 * none appear between keys.
 */
#include "SpellMarks.h"

#include "mainwindow/controls/SpellCheck.h"

#include "app/App.h"
#include "platform/Database.h"
#include "windows/LicenseAgreement.h"
#include "windows/NotesEditWindow.h"

#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The word typed at the start of the window's text area is marked once the
// area has been checked.
void expectTypedWordMarked(QWidget &window, const char *areaName)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto *area = window.findChild<QPlainTextEdit *>(QString::fromLatin1(areaName));
    ASSERT_TRUE(area);
    EXPECT_TRUE(SpellCheck::isOn(area));
    ASSERT_TRUE(SpellMarks::waitChecked(*area));
    // The area may already hold text with marked words of its own, so these are counted before
    // typing. The first wait makes sure that count is complete.
    const QStringList before = SpellMarks::markedWords(*area);
    area->moveCursor(QTextCursor::Start);
    area->setFocus();
    // The space ends the word and parts it from any text that follows.
    QTest::keyClicks(area, "Acupunctre ");
    ASSERT_TRUE(SpellMarks::waitChecked(*area));
    const QList<SpellMarks::Mark> marks = SpellMarks::marks(*area);
    ASSERT_FALSE(marks.isEmpty());
    EXPECT_EQ(marks.first(), (SpellMarks::Mark{0, "Acupunctre"}));
    EXPECT_EQ(marks.size(), before.size() + 1);
}

// The windows read the interface language from the application object.
class SpellCheckWindowsTest : public ::testing::Test
{
protected:
    App application;
};

TEST_F(SpellCheckWindowsTest, TheNotesTextAreaMarksMisspeltWords)
{
    // These databases are never opened: spell checking needs no stored notes.
    Database closedNotes, closedCustom;
    NotesEditWindow notes(NotesStore::Sources{closedNotes, closedCustom}, {});
    expectTypedWordMarked(notes, "NotesTextArea");
}

TEST_F(SpellCheckWindowsTest, InFrenchTheNotesTextAreaLeavesHyphenatedWordsUnmarkedWhileTheUserTypes)
{
    application.currLang = QStringLiteral("Français");
    Database closedNotes, closedCustom;
    NotesEditWindow notes(NotesStore::Sources{closedNotes, closedCustom}, {});
    notes.show();
    notes.activateWindow();
    // A widget gets the keyboard focus only in an active window, so this wait comes before
    // setFocus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&notes));
    auto *area = notes.findChild<QPlainTextEdit *>(QStringLiteral("NotesTextArea"));
    ASSERT_TRUE(area);
    area->setFocus();
    ASSERT_TRUE(area->hasFocus());

    const QString typed =
        QStringLiteral("Le week-end, un check-up rapide avec la baby-sitter, fair-play et pêle-mêle. Un traitemnet");
    // Checked after every key, so a mark that shows only briefly on half a compound, such as
    // "week" before "-end", is caught too. The last word is misspelt but must stay unmarked while
    // it is still being typed.
    for (const QChar key : typed) {
        SpellMarks::typeKey(area, key);
        ASSERT_TRUE(SpellMarks::marks(*area).isEmpty()) << area->toPlainText().toStdString();
    }
    // The full stop ends the last word, which may now be marked.
    SpellMarks::typeKey(area, QLatin1Char('.'));
    ASSERT_TRUE(SpellMarks::waitChecked(*area));
    // The text has 90 characters and "traitemnet" has 10, so the one mark starts at 80. No other
    // word may be marked.
    EXPECT_EQ(SpellMarks::marks(*area),
              QList<SpellMarks::Mark>{SpellMarks::Mark({int(typed.size()) - 10, "traitemnet"})});
}

TEST_F(SpellCheckWindowsTest, TheAgreementMarksMisspeltWords)
{
    LicenseAgreement agreement;
    expectTypedWordMarked(agreement, "TextArea1");
}

} // namespace
