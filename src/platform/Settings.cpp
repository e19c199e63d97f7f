/*
 * Reads an ini file from the resources folder, then lays the values of a second one in the user's
 * folder over it, key by key. load() builds a new object on each call; current() calls it once and
 * keeps the result in cached() until reload() drops it. Web and mail addresses pass a filter on
 * reading that turns unacceptable text into an empty string. The write functions store what they
 * are given, unfiltered.
 */
#include "Settings.h"

#include "Folders.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QUrl>

#include <optional>

namespace {

constexpr const char *PasswordKey = "content/databasePassword";
constexpr const char *HostKey = "online/webServiceHost";
constexpr const char *InstallationKey = "online/installationID";
constexpr const char *ProductPageKey = "links/deviceProductPage";
constexpr const char *ViewerProgramKey = Settings::Viewer3DProgramKey;
constexpr const char *ViewerBringToFrontKey = "viewer3d/bringToFront";
constexpr const char *SupportAddressKey = "links/supportAddress";
constexpr const char *SupportPhoneKey = "links/supportPhone";

// Only web addresses are kept: the page is handed to the browser.
QString webAddress(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    // QUrl gives the scheme in lower case, so one typed in capitals passes too; an address typed
    // without a scheme is dropped.
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
        return QString();
    return url.toString();
}

// Only a plain address: it becomes a "mailto:" link, which must not carry
// further recipients, headers or a body.
QString mailAddress(const QString &text)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9._+-]+@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+$"));
    // Trimmed before matching, since $ would also match just before a final newline.
    const QString address = text.trimmed();
    return plain.match(address).hasMatch() ? address : QString();
}

std::optional<Settings> &cached()
{
    static std::optional<Settings> settings;
    return settings;
}

} // namespace

Settings Settings::load(const QString &resourcesFolder, const QString &userFolder)
{
    Settings s;
    const QString shipped = resourcesFolder + QLatin1Char('/') + QLatin1String(FileName);
    if (QFileInfo::exists(shipped)) {
        QSettings file(shipped, QSettings::IniFormat);
        s.databasePassword_ = file.value(PasswordKey).toString();
        s.webServiceHost_ = file.value(HostKey).toString();
        s.installationID_ = file.value(InstallationKey).toString();
        s.deviceProductPage_ = webAddress(file.value(ProductPageKey).toString());
        s.viewer3DProgram_ = file.value(ViewerProgramKey).toString();
        s.viewer3DBringToFront_ = file.value(ViewerBringToFrontKey).toString();
        s.supportAddress_ = mailAddress(file.value(SupportAddressKey).toString());
        s.supportPhone_ = file.value(SupportPhoneKey).toString().trimmed();
    }
    const QString personal = userFolder + QLatin1Char('/') + QLatin1String(FileName);
    if (QFileInfo::exists(personal)) {
        QSettings file(personal, QSettings::IniFormat);
        // Presence decides, not content: a key with an empty value still blanks the shipped one,
        // and so does a personal web or mail address that the filter refuses.
        if (file.contains(HostKey))
            s.webServiceHost_ = file.value(HostKey).toString();
        if (file.contains(InstallationKey))
            s.installationID_ = file.value(InstallationKey).toString();
        if (file.contains(ProductPageKey))
            s.deviceProductPage_ = webAddress(file.value(ProductPageKey).toString());
        if (file.contains(ViewerProgramKey))
            s.viewer3DProgram_ = file.value(ViewerProgramKey).toString();
        if (file.contains(ViewerBringToFrontKey))
            s.viewer3DBringToFront_ = file.value(ViewerBringToFrontKey).toString();
        if (file.contains(SupportAddressKey))
            s.supportAddress_ = mailAddress(file.value(SupportAddressKey).toString());
        if (file.contains(SupportPhoneKey))
            s.supportPhone_ = file.value(SupportPhoneKey).toString().trimmed();
    }
    return s;
}

const Settings &Settings::current()
{
    if (!cached())
        cached() = load(Folders::resources(), Folders::userFolder());
    return *cached();
}

// The next current() reads the files again. The kept object is destroyed here, so a reference
// obtained from current() must not be used after this call.
void Settings::reload()
{
    cached().reset();
}

bool Settings::writeShipped(const QString &path, const QString &password, const QString &webServiceHost,
                            const QString &installationID, const QString &deviceProductPage)
{
    QSettings file(path, QSettings::IniFormat);
    file.setValue(PasswordKey, password);
    file.setValue(HostKey, webServiceHost);
    file.setValue(InstallationKey, installationID);
    // An empty page leaves the key alone, so a page already in the file at this path stays.
    if (!deviceProductPage.isEmpty())
        file.setValue(ProductPageKey, deviceProductPage);
    // QSettings may otherwise put off writing; syncing now lets status() report a file that could
    // not be written.
    file.sync();
    return file.status() == QSettings::NoError;
}

bool Settings::writeShippedContact(const QString &path, const QString &supportAddress, const QString &supportPhone)
{
    // Keys already in the file stay, so this can follow writeShipped() on the same path. Empty
    // arguments are stored as empty values.
    QSettings file(path, QSettings::IniFormat);
    file.setValue(SupportAddressKey, supportAddress);
    file.setValue(SupportPhoneKey, supportPhone);
    file.sync();
    return file.status() == QSettings::NoError;
}
