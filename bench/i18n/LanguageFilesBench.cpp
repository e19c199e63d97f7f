// Measures Strings::loadLangFilesFromDisk, the language files' share of
// start-up, on the sample content's "lang.dat" and on damaged or unusual files
// of about 2 MB: a "lang.dat" and a "currlang.dat" whose XML is nested
// hundreds of thousands of levels deep, and a "lang.dat" that is merely large
// (many keys, as a real file could grow). Each run reads both files afresh.
//
//   language_files_bench [--resources=<folder>] [benchmark options]

#include "BenchSupport.h"

#include "i18n/Strings.h"

#include <QDir>
#include <QFile>

#include <functional>

namespace {

constexpr qsizetype TwoMegabytes = 2 * 1024 * 1024;

// lang.dat's form: Base64 of the XML in 76-character lines.
QByteArray languageFileOf(const QByteArray &xml)
{
    const QByteArray base64 = xml.toBase64();
    QByteArray lines;
    lines.reserve(base64.size() + base64.size() / 38 + 2);
    for (qsizetype at = 0; at < base64.size(); at += 76)
        lines += base64.mid(at, 76) + "\r\n";
    return lines;
}

// An element `depth` levels deep around `inner`.
QByteArray nested(qsizetype depth, const QByteArray &inner)
{
    return QByteArray("<d>").repeated(depth) + inner + QByteArray("</d>").repeated(depth);
}

// Element levels that make `encodedPerLevel` bytes of file each fill about 2 MB.
qsizetype levelsFor(double encodedPerLevel)
{
    return qsizetype(double(TwoMegabytes) / encodedPerLevel);
}

QByteArray nestedLanguageFile()
{
    // 7 bytes of XML per level, 4/3 of that in Base64.
    return languageFileOf("<?xml version=\"1.0\"?><L><English><PRINT>" + nested(levelsFor(7 * 4.0 / 3), "Print") +
                          "</PRINT></English></L>");
}

QByteArray nestedCurrentLanguageFile()
{
    // 7 bytes of XML per level, 4/3 of that in Base64, two hex digits each.
    const QByteArray xml = "<?xml version=\"1.0\"?><Base>" + nested(levelsFor(7 * 4.0 / 3 * 2), "English") + "</Base>";
    return QByteArray("0") + languageFileOf(xml).toHex().toUpper();
}

QByteArray largeLanguageFile()
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Languages>";
    const char *languages[] = {"English", "Español", "Deutsch", "Français", "Português"};
    const qsizetype perLanguage = TwoMegabytes * 3 / 4 / 5;
    for (const char *language : languages) {
        xml += QByteArray("<") + language + ">";
        const qsizetype start = xml.size();
        for (int key = 0; xml.size() - start < perLanguage; ++key)
            xml += "<KEY_" + QByteArray::number(key) + ">A translated text of some length, number " +
                   QByteArray::number(key) + "</KEY_" + QByteArray::number(key) + ">\n";
        xml += QByteArray("</") + language + ">";
    }
    return languageFileOf(xml + "</Languages>");
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

// Loads the language files from a fresh folder set: `languageFile` as
// lang.dat and, when given, `currentLanguageFile` as the per-user currlang.dat.
void loadLanguageFiles(benchmark::State &state, const std::function<QByteArray()> &languageFile,
                       const QByteArray &currentLanguageFile = QByteArray())
{
    QTemporaryDir dir;
    const Strings::LanguageFileFolders folders{dir.filePath(QStringLiteral("Resources")),
                                               dir.filePath(QStringLiteral("user")),
                                               dir.filePath(QStringLiteral("bin"))};
    QDir().mkpath(folders.resources);
    QDir().mkpath(folders.user);
    const QByteArray content = languageFile();
    if (content.isEmpty() || !writeFile(folders.resources + QStringLiteral("/lang.dat"), content)) {
        state.SkipWithError("no language file to read");
        return;
    }
    const QString current = folders.user + QStringLiteral("/currlang.dat");
    if (!currentLanguageFile.isEmpty() && !writeFile(current, currentLanguageFile)) {
        state.SkipWithError("cannot write the current-language file");
        return;
    }
    QString language;
    for (auto _ : state) {
        language = Strings::loadLangFilesFromDisk(folders);
        benchmark::DoNotOptimize(language.size());
    }
    qsizetype keys = 0;
    for (const Strings::Dictionary &table : Strings::tables())
        keys += table.size();
    state.counters["file_kB"] = double(std::max(content.size(), currentLanguageFile.size())) / 1024;
    state.counters["keys"] = double(keys);
    state.SetLabel(language.toStdString());
}

QByteArray sampleLanguageFile()
{
    QFile file(BenchSupport::contentFolders().sample + QStringLiteral("/lang.dat"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void BM_LanguageFiles_Sample(benchmark::State &state)
{
    loadLanguageFiles(state, sampleLanguageFile);
}

void BM_LanguageFiles_NestedLangDat(benchmark::State &state)
{
    loadLanguageFiles(state, nestedLanguageFile);
}

void BM_LanguageFiles_NestedCurrLangDat(benchmark::State &state)
{
    loadLanguageFiles(state, sampleLanguageFile, nestedCurrentLanguageFile());
}

void BM_LanguageFiles_LargeLangDat(benchmark::State &state)
{
    loadLanguageFiles(state, largeLanguageFile);
}

BENCHMARK(BM_LanguageFiles_Sample)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanguageFiles_NestedLangDat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanguageFiles_NestedCurrLangDat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanguageFiles_LargeLangDat)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
