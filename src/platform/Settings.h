#pragma once

#include <QString>

// Settings that are not the user's preferences: the shared database password
// (shipped with the content, in "<resources>/settings.ini"), the web-service
// host, the installation identifier, the device product's web page and the
// companion 3D viewer's commands (which a per-user "<user folder>/settings.ini"
// may override). Secrets are never logged.
class Settings
{
public:
    static constexpr const char *FileName = "settings.ini";

    // Reads both files; missing files leave the values empty.
    static Settings load(const QString &resourcesFolder, const QString &userFolder);
    // The settings of the current folders, read once and kept (reload() reads again).
    static const Settings &current();
    static void reload();

    QString databasePassword() const { return databasePassword_; }
    QString webServiceHost() const { return webServiceHost_; }
    QString installationID() const { return installationID_; }
    // The device product's web page; empty unless it is an http(s) address.
    QString deviceProductPage() const { return deviceProductPage_; }
    // The companion 3D viewer's program, and the command line (program and
    // arguments, no shell) that brings it to the front; empty when not set.
    QString viewer3DProgram() const { return viewer3DProgram_; }
    QString viewer3DBringToFront() const { return viewer3DBringToFront_; }

    // Writes the shipped settings file (the content generator uses this).
    static bool writeShipped(const QString &path, const QString &password, const QString &webServiceHost,
                             const QString &installationID, const QString &deviceProductPage = {});

private:
    QString databasePassword_;
    QString webServiceHost_;
    QString installationID_;
    QString deviceProductPage_;
    QString viewer3DProgram_;
    QString viewer3DBringToFront_;
};
