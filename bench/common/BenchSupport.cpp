/*
 * Sets up the process that the benchmarks run in and turns their timings into counters.
 * runBenchmarks first puts the folder options into a shared ContentFolders, then creates the Qt
 * and application objects and runs the registered cases. A case reads those folders through
 * contentFolders and passes one to useContent or openContent, which return an error text instead
 * of throwing. Its timings then go through reportSpread, which picks each figure with percentile.
 */
#include "BenchSupport.h"

#include "app/App.h"
#include "app/Databases.h"
#include "i18n/Strings.h"
#include "platform/DesignFonts.h"
#include "platform/Dialogs.h"
#include "platform/Folders.h"
#include "platform/Log.h"
#include "platform/PixelMemory.h"
#include "platform/Settings.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

BenchSupport::ContentFolders &folders()
{
    // Built on first use with the compiled-in folders, so options written later by runBenchmarks
    // replace these defaults.
    static BenchSupport::ContentFolders f{QStringLiteral(VINTORAL_RESOURCES_DIR),
                                          QStringLiteral(VINTORAL_LARGE_RESOURCES_DIR)};
    return f;
}

class SilentDialogs : public DialogHandler
{
public:
    void msgBox(const QString &) override {}
    // Answers at once, so a modal question can't halt a run that has nobody to click it.
    DialogButton showModal(const MessageDialogSpec &) override { return DialogButton::Cancel; }
};

// A "<name>: <n> kB" line of /proc/self/status, in megabytes.
double statusMegabytes(const char *name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QString text = QString::fromLatin1(status.readAll());
    // MultilineOption lets ^ match at the start of each line, not just of the whole text. A line
    // "VmRSS: 51200 kB" gives 51200 / 1024 = 50.
    const QRegularExpression line(QStringLiteral("^%1:\\s*(\\d+)\\s*kB").arg(QLatin1String(name)),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() / 1024.0 : 0;
}

} // namespace

namespace BenchSupport {

double peakResidentMegabytes()
{
    return statusMegabytes("VmHWM");
}

double residentMegabytes()
{
    return statusMegabytes("VmRSS");
}

const ContentFolders &contentFolders()
{
    return folders();
}

// `user` must outlive all use of the content, since QTemporaryDir deletes its folder when
// destroyed.
std::string useContent(const QString &resources, const QTemporaryDir &user)
{
    // Checked before anything is changed, so a missing set leaves the roots and settings as they
    // were.
    if (!QFile::exists(resources + QStringLiteral("/tu.dat")))
        return "no generated content in " + resources.toStdString();
    FolderRoots roots;
    roots.resources = resources;
    roots.applicationData = user.filePath(QStringLiteral("data"));
    roots.preferences = user.filePath(QStringLiteral("prefs"));
    roots.temporary = user.filePath(QStringLiteral("tmp"));
    Folders::setRoots(roots);
    Settings::reload();
    Strings::loadLangFilesFromDisk();
    return {};
}

std::string openContent(const QString &resources, const QTemporaryDir &user)
{
    if (std::string missing = useContent(resources, user); !missing.empty())
        return missing;
    app().fontToUse = QStringLiteral("Liberation Sans Narrow");
    if (!Databases::openForLanguage(app(), QStringLiteral("English")).opened())
        return "the content databases could not be opened";
    return {};
}

double percentile(std::vector<double> values, double p)
{
    // Without this, size() - 1 would wrap around for an empty list.
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // Rounds to the nearest rank: for 10 values, p = 0.5 gives int(4.5 + 0.5) = index 5, and p =
    // 0.95 gives int(9.05) = index 9, the largest.
    return values[std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5))];
}

void reportSpread(benchmark::State &state, const std::string &prefix, const std::vector<double> &milliseconds)
{
    state.counters[prefix + "median_ms"] = percentile(milliseconds, 0.5);
    state.counters[prefix + "p95_ms"] = percentile(milliseconds, 0.95);
    state.counters[prefix + "max_ms"] = percentile(milliseconds, 1.0);
}

int runBenchmarks(int argc, char **argv)
{
    // Has to precede the QApplication, whose constructor chooses the platform plugin.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--resources=", 12) == 0)
            folders().sample = QString::fromLocal8Bit(argv[i] + 12);
        else if (std::strncmp(argv[i], "--large-resources=", 18) == 0)
            folders().large = QString::fromLocal8Bit(argv[i] + 18);
    }
    QApplication qtApp(argc, argv);
    // As the program does: the timings include its way of keeping picture memory.
    PixelMemory::keepFreedBuffers();
    // As the program does: the design's font names draw in its own faces.
    DesignFonts::install();
    App application;
    Dialogs::setHandler(std::make_unique<SilentDialogs>());
    Log::setSink([](const QString &) {});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace BenchSupport
