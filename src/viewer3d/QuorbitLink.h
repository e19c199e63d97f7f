#pragma once

#include "viewer3d/OwnedProcess.h"

#include <QString>
#include <QStringList>

#include <functional>

class ListItem;
class Settings;

// How the companion 3D viewer is reached, from the settings `viewer3d/program`
// and `viewer3d/bringToFront`.
struct ViewerCommands
{
    // The placeholder in the bring-to-front arguments for the viewer's process id.
    static constexpr const char *ProcessIdPlaceholder = "%p";

    QString program;          // the viewer's executable
    QStringList bringToFront; // program and arguments; empty: the desktop raises the viewer itself

    // `program` defaults to "Quorbit" in `executableFolder`; the bring-to-front
    // command line is split like a command line (quotes group words) but no
    // shell ever reads it.
    static ViewerCommands from(const Settings &settings, const QString &executableFolder);
    // The commands of the current settings and of this program's folder.
    static ViewerCommands current();
};

// The link to the companion 3D viewer: hands it the selected point or protocol
// through the exchange file, brings it to the front and ends it. It only ever
// ends the viewer it started itself. Everything runs on the GUI thread; the
// owner (the main window's links) keeps it for the life of the window.
class QuorbitLink
{
public:
    using CommandSource = std::function<ViewerCommands()>;

    explicit QuorbitLink(CommandSource commands = &ViewerCommands::current, int graceMs = OwnedProcess::DefaultGraceMs);

    // Writes the exchange file for `item` in `language` into the private
    // temporary folder, ends the viewer started before and starts the viewer
    // with the file's path as its only argument. Nothing is written, ended or
    // started for no item or an item that is not a point or a protocol, and
    // nothing is ended or started when the file cannot be written. True when
    // a viewer was started (the caller then arms the bring-to-front timer).
    // A viewer that cannot be started (missing, not executable, not a program
    // the system can run) is reported in a message that names the program
    // looked for and the setting that names another.
    bool launch(const ListItem *item, const QString &language);
    // Runs the bring-to-front command for the running viewer, if one is set.
    // A viewer that has already ended with an error, before it could come to
    // the front, is reported as one that could not be started.
    void bringToFront();
    // Ends the viewer (and a bring-to-front command still running).
    void end();

    bool viewerRunning() const { return viewer_.isRunning(); }
    qint64 viewerProcessId() const { return viewer_.processId(); }

private:
    void reportNotStarted(const QString &program) const;

    CommandSource commands_;
    OwnedProcess viewer_;
    OwnedProcess raiser_;
};
