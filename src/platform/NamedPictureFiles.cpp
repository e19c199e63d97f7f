/*
 * Loads the program's PNG pictures by name and keeps the decoded ones in a hash shared by all
 * callers.
 */
#include "NamedPictureFiles.h"

#include "Folders.h"
#include "Log.h"

#include <QHash>

namespace {

QHash<QString, Picture> &cache()
{
    static QHash<QString, Picture> pictures;
    return pictures;
}

} // namespace

namespace NamedPictureFiles {

QString folder()
{
    return Folders::resources() + QStringLiteral("/Pictures");
}

Picture load(const QString &file)
{
    auto &kept = cache();
    // The key is the name without its folder, so after a change of the resources root the old
    // pictures are returned until clearCache() is called.
    const auto it = kept.constFind(file);
    if (it != kept.constEnd())
        return it.value();
    const QString path = folder() + QLatin1Char('/') + file + QStringLiteral(".png");
    Picture picture = Picture::fromFile(path);
    if (picture.isNull()) {
        Log::debug(QStringLiteral("Named picture not readable: %1").arg(path));
        return picture;
    }
    kept.insert(file, picture);
    return picture;
}

void clearCache()
{
    cache().clear();
}

} // namespace NamedPictureFiles
