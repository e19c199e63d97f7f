/*
 * Brings a user folder to a new place, either by moving its entries or by copying them. Both ways
 * do nothing when the paths are equal or the old folder is missing, and both clear a non-folder
 * out of the target's place before creating it. Moving compares each copy with sameTree() before
 * deleting its source, so an entry that failed to copy stays where it was.
 */
#include "Migration.h"

#include "app/Utilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QFileInfoList entriesOf(const QString &folder)
{
    // Hidden and System bring in dot files and broken links, which would otherwise be left behind
    // unnoticed.
    return QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::Name);
}

bool samePath(const QString &a, const QString &b)
{
    // Compares absolute paths as text, without resolving links.
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

// A file where the folder belongs is removed; then the folder is made if missing.
void prepareFolder(const QString &folder)
{
    const QFileInfo info(folder);
    // exists() is false for a link whose target is gone, hence the separate link test; a link to a
    // folder counts as a folder and stays.
    if ((info.exists() || info.isSymLink()) && !info.isDir())
        Utilities::recursiveDelete(folder);
}

} // namespace

namespace Migration {

bool sameTree(const QString &original, const QString &copy)
{
    const QFileInfo a(original);
    const QFileInfo b(copy);
    if (!b.exists() || a.isDir() != b.isDir())
        return false;
    if (!a.isDir()) {
        if (a.size() != b.size())
            return false;
        QFile fa(original), fb(copy);
        if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
            return false;
        while (!fa.atEnd()) {
            // Compares in blocks of 65536 bytes: a file of 150000 bytes takes three reads, the
            // last of 18928.
            if (fa.read(1 << 16) != fb.read(1 << 16))
                return false;
        }
        return true;
    }
    // Only the original's entries are looked up, so extra entries in the copy don't make the
    // result false.
    for (const QFileInfo &entry : entriesOf(original)) {
        if (!sameTree(entry.filePath(), copy + QLatin1Char('/') + entry.fileName()))
            return false;
    }
    return true;
}

void moveFolderContents(const QString &oldFolder, const QString &newFolder)
{
    if (samePath(oldFolder, newFolder) || !QFileInfo(oldFolder).isDir())
        return;
    prepareFolder(newFolder);
    QDir().mkpath(newFolder);
    for (const QFileInfo &entry : entriesOf(oldFolder)) {
        Utilities::recursiveCopy(entry.filePath(), newFolder);
        // Only what demonstrably arrived leaves the old folder.
        if (sameTree(entry.filePath(), newFolder + QLatin1Char('/') + entry.fileName()))
            Utilities::recursiveDelete(entry.filePath());
    }
    if (entriesOf(oldFolder).isEmpty())
        QDir().rmdir(oldFolder);
}

void copyIntoNewFolder(const QString &oldFolder, const QString &newFolder)
{
    if (samePath(oldFolder, newFolder) || !QFileInfo(oldFolder).isDir())
        return;
    prepareFolder(newFolder);
    // Tested after prepareFolder(), so a folder found here was there before and is left as it is.
    if (QFileInfo(newFolder).isDir())
        return;
    QDir().mkpath(newFolder);
    for (const QFileInfo &entry : entriesOf(oldFolder))
        Utilities::recursiveCopy(entry.filePath(), newFolder);
}

} // namespace Migration
