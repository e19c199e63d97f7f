#include "mainwindow/controls/SpellCheck.h"

#include "mainwindow/controls/SpellCheckRules.h"

#include "i18n/Strings.h"
#include "platform/Guarded.h"
#include "platform/Log.h"
#include "platform/SpellDictionary.h"

#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QHash>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QSet>
#include <QSignalBlocker>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// How long one pass of checking may hold the event loop: the blocks a large
// change brings in beyond this wait for the next slice.
constexpr qint64 SliceMs = 4;
constexpr int MostSuggestions = 5;
// A change that adds at most this many characters is typing.
constexpr int TypedChars = 64;
// The words already looked up are remembered up to this many.
constexpr qsizetype MostRemembered = 100000;

class SpellHighlighter;

// The dictionary of the interface language, shared by every area, with the
// answers it already gave.
class Speller
{
public:
    // Loads the dictionary of the current interface language unless it is
    // loaded already; true when the language changed.
    bool followLanguage()
    {
        const QString language = Strings::currentLanguage();
        if (loaded_ && language == language_)
            return false;
        loaded_ = true;
        language_ = language;
        known_.clear();
        dictionary_.reset();
        QString error;
        dictionary_ = SpellDictionary::open(SpellCheckRules::dictionaryTags(language), &error);
        if (dictionary_) {
            for (const QString &word : std::as_const(ignored_[language]))
                dictionary_->ignore(word);
        }
        if (!dictionary_ && !reported_.contains(language)) {
            reported_.insert(language);
            Log::debug(QStringLiteral("Spell checking is off for %1: %2").arg(language, error));
        }
        return true;
    }

    bool available() const { return dictionary_ != nullptr; }

    bool isCorrect(const QString &word)
    {
        if (!dictionary_)
            return true;
        const auto found = known_.constFind(word);
        if (found != known_.constEnd())
            return *found;
        if (known_.size() >= MostRemembered)
            known_.clear();
        const bool correct = dictionary_->check(word);
        known_.insert(word, correct);
        return correct;
    }

    QStringList suggest(const QString &word) const
    {
        return dictionary_ ? dictionary_->suggest(word, MostSuggestions) : QStringList();
    }

    // The word is accepted from now on: on the personal word list when
    // `keep`, else for this run.
    void accept(const QString &word, bool keep);

    bool hasAreas() const { return !areas_.empty(); }
    void enrol(SpellHighlighter *area) { areas_.push_back(area); }
    void leave(SpellHighlighter *area) { std::erase(areas_, area); }
    void recheckAll();

private:
    bool loaded_ = false;
    QString language_;
    std::unique_ptr<SpellDictionary> dictionary_;
    QHash<QString, bool> known_;
    QSet<QString> reported_;
    // Words ignored for this run, by language.
    QHash<QString, QSet<QString>> ignored_;
    std::vector<SpellHighlighter *> areas_;
};

Speller &speller()
{
    static Speller instance;
    return instance;
}

// Marks a paragraph whose words have not been checked since it changed.
struct UncheckedBlock : QTextBlockUserData
{
};

// Marks the misspelt words of one area and offers its spelling menu. A child
// of the area; also watches the area and its viewport for the context menu.
class SpellHighlighter final : public QSyntaxHighlighter
{
public:
    explicit SpellHighlighter(QPlainTextEdit *area) : QSyntaxHighlighter(area), area_(area)
    {
        setObjectName(QStringLiteral("SpellHighlighter"));
        misspelt_.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
        misspelt_.setUnderlineColor(Qt::red);
        speller().enrol(this);
        area->installEventFilter(this);
        area->viewport()->installEventFilter(this);
        // Made here, once, and only moved afterwards: a cursor of the
        // document made or dropped while the document reports a change can
        // outlive the document's own record of its cursors.
        // Enter typed after the word leaves it in its paragraph.
        typed_ = QTextCursor(area->document());
        typed_.setKeepPositionOnInsert(true);
        // Typing (a few characters at a time) has its paragraph checked at
        // once, however long that takes; only a large change (a paste, a text
        // loaded) is left to slices. Our first handler runs before the
        // highlighter's own, the second after it; a change the highlighter's
        // marking reports within them is not the user's.
        connect(area->document(), &QTextDocument::contentsChange, this, [this](int at, int, int added) {
            if (changeDepth_++ == 0) {
                typing_ = added <= TypedChars;
                followTyping(at + added);
            }
        });
        setDocument(area->document());
        connect(area->document(), &QTextDocument::contentsChange, this, [this] {
            if (--changeDepth_ == 0) {
                typing_ = false;
                keyTyped_ = false;
                if (released_.isValid() && released_.userData())
                    guarded("Spell checking", [this] { checkNow(released_); });
                released_ = QTextBlock();
            }
        });
        // The word being typed is checked once the cursor leaves its end.
        connect(area, &QPlainTextEdit::cursorPositionChanged, this, [this] {
            const QTextCursor cursor = area_->textCursor();
            if (typingWord_ && (cursor.position() != typed_.position() || cursor.hasSelection()))
                guarded("Spell checking", [this] { releaseTyped(); });
        });
        // The text already in the area: what fits in a slice now, the rest
        // later. Marking words is no edit of the text, so the document says
        // nothing about it.
        const QSignalBlocker quiet(document());
        rehighlight();
    }
    ~SpellHighlighter() override { speller().leave(this); }

    // Every paragraph waits to be checked again; its marks stay until then.
    void recheckAll()
    {
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
            block.setUserData(new UncheckedBlock);
        queueSlice();
    }

    bool checking() const { return sliceQueued_; }

protected:
    void highlightBlock(const QString &text) override
    {
        if (!checkingNow_ && !typing_ && !withinBurst()) {
            // Part of a large change: checked in a later slice.
            if (!currentBlockUserData())
                setCurrentBlockUserData(new UncheckedBlock);
            queueSlice();
            return;
        }
        if (currentBlockUserData())
            setCurrentBlockUserData(nullptr);
        Speller &words = speller();
        if (!words.available())
            return;
        const QTextBlock block = currentBlock();
        const int typingEnd = typingWord_ && typed_.block() == block ? typed_.positionInBlock() : -1;
        const auto isCorrect = [&words](const QString &word) { return words.isCorrect(word); };
        for (const SpellCheckRules::WordSpan &span : SpellCheckRules::misspelt(text, isCorrect, typingEnd))
            setFormat(span.start, span.length, misspelt_);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == area_) {
            switch (event->type()) {
            case QEvent::KeyPress:
                keyTyped_ = isTypingKey(*static_cast<QKeyEvent *>(event));
                return false;
            case QEvent::InputMethod:
                keyTyped_ = !static_cast<QInputMethodEvent *>(event)->commitString().isEmpty();
                return false;
            case QEvent::KeyRelease:
                keyTyped_ = false;
                return false;
            case QEvent::FocusOut:
                guarded("Spell checking", [this] { releaseTyped(); });
                return false;
            default:
                break;
            }
        }
        if (event->type() != QEvent::ContextMenu)
            return false;
        bool shown = false;
        guarded("The spelling menu", [&] { shown = showMenu(watched, static_cast<QContextMenuEvent *>(event)); });
        return shown;
    }

private:
    // A key that types text into the area, or takes it back; a key with
    // Ctrl held is a shortcut (Ctrl+V pastes), as for the area itself.
    static bool isTypingKey(const QKeyEvent &key)
    {
        if (key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete)
            return true;
        const Qt::KeyboardModifiers held = key.modifiers();
        if (held == Qt::ControlModifier || held == (Qt::ControlModifier | Qt::ShiftModifier))
            return false;
        const QString text = key.text();
        return !text.isEmpty() && text.front().isPrint();
    }

    // A change that a key typed at the cursor of the focused area made
    // leaves the word ending at the cursor unmarked for now; any other
    // change, or one elsewhere, lets the word typed before be checked.
    void followTyping(int changeEnd)
    {
        const QTextCursor cursor = area_->textCursor();
        if (keyTyped_ && area_->hasFocus() && !cursor.hasSelection() && cursor.position() == changeEnd) {
            typed_.setPosition(cursor.position());
            typingWord_ = true;
            return;
        }
        releaseTyped();
    }

    // The word being typed is checked now, with its paragraph.
    void releaseTyped()
    {
        if (!typingWord_)
            return;
        typingWord_ = false;
        QTextBlock block = typed_.block();
        if (!block.isValid())
            return;
        if (changeDepth_ > 0) {
            // Within a change of the text: checked when the change ends,
            // unless the change checks its paragraph itself.
            block.setUserData(new UncheckedBlock);
            released_ = block;
            return;
        }
        checkNow(block);
    }

    void checkNow(const QTextBlock &block)
    {
        const QScopedValueRollback now(checkingNow_, true);
        const QSignalBlocker quiet(document());
        rehighlightBlock(block);
    }

    // True while the current pass of the event loop has spent less than a
    // slice on checking; a pass starts with the first block it checks.
    bool withinBurst()
    {
        if (!burstOpen_) {
            burstOpen_ = true;
            burst_.start();
            QTimer::singleShot(0, this, [this] { burstOpen_ = false; });
        }
        return burst_.elapsed() < SliceMs;
    }

    void queueSlice()
    {
        if (sliceQueued_)
            return;
        sliceQueued_ = true;
        QTimer::singleShot(0, this, [this] { guarded("Spell checking", [this] { slice(); }); });
    }

    // Checks unchecked paragraphs for one slice of time, from where the last
    // slice stopped, and queues the next slice while any are left.
    void slice()
    {
        sliceQueued_ = false;
        QElapsedTimer spent;
        spent.start();
        checkingNow_ = true;
        const QSignalBlocker quiet(document());
        const int blocks = document()->blockCount();
        const int first = std::clamp(resumeAt_, 0, std::max(blocks - 1, 0));
        bool finished = true;
        QTextBlock block = document()->findBlockByNumber(first);
        for (int seen = 0; seen < blocks && block.isValid(); ++seen) {
            if (block.userData()) {
                if (spent.elapsed() >= SliceMs) {
                    finished = false;
                    resumeAt_ = block.blockNumber();
                    break;
                }
                rehighlightBlock(block);
            }
            block = block.next().isValid() ? block.next() : document()->begin();
        }
        checkingNow_ = false;
        if (!finished)
            queueSlice();
    }

    bool showMenu(QObject *watched, QContextMenuEvent *event)
    {
        if (!speller().available())
            return false;
        QTextCursor at = area_->textCursor();
        if (event->reason() == QContextMenuEvent::Mouse) {
            const QPoint inViewport =
                watched == area_->viewport() ? event->pos() : area_->viewport()->mapFrom(area_, event->pos());
            at = area_->cursorForPosition(inViewport);
        }
        const QTextBlock block = at.block();
        const QString text = block.text();
        const int inBlock = at.positionInBlock();
        const auto isCorrect = [](const QString &word) { return speller().isCorrect(word); };
        for (const SpellCheckRules::WordSpan &span : SpellCheckRules::misspelt(text, isCorrect)) {
            if (inBlock < span.start || inBlock > span.start + span.length)
                continue;
            QTextCursor selection(block);
            selection.setPosition(block.position() + span.start);
            selection.setPosition(block.position() + span.start + span.length, QTextCursor::KeepAnchor);
            QMenu *menu = spellingMenu(selection, text.mid(span.start, span.length));
            menu->popup(event->globalPos());
            return true;
        }
        return false;
    }

    // The area's own menu with the suggestions for the marked `shown` text,
    // "Add to Dictionary" and "Ignore" in front. A suggestion replaces the
    // marked text, exactly.
    QMenu *spellingMenu(const QTextCursor &selection, const QString &shown)
    {
        QMenu *menu = area_->createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        QAction *first = menu->actions().value(0);
        const QString word = SpellCheckRules::lookupForm(shown);
        for (const QString &suggestion : speller().suggest(word)) {
            auto *replace = new QAction(suggestion, menu);
            replace->setObjectName(QStringLiteral("SpellingSuggestion"));
            QObject::connect(replace, &QAction::triggered, area_, [selection, shown, suggestion] {
                // Nothing when the text changed while the menu was open.
                if (selection.isNull() || selection.selectedText() != shown)
                    return;
                QTextCursor edit = selection;
                edit.beginEditBlock();
                edit.insertText(suggestion);
                edit.endEditBlock();
            });
            menu->insertAction(first, replace);
        }
        auto *add = new QAction(Strings::langText("ADD_TO_DICTIONARY"), menu);
        add->setObjectName(QStringLiteral("AddToDictionary"));
        QObject::connect(add, &QAction::triggered, area_, [word] { speller().accept(word, true); });
        menu->insertAction(first, add);
        auto *ignore = new QAction(Strings::langText("IGNORE"), menu);
        ignore->setObjectName(QStringLiteral("IgnoreWord"));
        QObject::connect(ignore, &QAction::triggered, area_, [word] { speller().accept(word, false); });
        menu->insertAction(first, ignore);
        if (first)
            menu->insertSeparator(first);
        return menu;
    }

    QPlainTextEdit *area_;
    QTextCharFormat misspelt_;
    QElapsedTimer burst_;
    bool burstOpen_ = false;
    int changeDepth_ = 0;
    bool typing_ = false;
    // A key that types text is being handled.
    bool keyTyped_ = false;
    // At the end of the word still being typed, while one is.
    QTextCursor typed_;
    bool typingWord_ = false;
    // The paragraph of a word typed before, when a change let it go.
    QTextBlock released_;
    // Blocks are checked however long it takes: in a slice, or the word
    // typed when the cursor leaves it.
    bool checkingNow_ = false;
    bool sliceQueued_ = false;
    int resumeAt_ = 0;
};

void Speller::accept(const QString &word, bool keep)
{
    if (!dictionary_)
        return;
    if (keep) {
        dictionary_->add(word);
    } else {
        dictionary_->ignore(word);
        ignored_[language_].insert(word);
    }
    known_.insert(word, true);
    recheckAll();
}

void Speller::recheckAll()
{
    for (SpellHighlighter *area : areas_)
        area->recheckAll();
}

SpellHighlighter *highlighterOf(const QWidget *control)
{
    if (!qobject_cast<const QPlainTextEdit *>(control))
        return nullptr;
    for (QObject *child : control->children()) {
        if (auto *highlighter = dynamic_cast<SpellHighlighter *>(child))
            return highlighter;
    }
    return nullptr;
}

} // namespace

namespace SpellCheck {

void attach(QPlainTextEdit *area)
{
    if (!area || highlighterOf(area))
        return;
    if (speller().followLanguage())
        speller().recheckAll();
    new SpellHighlighter(area);
}

bool isOn(const QWidget *control)
{
    return highlighterOf(control) != nullptr;
}

void followLanguage()
{
    // Without an area nothing needs a dictionary yet: the first area loads it.
    if (!speller().hasAreas())
        return;
    if (speller().followLanguage())
        speller().recheckAll();
}

bool checking(const QPlainTextEdit *area)
{
    const SpellHighlighter *highlighter = highlighterOf(area);
    return highlighter && highlighter->checking();
}

} // namespace SpellCheck
