// vintoral-contentgen: writes the sample content set (databases, language
// file, named pictures, shipped settings) into a resources folder.
//
//   vintoral-contentgen --out <folder> [--scale N] [--password P] [--plot <folder>]
//
// --scale N multiplies the library (points, protocols, charts) N times with
// distinct names, for benchmarks. --password sets the shared database
// password (8 letters and digits); without it the password of an earlier run
// in the same folder is kept, else a random one is made. --plot writes the
// two ear pictures with every point plotted, for checking the placement.

#include "Catalogue.h"
#include "Writers.h"

#include "platform/Settings.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtConcurrent/QtConcurrentMap>

#include <cstdio>
#include <functional>

namespace {

// An empty string fails too; the loop in newPassword relies on that to make its first draw, and
// main relies on it to turn down an empty --password.
bool validPassword(const QString &password)
{
    static const QRegularExpression shape(QStringLiteral("^[A-Za-z0-9]{8}$"));
    return shape.match(password).hasMatch();
}

// Draws whole candidates until one passes, instead of patching a failing one. About 30% of draws
// hold no digit, (49/57)^8, so a second or third round is normal.
QString newPassword()
{
    static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    QString password;
    // At least one letter and one digit, so the value reads as a password of letters and digits.
    while (!validPassword(password) || !password.contains(QRegularExpression(QStringLiteral("[0-9]"))) ||
           !password.contains(QRegularExpression(QStringLiteral("[A-Za-z]")))) {
        password.clear();
        for (int i = 0; i < 8; ++i)
            password += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(int(sizeof(alphabet) - 1))]);
    }
    return password;
}

// Returns the exit code, so main can report and leave in one statement.
int failed(const QString &message)
{
    std::fprintf(stderr, "vintoral-contentgen: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    // Draws text without a display.
    std::vector<char *> args(argv, argv + argc);
    // Qt wants writable char pointers that stay valid as long as the application object, so these
    // are local arrays declared before it.
    char platformFlag[] = "-platform";
    char offscreen[] = "offscreen";
    args.push_back(platformFlag);
    args.push_back(offscreen);
    // QGuiApplication keeps a reference to this count and uses the array behind args, so neither
    // may go away or grow while app lives.
    int qtArgc = int(args.size());
    QGuiApplication app(qtArgc, args.data());

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes the Vintoral 3D sample content set."));
    parser.addHelpOption();
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("Resources folder to write."),
                                       QStringLiteral("folder"));
    const QCommandLineOption scaleOption(QStringLiteral("scale"), QStringLiteral("Copies of the library."),
                                         QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption passwordOption(QStringLiteral("password"),
                                            QStringLiteral("Shared database password (8 letters and digits)."),
                                            QStringLiteral("password"));
    const QCommandLineOption plotOption(QStringLiteral("plot"),
                                        QStringLiteral("Folder for the ear pictures with the points plotted."),
                                        QStringLiteral("folder"));
    // The value is not read below; declaring the option keeps process() from ending the program
    // over an unknown name, should it reach the parser.
    const QCommandLineOption platformOption(QStringLiteral("platform"), QStringLiteral("Qt platform (ignored)."),
                                            QStringLiteral("name"));
    const QCommandLineOption verboseOption(QStringLiteral("verbose"), QStringLiteral("Report the time of each part."));
    parser.addOptions({outOption, scaleOption, passwordOption, plotOption, platformOption, verboseOption});
    // Ends the program itself for --help and for unknown options.
    parser.process(app);

    // Text that is no number also converts to 0, so the flag is what tells a failed conversion
    // apart; without the option the default "1" is parsed.
    bool scaleOk = false;
    const int scale = parser.value(scaleOption).toInt(&scaleOk);
    if (!scaleOk || scale < 1 || scale > 90)
        return failed(QStringLiteral("--scale takes a whole number from 1 to 90"));
    if (!parser.isSet(outOption) && !parser.isSet(plotOption))
        return failed(QStringLiteral("nothing to do: give --out and/or --plot"));

    QElapsedTimer timer;
    timer.start();
    // Built once and then only read: the plots and the steps on both threads share this object by
    // reference.
    const Catalogue::Content content(scale);
    QString error;

    if (parser.isSet(plotOption)) {
        const QDir plots(parser.value(plotOption));
        // mkpath also succeeds when the folder already exists. The chain stops at the first
        // failure, so the second picture is not drawn if the first cannot be saved.
        if (!QDir().mkpath(plots.path()) ||
            !Writers::plottedEar(content, false).save(plots.filePath(QStringLiteral("Ant-points.png"))) ||
            !Writers::plottedEar(content, true).save(plots.filePath(QStringLiteral("Post-points.png"))))
            return failed(QStringLiteral("cannot write the plots into %1").arg(plots.path()));
    }
    // With --plot alone the run ends here, before a password is chosen or settings are written.
    if (!parser.isSet(outOption))
        return 0;

    const QString out = QDir(parser.value(outOption)).absolutePath();
    if (!QDir().mkpath(out))
        return failed(QStringLiteral("cannot create %1").arg(out));

    QString password = parser.value(passwordOption);
    // Testing isSet as well makes an explicitly empty --password an error instead of a request for
    // a random one.
    if (parser.isSet(passwordOption) && !validPassword(password))
        return failed(QStringLiteral("--password needs exactly 8 letters and digits"));
    if (password.isEmpty()) {
        // Must be read before writeShipped below writes the settings file in this folder.
        const QString earlier = Settings::load(out, QString()).databasePassword();
        password = validPassword(earlier) ? earlier : newPassword();
    }
    // The maker's page of its device product; the web service and the
    // installation identifier stay empty (no network use, no statistics).
    const QString productPage = QStringLiteral("https://www.kestova.example/zenthrax-pro");
    // The settings get the same password that the database steps use below, so both must come from
    // this one variable.
    if (!Settings::writeShipped(QDir(out).filePath(QLatin1String(Settings::FileName)), password, QString(), QString(),
                                productPage))
        return failed(QStringLiteral("cannot write the settings file in %1").arg(out));
    if (!Settings::writeShippedContact(QDir(out).filePath(QLatin1String(Settings::FileName)),
                                       QStringLiteral("support@kestova.example"), QStringLiteral("+1 555 0100 377")))
        return failed(QStringLiteral("cannot write the settings file in %1").arg(out));

    // The databases are written on worker threads while this thread draws the pictures.
    struct Step
    {
        QString name;
        // Receives the address of its own step's error, so steps running at once never write to
        // the same string.
        std::function<bool(QString *)> run;
        // Still empty after the run means success.
        QString error = {};
        qint64 milliseconds = 0;
    };
    // Filled completely before the workers start; it must not be resized while they run, since
    // they work on its elements in place.
    std::vector<Step> background;
    // The language index is captured by value because the loop variable is gone when the step
    // runs; the captured references are to locals of main.
    for (int l = 0; l < Translations::LanguageCount; ++l)
        background.push_back({QStringLiteral("text %1").arg(Translations::languageNames().at(l)), [&, l](QString *e) {
                                  return Writers::writeTextDatabase(content, out, password, Translations::Language(l),
                                                                    e);
                              }});
    background.push_back({QStringLiteral("locations"),
                          [&](QString *e) { return Writers::writePointLocations(content, out, password, e); }});
    background.push_back(
        {QStringLiteral("pixels"), [&](QString *e) { return Writers::writePixels(content, out, password, e); }});
    std::vector<Step> foreground = {
        {QStringLiteral("pictures"),
         [&](QString *e) { return Writers::writePictureDatabases(content, out, password, e); }},
        {QStringLiteral("language file"),
         [&](QString *e) { return Writers::writeLanguageFile(QDir(out).filePath(QStringLiteral("lang.dat")), e); }},
        {QStringLiteral("named pictures"),
         [&](QString *e) { return Writers::writeNamedPictures(QDir(out).filePath(QStringLiteral("Pictures")), e); }},
    };
    // Gives a step that returns false without a reason a message such as "pixels failed", since
    // the final check looks at the text alone.
    auto run = [](Step &step) {
        QElapsedTimer stepTimer;
        stepTimer.start();
        if (!step.run(&step.error) && step.error.isEmpty())
            step.error = QStringLiteral("%1 failed").arg(step.name);
        step.milliseconds = stepTimer.elapsed();
    };
    QFuture<void> databases = QtConcurrent::map(background, run);
    for (Step &step : foreground)
        run(step);
    // A failed foreground step does not return early: the workers still use locals of main, and
    // their errors and times may be read only after this wait.
    databases.waitForFinished();

    QStringList times;
    // If several steps failed, the first in list order is reported, background steps before
    // foreground ones, whichever failed first in time.
    for (const std::vector<Step> *steps : {&background, &foreground}) {
        for (const Step &step : *steps) {
            if (!step.error.isEmpty())
                return failed(step.error);
            times << QStringLiteral("%1 %2 ms").arg(step.name).arg(step.milliseconds);
        }
    }
    if (parser.isSet(verboseOption))
        std::printf("vintoral-contentgen: %s\n", qPrintable(times.join(QStringLiteral(", "))));

    // The total includes building the catalogue and any plots, yet can be below the sum of the
    // step times because steps overlap.
    std::printf("vintoral-contentgen: %zu points, %zu protocols, %zu charts, %zu maps (scale %d) in %s, %lld ms\n",
                content.points().size(), content.protocols().size(), content.charts().size(), Library::maps().size(),
                scale, qPrintable(out), qint64(timer.elapsed()));
    return 0;
}
