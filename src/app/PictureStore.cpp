// The picture store: content pictures by name or id from the two picture
// databases, decoded once and kept in the application's cache.

#include "PictureStore.h"

#include "App.h"

#include <QRegularExpression>

namespace PictureStore {

bool isNumericText(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
    return number.match(text).hasMatch();
}

} // namespace PictureStore

Picture App::getImage(const QString &nameOrId)
{
    return PictureStore::isNumericText(nameOrId) ? getImageByID(nameOrId) : getImageByName(nameOrId);
}

Picture App::readImage(const QString &nameOrId)
{
    return PictureStore::isNumericText(nameOrId) ? imageByID(nameOrId, false) : imageByName(nameOrId, false);
}

Picture App::getImageByName(const QString &name)
{
    return imageByName(name, true);
}

Picture App::getImageByID(const QString &id)
{
    return imageByID(id, true);
}

Picture App::imageByName(const QString &name, bool keep)
{
    debugLog(QStringLiteral("getImageByName called with imageName: ") + name);
    // `image`: the language's pictures first; `background`: the common ones first.
    const struct
    {
        Database *db;
        Sql query;
    } searches[] = {
        {&imgDBLocalized, "SELECT id FROM image WHERE file_name = ?"},
        {&imgDB, "SELECT id FROM image WHERE file_name = ?"},
        {&imgDB, "SELECT id FROM background WHERE file_name = ?"},
        {&imgDBLocalized, "SELECT id FROM background WHERE file_name = ?"},
    };
    for (const auto &search : searches) {
        const std::optional<RecordSet> rows = search.db->select(search.query, {name});
        if (rows && !rows->eof())
            return imageByID(rows->field(QStringLiteral("id")).stringValue(), keep);
    }
    return Picture();
}

Picture App::imageByID(const QString &id, bool keep)
{
    const auto cached = imageCache.constFind(id);
    if (cached != imageCache.constEnd())
        return cached.value(); // a null picture: a row was found that did not decode

    // Table first (`image` before `background`), then database (common before language).
    const struct
    {
        Database *db;
        Sql query;
    } searches[] = {
        {&imgDB, "SELECT image FROM image WHERE id = ?"},
        {&imgDBLocalized, "SELECT image FROM image WHERE id = ?"},
        {&imgDB, "SELECT image FROM background WHERE id = ?"},
        {&imgDBLocalized, "SELECT image FROM background WHERE id = ?"},
    };
    for (const auto &search : searches) {
        // Bound as text, as the quoted id always was: an INTEGER column still matches.
        const std::optional<RecordSet> rows = search.db->select(search.query, {id});
        if (!rows || rows->eof())
            continue;
        Picture picture = Picture::fromData(rows->field(QStringLiteral("image")).blobValue());
        if (picture.isNull() || keep)
            imageCache.insert(id, picture);
        if (!picture.isNull()) {
            if (!keep)
                imageCache.remove(id); // a row before this one that did not decode
            return picture;
        }
    }
    return Picture();
}
