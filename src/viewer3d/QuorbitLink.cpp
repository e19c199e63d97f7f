/*
 * Connects the selected list item with the separate 3D viewer program. launch() checks the item,
 * writes the exchange file, ends the previous viewer and starts a new one with the file's path. A
 * later bringToFront() either runs the configured raising command or reports a viewer that has
 * failed in the meantime. The viewer and the raising command are held as two owned processes, and
 * the commands are asked for anew at each use instead of being stored.
 */
#include "viewer3d/QuorbitLink.h"

#include "viewer3d/ExchangeFile.h"

#include "content/ListItem.h"
#include "i18n/Strings.h"
#include "platform/Dialogs.h"
#include "platform/Folders.h"
#include "platform/Log.h"
#include "platform/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

ViewerCommands ViewerCommands::from(const Settings &settings, const QString &executableFolder)
{
    ViewerCommands commands;
    commands.program = settings.viewer3DProgram().trimmed();
    // A setting of nothing but spaces counts as unset after the trim; with the folder /opt/app the
    // program is then /opt/app/Quorbit.
    if (commands.program.isEmpty())
        commands.program = executableFolder + QStringLiteral("/Quorbit");
    // Splits the text into a program and its arguments: raise --pid %p becomes three entries, and
    // an unset command becomes an empty list.
    commands.bringToFront = QProcess::splitCommand(settings.viewer3DBringToFront());
    return commands;
}

ViewerCommands ViewerCommands::current()
{
    // applicationDirPath() needs an application object; without one the current directory takes
    // its place.
    const QString folder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return from(Settings::current(), folder);
}

QuorbitLink::QuorbitLink(CommandSource commands, int graceMs)
    : commands_(std::move(commands)), viewer_(graceMs), raiser_(graceMs)
{}

bool QuorbitLink::launch(const ListItem *item, const QString &language)
{
    if (!item) {
        Log::debug(QStringLiteral("3D viewer: no item is selected"));
        return false;
    }
    // The section titles are translated at the time of the call, because itemFor() recognises an
    // item by comparing its type with them.
    const std::optional<ExchangeFile::Item> entry = ExchangeFile::itemFor(
        *item, Strings::translate(QStringLiteral("POINTS")), Strings::translate(QStringLiteral("PROTOCOLS")));
    if (!entry) {
        Log::debug(QStringLiteral("3D viewer: the selected item is neither a point nor a protocol"));
        return false;
    }
    if (item->isCustom) {
        // The viewer knows the library's items only; a custom item's id would name another one.
        Log::debug(QStringLiteral("3D viewer: custom items are not shown in 3D"));
        return false;
    }

    QString error;
    const std::optional<QString> folder = Folders::privateTemporary(&error);
    if (!folder) {
        Log::debug(QStringLiteral("3D viewer: %1").arg(error));
        return false;
    }
    // Written before the old viewer is ended, so a failure here leaves that viewer running.
    const std::optional<QString> path = ExchangeFile::write(*folder, ExchangeFile::text(*entry, language), &error);
    if (!path) {
        Log::debug(QStringLiteral("3D viewer: %1").arg(error));
        return false;
    }

    // viewer_.start() would end the old viewer by itself, but not a raising command still at work
    // with the old process id.
    end();
    // One copy serves the log, the start and the message, so all three name the same program.
    const ViewerCommands commands = commands_();
    Log::debug(QStringLiteral("About to launch the 3D viewer: %1 %2").arg(commands.program, *path));
    if (!viewer_.start(commands.program, {*path}, &error)) {
        Log::debug(QStringLiteral("The 3D viewer did not start: %1").arg(error));
        reportNotStarted(commands.program);
        return false;
    }
    Log::debug(QStringLiteral("Opened 3D app, process %1").arg(viewer_.processId()));
    return true;
}

void QuorbitLink::bringToFront()
{
    if (!viewer_.isRunning()) {
        // False for a viewer that was never started, was ended through end() or exited with status
        // 0; those cases pass without a message.
        if (viewer_.endedWithError()) {
            Log::debug(QStringLiteral("The 3D viewer ended with an error right after it was started"));
            reportNotStarted(commands_().program);
        }
        return;
    }
    QStringList arguments = commands_().bringToFront;
    // An empty list means no command is set; returning here also keeps takeFirst() below from
    // running on an empty list.
    if (arguments.isEmpty())
        return;
    const QString pid = QString::number(viewer_.processId());
    // Replaces the placeholder wherever it stands within an entry: with process 4321, --pid=%p
    // becomes --pid=4321. This runs before the program is split off, so the program entry is
    // covered too.
    for (QString &argument : arguments)
        argument.replace(QLatin1String(ViewerCommands::ProcessIdPlaceholder), pid);
    const QString program = arguments.takeFirst();
    QString error;
    // Starting ends an earlier raising command that has not finished. A failure is only logged,
    // since the viewer itself is running.
    if (!raiser_.start(program, arguments, &error))
        Log::debug(QStringLiteral("The 3D viewer could not be brought to the front: %1").arg(error));
}

void QuorbitLink::reportNotStarted(const QString &program) const
{
    // The three values fill the message's places in one pass: the program looked for, the settings
    // key and the settings file name. A percent sign in the path is therefore not taken for a
    // place.
    Dialogs::msgBox(Strings::translate(QStringLiteral("SORRY_THE_3D_EAR_VIEWER_COULD_NOT_BE_STARTED"))
                        .arg(QDir::toNativeSeparators(program), QLatin1String(Settings::Viewer3DProgramKey),
                             QLatin1String(Settings::FileName)));
}

void QuorbitLink::end()
{
    // Ended first and regardless of the viewer, because the raising command may outlast the viewer
    // it was meant for.
    raiser_.end();
    if (!viewer_.isRunning())
        return;
    viewer_.end();
    Log::debug(QStringLiteral("Ended the 3D viewer"));
}
