// Spell checking in the text areas, in the real windows shown on the
// offscreen screen (English, the desktop's en_US dictionary):
//
//  - KeystrokeInLongNote: the notes editor holding a 20,000-word note in
//    paragraphs of about a hundred words (one word in twenty misspelt), fully
//    checked; one key typed in the middle of the note, measured with the
//    events it leaves and the repaint, then taken back with Backspace
//    (target: 95th percentile under 8 ms).
//  - KeystrokeInOneParagraphNote: the same 20,000 words as a single
//    paragraph, for comparison: the whole paragraph is laid out and checked
//    again on each key.
//  - CheckWholeAgreement: the agreement window's text put back into its area
//    with nothing of it looked up before (the dictionary freshly opened),
//    until every word has been checked (target: under 200 ms); the time to
//    open the dictionary is reported apart. "InAllFiveLanguages" checks the
//    five agreements one after the other against the English dictionary, so
//    that most words are misspelt, the dictionary's slowest case.
//
//   spellcheck_bench [--resources=<folder>] [benchmark options]

#include "BenchSupport.h"

#include "mainwindow/controls/SpellCheck.h"

#include "app/App.h"
#include "i18n/Strings.h"
#include "windows/LicenseAgreement.h"
#include "windows/NotesEditWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Runs the event loop until the area's text has all been checked.
void untilChecked(const QPlainTextEdit &area)
{
    while (SpellCheck::checking(&area))
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// A note of `words` words in paragraphs of `perParagraph` words; one word in
// twenty is misspelt.
QString longNote(int words, int perParagraph)
{
    static const QStringList vocabulary =
        QStringLiteral("the patient reported less pain after the second session and the "
                       "needles were placed on the upper ear near the helix while the "
                       "practitioner noted a calmer pulse with better sleep during the week")
            .split(' ');
    static const QStringList misspelt = {QStringLiteral("recieved"), QStringLiteral("treatmnet"),
                                         QStringLiteral("acupunctre"), QStringLiteral("sesion")};
    QString text;
    for (int i = 0; i < words; ++i) {
        if (i > 0)
            text.append(i % perParagraph == 0 ? QLatin1Char('\n') : QLatin1Char(' '));
        text.append(i % 20 == 19 ? misspelt[(i / 20) % misspelt.size()] : vocabulary[i % vocabulary.size()]);
    }
    return text;
}

void keystroke(benchmark::State &state)
{
    QTemporaryDir user;
    if (std::string missing = BenchSupport::useContent(BenchSupport::contentFolders().sample, user); !missing.empty()) {
        state.SkipWithError(missing.c_str());
        return;
    }
    NotesEditWindow editor(NotesStore::appSources(), {});
    editor.show();
    if (!QTest::qWaitForWindowExposed(&editor)) {
        state.SkipWithError("the notes editor was not shown");
        return;
    }
    auto *area = editor.findChild<QPlainTextEdit *>(QStringLiteral("NotesTextArea"));
    const int perParagraph = int(state.range(0));
    area->setPlainText(longNote(20000, perParagraph));
    untilChecked(*area);
    QTextCursor middle(area->document());
    middle.setPosition(area->document()->characterCount() / 2);
    middle.movePosition(QTextCursor::EndOfWord);
    area->setTextCursor(middle);
    area->setFocus();

    std::vector<double> times;
    int n = 0;
    for (auto _ : state) {
        const bool typing = n++ % 2 == 0;
        const double ms = BenchSupport::timedMs([&] {
            if (typing)
                QTest::keyClick(area, Qt::Key_X);
            else
                QTest::keyClick(area, Qt::Key_Backspace);
            area->viewport()->repaint();
        });
        times.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    if (SpellCheck::checking(area))
        state.SkipWithError("a keystroke left slices of checking behind");
    state.counters["paragraphs"] = double(area->document()->blockCount());
    BenchSupport::reportSpread(state, "", times);
}

void wholeAgreement(benchmark::State &state)
{
    QTemporaryDir user;
    if (std::string missing = BenchSupport::useContent(BenchSupport::contentFolders().sample, user); !missing.empty()) {
        state.SkipWithError(missing.c_str());
        return;
    }
    App &application = app();
    application.currLang = QStringLiteral("English");
    LicenseAgreement agreement;
    agreement.show();
    if (!QTest::qWaitForWindowExposed(&agreement)) {
        state.SkipWithError("the agreement was not shown");
        return;
    }
    auto *area = agreement.findChild<QPlainTextEdit *>(QStringLiteral("TextArea1"));
    // The agreement of the interface language, or those of all five languages
    // one after the other (most of their words marked).
    QString text = LicenseAgreement::displayText(Strings::translate(QStringLiteral("EULA")));
    if (state.range(0) == 1) {
        text.clear();
        for (const QString &language : Strings::languageNames())
            text += LicenseAgreement::displayText(Strings::getLocalizedValue(QStringLiteral("EULA"), language)) + '\n';
    }
    if (text.size() < 1000) {
        state.SkipWithError("the content has no agreement");
        return;
    }

    std::vector<double> times, opens;
    for (auto _ : state) {
        // Nothing of the text looked up yet: another language's dictionary
        // and back, with the area empty.
        area->clear();
        application.currLang = QStringLiteral("Deutsch");
        SpellCheck::followLanguage();
        application.currLang = QStringLiteral("English");
        QElapsedTimer open;
        open.start();
        SpellCheck::followLanguage();
        opens.push_back(double(open.nsecsElapsed()) / 1e6);
        untilChecked(*area);

        QElapsedTimer timer;
        timer.start();
        area->setPlainText(text);
        untilChecked(*area);
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        times.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["words"] = double(text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).size());
    BenchSupport::reportSpread(state, "", times);
    BenchSupport::reportSpread(state, "dictionary_open_", opens);
}

BENCHMARK(keystroke)
    ->Name("KeystrokeInLongNote")
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(400);
BENCHMARK(keystroke)
    ->Name("KeystrokeInOneParagraphNote")
    ->Arg(20000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);
BENCHMARK(wholeAgreement)
    ->Name("CheckWholeAgreement")
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(wholeAgreement)
    ->Name("CheckWholeAgreementInAllFiveLanguages")
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
