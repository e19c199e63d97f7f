/*
 * Drives spell checking in real text areas by keys, clicks, menus and language changes, and
 * compares the marks that appear with the words expected. The fixture hands its language to
 * Strings and owns the areas it makes; attach turns checking on for an area, and followLanguage
 * has to be called after each change of language. Checking may go on in slices from the event
 * loop, so a test waits with waitChecked before it reads marks, unless it asserts that the check
 * was immediate. Tests of typing use TypingWindow, because the word at the cursor is held back
 * only while the area has the keyboard focus.
 */
#include "RecordedDialogs.h"
#include "SpellMarks.h"

#include "mainwindow/controls/SpellCheck.h"

#include "i18n/Strings.h"
#include "platform/Log.h"
#include "platform/SpellDictionary.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using SpellMarks::Mark;
using SpellMarks::markedWords;
using SpellMarks::marks;
using SpellMarks::waitChecked;

// Text areas with checking on, in an interface language the test chooses.
class SpellCheckTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The callback captures the fixture and reads its member when called, so a test changes
        // the language without installing a new source.
        Strings::setLanguageSource([this] { return language; });
        useLanguage(QStringLiteral("English"));
    }
    void TearDown() override
    {
        // A test that stops at a failed assertion can leave its menu open, and menuAt in the next
        // test would then find that menu as the active popup.
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        // The areas go before the language is reset, so that followLanguage below has none of them
        // left to check again.
        areas.clear();
        // Takes out the callback before the fixture it captured is destroyed; followLanguage then
        // lets the checker move off this test's language.
        Strings::setLanguageSource({});
        SpellCheck::followLanguage();
    }

    void useLanguage(const QString &name)
    {
        // Set before the call, since the callback from SetUp hands out whatever the member holds
        // at that moment.
        language = name;
        SpellCheck::followLanguage();
    }

    // A shown area with checking on holding `text`, checked to its end.
    QPlainTextEdit &area(const QString &text)
    {
        auto shown = std::make_unique<QPlainTextEdit>();
        shown->resize(500, 300);
        // The text goes in before checking is attached and before the area has the focus, so none
        // of it counts as being typed.
        shown->setPlainText(text);
        SpellCheck::attach(shown.get());
        shown->show();
        // Expectations rather than assertions: ASSERT leaves with a plain return, which a function
        // returning a reference cannot do.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(shown.get()));
        EXPECT_TRUE(waitChecked(*shown));
        // The vector holds pointers, so references handed out earlier stay valid when it grows; a
        // test may keep several areas at once.
        areas.push_back(std::move(shown));
        return *areas.back();
    }

    // The menu a right click in the middle of the word at `position` opens.
    static QMenu *menuAt(QPlainTextEdit &area, int position)
    {
        QTextCursor cursor(area.document());
        // One character further on, the click lands behind the word's first letter; at the
        // position itself it could fall on the blank before the word.
        cursor.setPosition(position + 1);
        const QPoint at = area.cursorRect(cursor).center();
        // cursorRect gives viewport coordinates, so the event is built in them and sent to the
        // viewport, not to the area.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, area.viewport()->mapToGlobal(at));
        // sendEvent returns only when the event has been handled, so the menu has to open without
        // blocking; one run with exec would keep this call from returning.
        QApplication::sendEvent(area.viewport(), &event);
        // Null when no popup opened or when it is not a menu, so callers assert on the result
        // before using it.
        return qobject_cast<QMenu *>(QApplication::activePopupWidget());
    }
    // Separators appear as "-", so a menu's whole layout, its order included, can be compared as
    // one list.
    static QStringList namesOf(const QMenu &menu)
    {
        QStringList names;
        for (const QAction *action : menu.actions())
            names.append(action->isSeparator() ? QStringLiteral("-") : action->objectName());
        return names;
    }
    // The suggestions share one object name and differ only in their text, so the text picks among
    // them; left empty, the name alone decides. Returns the first match, or null if there is none.
    static QAction *action(QMenu &menu, const QString &name, const QString &text = {})
    {
        for (QAction *action : menu.actions()) {
            if (action->objectName() == name && (text.isEmpty() || action->text() == text))
                return action;
        }
        return nullptr;
    }
    static void choose(QMenu *menu, const QString &name, const QString &text = {})
    {
        // A failed ASSERT leaves this helper only. The calling test goes on, and its later checks
        // may fail as well.
        ASSERT_TRUE(menu);
        QAction *chosen = action(*menu, name, text);
        ASSERT_TRUE(chosen) << name.toStdString() << " " << text.toStdString();
        // trigger runs the action without a mouse click, so the menu does not close by itself and
        // is closed below.
        chosen->trigger();
        menu->close();
    }

    QString language;
    std::vector<std::unique_ptr<QPlainTextEdit>> areas;
};

TEST_F(SpellCheckTest, InEachLanguageAMisspeltWordIsMarkedAndItsSuggestionReplacesItInOneUndoableEdit)
{
    // sentence has to be free of mistakes, word is the word in it to be spoilt, and misspelt is
    // what takes its place. For a hyphenated word these are the one part concerned, as the mark is
    // expected over that part alone.
    const struct
    {
        const char *language;
        const char *sentence;
        const char *word;
        const char *misspelt;
    } cases[] = {
        {"English", "Patients receive the treatment twice a week on O'Brien's left ear.", "receive", "recieve"},
        {"Español", "El paciente recibe el tratamiento en la oreja dos veces por semana.", "tratamiento",
         "tratamineto"},
        {"Deutsch", "Der Patient erhält die Behandlung zweimal pro Woche am äußeren Ohr.", "Behandlung", "Behandlugn"},
        {"Français", "Le patient reçoit le traitement sur l'oreille deux fois par semaine.", "traitement",
         "traitemnet"},
        {"Português", "O paciente recebe o tratamento na orelha duas vezes por semana.", "tratamento", "tratamneto"},
        // Hyphenated words are looked up whole; a misspelt part is marked
        // alone. Invisible characters and addresses are never marked.
        {"English", "The well-known point lies on the upper ear.", "known", "knwon"},
        {"English", "Patients receive the treat\u00ADment at kestova.com or info@kestova\u200B.", "receive", "recieve"},
        {"Deutsch", "Die Ohr-Akupunktur wirkt.", "Akupunktur", "Akupunktru"},
        {"Français", "Le week-end, un check-up rapide avec la baby-sitter, fair-play et pêle-mêle.", "rapide",
         "rapidde"},
        {"Français", "Un arc-en-ciel au-dessus du sous-marin.", "ciel", "ceil"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        useLanguage(QString::fromUtf8(c.language));
        const QString sentence = QString::fromUtf8(c.sentence);
        const QString word = QString::fromUtf8(c.word);
        const QString misspelt = QString::fromUtf8(c.misspelt);
        // The correct sentence comes first: a mark here would mean that the dictionary refuses one
        // of its words, and the single mark expected below could not hold.
        EXPECT_TRUE(marks(area(sentence)).isEmpty());

        QString wrong = sentence;
        // replace changes every occurrence, so the word may stand only once in its sentence.
        wrong.replace(word, misspelt);
        QPlainTextEdit &checked = area(wrong);
        const int at = int(wrong.indexOf(misspelt));
        ASSERT_EQ(marks(checked), QList<Mark>{Mark({at, misspelt})});

        QMenu *menu = menuAt(checked, at);
        ASSERT_TRUE(menu);
        const QStringList names = namesOf(*menu);
        const qsizetype suggestions = names.count(QStringLiteral("SpellingSuggestion"));
        // At least one suggestion and at most five; the right word has to be among them, since
        // choose looks for it by its text below.
        EXPECT_GE(suggestions, 1);
        EXPECT_LE(suggestions, 5);
        // The suggestions, the two spelling actions, then the area's own menu.
        const std::unique_ptr<QMenu> standard(checked.createStandardContextMenu());
        ASSERT_FALSE(namesOf(*standard).isEmpty());
        // The number of suggestions depends on the dictionary, so the expected list is built from
        // the count found. Comparing the full lists then also proves the order and the single
        // separator.
        QStringList expected(suggestions, QStringLiteral("SpellingSuggestion"));
        expected += QStringList{"AddToDictionary", "IgnoreWord", "-"} + namesOf(*standard);
        EXPECT_EQ(names, expected);
        EXPECT_EQ(action(*menu, QStringLiteral("AddToDictionary"))->text(), Strings::langText("ADD_TO_DICTIONARY"));
        choose(menu, QStringLiteral("SpellingSuggestion"), word);
        EXPECT_EQ(checked.toPlainText(), sentence);
        ASSERT_TRUE(waitChecked(checked));
        EXPECT_TRUE(marks(checked).isEmpty());

        // A single undo has to bring the misspelt word back. Were the replacement a deletion and
        // an insertion as two undo steps, the text here would lack the word altogether.
        checked.undo();
        EXPECT_EQ(checked.toPlainText(), wrong);
        ASSERT_TRUE(waitChecked(checked));
        EXPECT_EQ(marks(checked), QList<Mark>{Mark({at, misspelt})});
    }
}

TEST_F(SpellCheckTest, APartOfAHyphenatedWordTheDictionaryAcceptsGetsNoSpellingMenu)
{
    useLanguage(QStringLiteral("Français"));
    const QString text = QStringLiteral("Un check-up rapide.");
    QPlainTextEdit &checked = area(text);
    // The whole word check-up is accepted, so neither part may be treated as a mistake. A menu
    // that asked the dictionary only about the letters under the mouse could offer corrections for
    // them.
    for (const char *part : {"check", "up"}) {
        SCOPED_TRACE(part);
        QMenu *menu = menuAt(checked, int(text.indexOf(QLatin1String(part))));
        ASSERT_TRUE(menu) << "the area's own menu";
        EXPECT_FALSE(namesOf(*menu).contains(QStringLiteral("SpellingSuggestion")));
        EXPECT_FALSE(namesOf(*menu).contains(QStringLiteral("AddToDictionary")));
        menu->close();
    }
    EXPECT_EQ(checked.toPlainText(), text);
}

TEST_F(SpellCheckTest, AddedWordsStayAcceptedInNewAreasAndLaterRunsIgnoredOnesForThisRun)
{
    const QString text = QStringLiteral("Press Zorvantic and Quellibrand points.");
    QPlainTextEdit &first = area(text);
    // No menu is opened on this area. It shows that a word accepted through the menu of one area
    // loses its mark in the others too.
    QPlainTextEdit &second = area(text);
    // Both invented words must be unknown at the start, so the personal word list may not hold
    // Zorvantic yet.
    ASSERT_EQ(markedWords(first), (QStringList{"Zorvantic", "Quellibrand"}));

    // Neither action changes the text, so positions taken from it hold for the second menu as
    // well.
    choose(menuAt(first, int(text.indexOf("Zorvantic"))), QStringLiteral("AddToDictionary"));
    choose(menuAt(first, int(text.indexOf("Quellibrand"))), QStringLiteral("IgnoreWord"));
    ASSERT_TRUE(waitChecked(first));
    ASSERT_TRUE(waitChecked(second));
    EXPECT_TRUE(marks(first).isEmpty());
    EXPECT_TRUE(marks(second).isEmpty()) << "every open area is checked again";
    EXPECT_TRUE(marks(area(text)).isEmpty()) << "a new area";

    // Another language and back keeps both.
    useLanguage(QStringLiteral("Deutsch"));
    useLanguage(QStringLiteral("English"));
    EXPECT_TRUE(marks(area(text)).isEmpty());

    // A later run opens the dictionary afresh: the added word is on the
    // personal word list, the ignored one is not.
    const auto later = SpellDictionary::open({QStringLiteral("en_US")});
    ASSERT_TRUE(later);
    EXPECT_TRUE(later->check(QStringLiteral("Zorvantic")));
    EXPECT_FALSE(later->check(QStringLiteral("Quellibrand")));
}

TEST_F(SpellCheckTest, ALanguageChangeChecksEveryOpenAreaAgain)
{
    const QString german = QStringLiteral("Der Patient erhält die Behandlung am Ohr.");
    QPlainTextEdit &first = area(german);
    QPlainTextEdit &second = area(QStringLiteral("Heute wirkt die Behandlung."));
    // Only one word is asked for, as other words of a German sentence, such as Patient, may be
    // English too.
    EXPECT_TRUE(markedWords(first).contains(QStringLiteral("Behandlung")));
    EXPECT_TRUE(markedWords(second).contains(QStringLiteral("Behandlung")));
    // textChanged is also emitted when formatting is applied to the document, so marks set as
    // character formats of the text would be counted here.
    QSignalSpy edits(&first, &QPlainTextEdit::textChanged);

    useLanguage(QStringLiteral("Deutsch"));
    ASSERT_TRUE(waitChecked(first));
    ASSERT_TRUE(waitChecked(second));
    EXPECT_TRUE(marks(first).isEmpty());
    EXPECT_TRUE(marks(second).isEmpty());
    EXPECT_EQ(edits.count(), 0) << "checking is no edit of the text";

    useLanguage(QStringLiteral("English"));
    ASSERT_TRUE(waitChecked(first));
    EXPECT_TRUE(markedWords(first).contains(QStringLiteral("Behandlung")));
}

TEST_F(SpellCheckTest, WithoutADictionaryNothingIsMarkedNothingShownAndOneLineLogged)
{
    QStringList logged;
    // Installed before the language changes, so that the line is caught whichever of the calls
    // below writes it.
    const Log::Sink previous = Log::setSink([&](const QString &line) { logged.append(line); });
    RecordedDialogs dialogs;
    useLanguage(QStringLiteral("Klingon"));
    QPlainTextEdit &first = area(QStringLiteral("Patients recieve treatmnet."));
    QPlainTextEdit &second = area(QStringLiteral("Zorvantic recieve."));
    // Attaching two areas, following the same language again and typing are further chances to log
    // the line; the count of 1 shows that it is not repeated.
    SpellCheck::followLanguage();
    QTest::keyClicks(&second, " qwrtzp");
    ASSERT_TRUE(waitChecked(second));
    Log::setSink(previous);

    EXPECT_TRUE(marks(first).isEmpty());
    EXPECT_TRUE(marks(second).isEmpty());
    EXPECT_EQ(logged.filter(QStringLiteral("Spell checking is off")).size(), 1) << logged.join('\n').toStdString();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_TRUE(second.toPlainText().contains(QStringLiteral("qwrtzp"))) << "the area edits as before";
}

TEST_F(SpellCheckTest, ALongNoteIsCheckedInSlicesAndAKeystrokeChecksItsParagraphAtOnce)
{
    // 20,000 words in 400 paragraphs; every tenth word is a made-up one.
    QStringList paragraphs;
    int madeUp = 0;
    for (int p = 0; p < 400; ++p) {
        QStringList words;
        for (int group = 0; group < 5; ++group) {
            QString word = QStringLiteral("qz");
            // Writes the counter in base 26, lowest digit first, so that the 2,000 made-up words
            // all differ: 1 gives qzb, 26 gives qzab and 27 gives qzbb.
            for (int n = ++madeUp; n > 0; n /= 26)
                word.append(QChar(u'a' + n % 26));
            words << QStringLiteral("the ear point and its needle location is now") << word;
        }
        paragraphs.append(words.join(' '));
    }
    // area waits until its text is checked, so it gets an empty one here. The long text is set
    // afterwards, to catch the check while it is still under way.
    QPlainTextEdit &note = area(QString());
    note.setPlainText(paragraphs.join('\n'));
    EXPECT_TRUE(SpellCheck::checking(&note)) << "the rest waits for the event loop";
    ASSERT_TRUE(waitChecked(note));
    EXPECT_EQ(marks(note).size(), madeUp);

    note.moveCursor(QTextCursor::End);
    // The area needs the focus for what follows: without it, the word at the cursor would be
    // marked before it is finished.
    note.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&note));
    note.setFocus();
    // A busy machine: the keystrokes come long after the pass that began
    // with the first of them, and each is still checked at once.
    QTest::keyClicks(&note, " zz");
    QThread::msleep(20);
    QTest::keyClicks(&note, "qx");
    EXPECT_FALSE(SpellCheck::checking(&note)) << "a keystroke leaves no slices behind";
    EXPECT_EQ(marks(note).size(), madeUp) << "the word being typed";
    QTest::keyClick(&note, Qt::Key_Space);
    EXPECT_FALSE(SpellCheck::checking(&note));
    EXPECT_EQ(marks(note).size(), madeUp + 1);
    // The note now ends in "zzqx" and a blank, four letters and one character, so the word starts
    // 5 before the end.
    EXPECT_EQ(marks(note).last(), (Mark{int(note.toPlainText().size()) - 5, "zzqx"}));
}

// A window with a checked text area that has the keyboard focus, and a field
// beside it to take the focus away.
struct TypingWindow
{
    // Declared first because the initialisers below use it as their parent. It also owns both
    // children and deletes them with itself, which is why they are plain pointers.
    QWidget window;
    QPlainTextEdit *area = new QPlainTextEdit(&window);
    QLineEdit *field = new QLineEdit(&window);

    TypingWindow()
    {
        auto *column = new QVBoxLayout(&window);
        column->addWidget(area);
        column->addWidget(field);
        window.resize(500, 300);
        SpellCheck::attach(area);
        window.show();
    }
    // False when the window could not be given the focus.
    bool focus()
    {
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        // A widget gets the keyboard focus only in an active window, hence the wait first;
        // hasFocus then tells whether the word at the cursor will count as being typed.
        area->setFocus();
        return area->hasFocus();
    }
};

TEST_F(SpellCheckTest, TheWordBeingTypedIsMarkedOnlyOnceTheCursorLeavesIt)
{
    const struct
    {
        const char *how;
        std::function<void(TypingWindow &)> leave;
        const char *text;
    } cases[] = {
        {"a blank typed", [](TypingWindow &w) { QTest::keyClick(w.area, Qt::Key_Space); }, "Patients recieve "},
        {"a full stop typed", [](TypingWindow &w) { QTest::keyClick(w.area, Qt::Key_Period); }, "Patients recieve."},
        {"Enter typed", [](TypingWindow &w) { QTest::keyClick(w.area, Qt::Key_Return); }, "Patients recieve\n"},
        {"the cursor moved back", [](TypingWindow &w) { QTest::keyClick(w.area, Qt::Key_Left); }, "Patients recieve"},
        {"a click at the start",
         [](TypingWindow &w) {
             // A new QTextCursor on the document stands at position 0, and its rectangle is in
             // viewport coordinates, which is where the click goes.
             QTest::mouseClick(w.area->viewport(), Qt::LeftButton, {},
                               w.area->cursorRect(QTextCursor(w.area->document())).center());
         },
         "Patients recieve"},
        {"the focus moved on", [](TypingWindow &w) { w.field->setFocus(); }, "Patients recieve"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        TypingWindow w;
        ASSERT_TRUE(w.focus());
        // Each keystroke is checked, so that beginnings of words such as "Patie" are shown to stay
        // unmarked too, and not only the finished word.
        for (const QChar key : QStringLiteral("Patients recieve")) {
            SpellMarks::typeKey(w.area, key);
            ASSERT_TRUE(marks(*w.area).isEmpty()) << w.area->toPlainText().toStdString();
        }
        EXPECT_FALSE(SpellCheck::checking(w.area));

        // Nothing is waited for from here on: the mark has to be there when the handler of the
        // key, click or focus change returns.
        c.leave(w);
        EXPECT_EQ(w.area->toPlainText(), QString::fromUtf8(c.text));
        EXPECT_FALSE(SpellCheck::checking(w.area)) << "checked at once";
        // "Patients" and its blank take 9 characters, and whatever is typed comes after the word,
        // so the mark starts at 9 in each case.
        EXPECT_EQ(marks(*w.area), QList<Mark>{Mark({9, "recieve"})});
    }
}

// A text loaded, or the text cleared, while a word is still being typed
// takes that word's paragraph away: what is marked afterwards is the new
// text's misspelt words, and typing goes on as before.
TEST_F(SpellCheckTest, ATextReplacedWhileAWordIsBeingTypedIsCheckedAsANewText)
{
    const struct
    {
        const char *how;
        std::function<void(QPlainTextEdit &, const QString &)> replace;
    } cases[] = {
        {"loaded", [](QPlainTextEdit &area, const QString &text) { area.setPlainText(text); }},
        {"cleared, then loaded",
         [](QPlainTextEdit &area, const QString &text) {
             area.clear();
             area.setPlainText(text);
         }},
        {"all selected and replaced",
         [](QPlainTextEdit &area, const QString &text) {
             area.selectAll();
             area.insertPlainText(text);
         }},
    };
    QStringList paragraphs;
    for (int i = 0; i < 40; ++i)
        paragraphs << QStringLiteral("Paragraph %1 holds a treatmnet note.").arg(i);
    const QString loaded = paragraphs.join(QLatin1Char('\n'));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        TypingWindow w;
        ASSERT_TRUE(w.focus());
        // The first round types into an empty area, the later ones into the 40 paragraphs loaded
        // before, so the paragraph taken away is once the only one and then one of many.
        for (int round = 0; round < 3; ++round) {
            for (const QChar key : QStringLiteral(" and recieve"))
                SpellMarks::typeKey(w.area, key);
            c.replace(*w.area, loaded);
            ASSERT_TRUE(waitChecked(*w.area));
            // One treatmnet for each of the 40 paragraphs: a mark left over from the typed recieve
            // would fail this as surely as a paragraph that was skipped.
            EXPECT_EQ(markedWords(*w.area), QStringList(40, QStringLiteral("treatmnet")));
        }
        w.area->moveCursor(QTextCursor::End);
        // The capital tells this word from the recieve typed before each replacement. The blank
        // behind it ends it, so its mark is due without waiting.
        QTest::keyClicks(w.area, QStringLiteral(" Recieve it. "));
        EXPECT_EQ(markedWords(*w.area).count(QStringLiteral("Recieve")), 1);
    }
}

TEST_F(SpellCheckTest, HyphenatedFrenchWordsTypedOneKeyAtATimeAreMarkedOnlyWhereMisspelt)
{
    useLanguage(QStringLiteral("Français"));
    TypingWindow w;
    ASSERT_TRUE(w.focus());
    const QString sentence =
        QStringLiteral("Le week-end, un check-up rapide avec la baby-sitter, fair-play et pêle-mêle. ");
    // Each beginning of the sentence has to be free of marks. At "un check-" the part check is
    // complete, yet up may follow, so it must wait; with the blank typed, the whole of check-up is
    // looked up.
    for (const QChar key : sentence) {
        SpellMarks::typeKey(w.area, key);
        ASSERT_TRUE(marks(*w.area).isEmpty()) << w.area->toPlainText().toStdString();
    }
    EXPECT_EQ(w.area->toPlainText(), sentence);
    QTest::keyClicks(w.area, QStringLiteral("Un chekc-up. "));
    EXPECT_EQ(markedWords(*w.area), (QStringList{"chekc", "up"})) << "its parts, when the whole is refused";
}

TEST_F(SpellCheckTest, APasteIsMarkedAtOnceWhereverTheCursorEnds)
{
    const struct
    {
        const char *how;
        std::function<void(QPlainTextEdit &)> paste;
    } cases[] = {
        {"Ctrl+V", [](QPlainTextEdit &area) { QTest::keyClick(&area, Qt::Key_V, Qt::ControlModifier); }},
        {"the Paste command", [](QPlainTextEdit &area) { area.paste(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        TypingWindow w;
        ASSERT_TRUE(w.focus());
        QTest::keyClicks(w.area, "Patients ");
        // The text ends in a misspelt word and leaves the cursor right behind it, just where a
        // typed word would be held back. That recieve is marked all the same shows that a paste
        // does not count as typing.
        QApplication::clipboard()->setText(QStringLiteral("treatmnet twice, recieve"));
        c.paste(*w.area);
        ASSERT_EQ(w.area->toPlainText(), QStringLiteral("Patients treatmnet twice, recieve"));
        ASSERT_EQ(w.area->textCursor().position(), w.area->toPlainText().size());
        ASSERT_TRUE(waitChecked(*w.area));
        EXPECT_EQ(markedWords(*w.area), (QStringList{"treatmnet", "recieve"}));
    }
}

} // namespace
