#pragma once

#include <QString>

// Settings that are not the user's preferences: the shared database password
// (shipped with the content, in "<resources>/settings.ini"), the web-service
// host, the installation identifier, the device product's web page, the
// companion 3D viewer's commands and the maker's support address and
// telephone number (which a per-user "<user folder>/settings.ini" may
// override). Secrets are never logged.
class Settings
{
public:
    static constexpr const char *FileName = "settings.ini";
    // The setting that names the companion 3D viewer's program.
    static constexpr const char *Viewer3DProgramKey = "viewer3d/program";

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
    // The maker's support e-mail address; empty unless it is a plain address
    // (no scheme, no query), so a "mailto:" link built from it says nothing else.
    QString supportAddress() const { return supportAddress_; }
    // The maker's telephone number as shown in the About box.
    QString supportPhone() const { return supportPhone_; }

    // Writes the shipped settings file (the content generator uses this).
    static bool writeShipped(const QString &path, const QString &password, const QString &webServiceHost,
                             const QString &installationID, const QString &deviceProductPage = {});
    // The maker's contact details, added to a shipped settings file.
    static bool writeShippedContact(const QString &path, const QString &supportAddress, const QString &supportPhone);

private:
    QString databasePassword_;
    QString webServiceHost_;
    QString installationID_;
    QString deviceProductPage_;
    QString viewer3DProgram_;
    QString viewer3DBringToFront_;
    QString supportAddress_;
    QString supportPhone_;
};
