/*
 * Works out the program's folders from injected roots, falling back to Qt's standard locations for
 * the empty ones. The roots are computed anew on each call, so a change through setRoots() shows
 * at once and nothing has to be refreshed. The plain getters create no folder; privateTemporary(),
 * ensureFolder() and setAsideDamaged() are the ones that change the disk.
 */
#include "Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace {

FolderRoots &overrideRoots()
{
    static FolderRoots roots;
    return roots;
}

QString pick(const QString &over, const QString &fallback)
{
    return over.isEmpty() ? fallback : over;
}

// With the program in /opt/v/bin this tries /opt/v/bin/Resources, then
// /opt/v/share/vintoral-3d/Resources. When neither is a folder it still returns the first, so
// callers get a path that may not exist. Qt knows the program's folder once an application object
// exists; before that the current folder stands in.
QString defaultResources()
{
    const QString bin = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    const QString beside = bin + QStringLiteral("/Resources");
    if (QFileInfo(beside).isDir())
        return beside;
    const QString shared = QDir::cleanPath(bin + QStringLiteral("/../share/vintoral-3d/Resources"));
    if (QFileInfo(shared).isDir())
        return shared;
    return beside;
}

} // namespace

namespace Folders {

void setRoots(const FolderRoots &roots)
{
    overrideRoots() = roots;
}

FolderRoots overrides()
{
    return overrideRoots();
}

FolderRoots roots()
{
    const FolderRoots &o = overrideRoots();
    FolderRoots d;
    // Not done with pick(), whose arguments are evaluated in any case: the disk would be probed
    // even when the folder is injected.
    d.resources = o.resources.isEmpty() ? defaultResources() : o.resources;
    d.applicationData = pick(o.applicationData, QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    d.preferences = pick(o.preferences, QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    d.temporary = pick(o.temporary, QDir::tempPath());
    // An injected temporary root without a runtime root means: no runtime folder.
    d.runtime = !o.runtime.isEmpty()     ? o.runtime
                : !o.temporary.isEmpty() ? QString()
                                         : qEnvironmentVariable("XDG_RUNTIME_DIR");
    return d;
}

QString resources()
{
    return roots().resources;
}

QString applicationData()
{
    return roots().applicationData;
}

QString userFolder()
{
    return applicationData() + QLatin1Char('/') + QLatin1String(UserFolderName);
}

QString preferences()
{
    return roots().preferences;
}

QString instanceFolder()
{
    return preferences() + QLatin1Char('/') + QLatin1String(UserFolderName);
}

QString temporary()
{
    return roots().temporary;
}

QString privateTemporaryPath()
{
    const FolderRoots r = roots();
    if (!r.runtime.isEmpty())
        return r.runtime + QLatin1Char('/') + QLatin1String(UserFolderName);
    // The user id keeps users apart in a temporary folder they may share: user 1000 gets
    // "/tmp/Vintoral 3D-1000".
    return r.temporary + QLatin1Char('/') + QLatin1String(UserFolderName) + QLatin1Char('-') +
           QString::number(getuid());
}

std::optional<QString> privateTemporary(QString *error)
{
    const QString path = privateTemporaryPath();
    const QByteArray native = QFile::encodeName(path);
    auto fail = [&](const QString &why) -> std::optional<QString> {
        if (error)
            *error = why;
        return std::nullopt;
    };

    struct stat st
    {
    };
    // lstat() describes a link itself rather than its target; with stat() the symlink test below
    // could never be true.
    if (lstat(native.constData(), &st) != 0) {
        if (mkdir(native.constData(), 0700) != 0)
            return fail(QStringLiteral("Cannot create the temporary folder %1").arg(path));
        // Read again after mkdir(), so that a folder just made passes through the same checks as
        // one found.
        if (lstat(native.constData(), &st) != 0)
            return fail(QStringLiteral("Cannot read the temporary folder %1").arg(path));
    }
    if (S_ISLNK(st.st_mode))
        return fail(QStringLiteral("The temporary folder %1 is a symbolic link; refusing to use it").arg(path));
    if (!S_ISDIR(st.st_mode))
        return fail(QStringLiteral("%1 is not a folder").arg(path));
    if (st.st_uid != getuid())
        return fail(QStringLiteral("The temporary folder %1 belongs to another user").arg(path));
    // Comes after the ownership check. It narrows an older folder, such as one with 0755, and also
    // restores bits that the umask took from mkdir().
    if ((st.st_mode & 0777) != 0700 && chmod(native.constData(), 0700) != 0)
        return fail(QStringLiteral("Cannot make the temporary folder %1 private").arg(path));
    return path;
}

std::optional<QString> privateTemporaryFile(const QString &name, QString *error)
{
    const std::optional<QString> folder = privateTemporary(error);
    if (!folder)
        return std::nullopt;
    // The folder has been checked, but the file itself is neither created nor looked at.
    return *folder + QLatin1Char('/') + name;
}

bool ensureFolder(const QString &path)
{
    return QDir().mkpath(path);
}

QString setAsideDamaged(const QString &file)
{
    const QString first = file + QStringLiteral(".damaged");
    for (int n = 1; n < 1000; ++n) {
        const QString aside = n == 1 ? first : first + QStringLiteral("-%1").arg(n);
        // exists() follows links and is false for a dangling one, so links are tested separately
        // to count as taken names.
        if (QFileInfo::exists(aside) || QFileInfo(aside).isSymLink())
            continue;
        // One attempt at the first free name: a failed rename gives an empty result and does not
        // move on to the next number.
        return QFile::rename(file, aside) ? aside : QString();
    }
    return QString();
}

} // namespace Folders
