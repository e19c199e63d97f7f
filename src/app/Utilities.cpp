/*
 * Deletes and copies file trees and scales pictures, holding no state between calls. Both tree
 * walks descend into real folders only and handle a symbolic link as a single entry, so a link
 * back to a parent cannot send them round in circles. The removal of the private temporary folder
 * first checks what stands at the path and then uses the general delete. Results of single file
 * operations are not looked at, so a caller is not told of a partial failure.
 */
#include "Utilities.h"

#include "platform/Folders.h"
#include "platform/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>

#include <unistd.h>

namespace Utilities {

void recursiveDelete(const QString &path)
{
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    // Tested before exists(), which follows links: a link whose target is gone counts as not
    // existing there and would be left behind.
    if (info.isSymLink()) { // the link itself goes; its target stays
        QFile::remove(path);
        return;
    }
    if (!info.exists())
        return;
    if (!info.isDir()) {
        QFile::remove(path);
        return;
    }
    QDir dir(path);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
        if (it->isDir() && !it->isSymLink())
            recursiveDelete(it->filePath());
        else
            QFile::remove(it->filePath());
    }
    // rmdir removes only an empty folder, so if an entry could not be deleted, this folder and its
    // parents stay too.
    QDir().rmdir(path);
}

void recursiveCopy(const QString &source, const QString &destinationFolder)
{
    const QFileInfo info(source);
    if (info.isDir() && !info.isSymLink()) {
        const QString target = destinationFolder + QLatin1Char('/') + info.fileName();
        QDir().mkpath(target);
        const QFileInfoList entries = QDir(source).entryInfoList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        // QFile::copy does not overwrite, so a file already in the target folder keeps its content
        // while the others are added around it.
        for (const QFileInfo &entry : entries) {
            if (entry.isDir() && !entry.isSymLink())
                recursiveCopy(entry.filePath(), target);
            else
                QFile::copy(entry.filePath(), target + QLatin1Char('/') + entry.fileName());
        }
        return;
    }
    QFile::copy(source, destinationFolder + QLatin1Char('/') + info.fileName());
}

void removePrivateTemporaryFolder()
{
    const QString path = Folders::privateTemporaryPath();
    const QFileInfo info(path);
    if (!info.exists() || info.isSymLink() || !info.isDir())
        return;
    // Only a folder owned by the user running the process is deleted.
    if (info.ownerId() != uint(::getuid())) {
        Log::debug(QStringLiteral("The temporary folder belongs to another user; it is left in place"));
        return;
    }
    recursiveDelete(path);
}

Picture scaleImageProportionally(const Picture &picture, qint64 maxWidth, qint64 maxHeight)
{
    if (picture.isNull())
        return Picture();
    // The smaller ratio wins so that both sides fit: 400 x 200 into 100 x 100 gives min(0.5, 0.25)
    // = 0.25, hence 100 x 50.
    const double r = std::min(double(maxHeight) / double(picture.height()), double(maxWidth) / double(picture.width()));
    const double w = double(picture.width()) * r;
    const double h = double(picture.height()) * r;
    // Checked on the doubles, before the casts to int. A thin picture can fail here: 1000 x 2 into
    // 100 x 100 has the ratio 0.1 and a height of 0.2. A limit of zero or less fails as well.
    if (!(w >= 1 && h >= 1 && w <= Picture::MaxSide && h <= Picture::MaxSide))
        return Picture();
    Picture scaled{int(w), int(h)};
    if (scaled.isNull())
        return scaled;
    QPainter p(&scaled.image());
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(QRectF(0, 0, scaled.width(), scaled.height()), picture.image(),
                QRectF(0, 0, picture.width(), picture.height()));
    return scaled;
}

} // namespace Utilities
