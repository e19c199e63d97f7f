// The accessors of the named pictures. Each passes its own file name to the
// platform's loader, which keeps one picture per file.

#include "NamedPictures.h"

#include "platform/NamedPictureFiles.h"

#include <QHash>

namespace NamedPictures {

namespace {

Picture load(const char *file)
{
    return NamedPictureFiles::load(QLatin1String(file));
}

} // namespace

const std::vector<Entry> &catalogue()
{
    // Each row of the .def file becomes one Entry here, with #name turning the bare picture name
    // into a string: the row for addsmall gives {"addsmall", "add-small"}. The list is built on
    // the first call and shared afterwards.
    static const std::vector<Entry> entries = {
#define NAMED_PICTURE(name, file) {#name, file},
#include "resources/NamedPictures.def"
#undef NAMED_PICTURE
    };
    return entries;
}

QString languageSuffix(const QString &language)
{
    static const QHash<QString, QString> suffixes = {
        {QStringLiteral("Español"), QStringLiteral("_es")},
        {QStringLiteral("Deutsch"), QStringLiteral("_de")},
        {QStringLiteral("Français"), QStringLiteral("_fr")},
        {QStringLiteral("Português"), QStringLiteral("_bp")},
    };
    // A name missing from the table gives an empty string, which callers treat as English.
    return suffixes.value(language);
}

QString languageCode(const QString &language)
{
    const QString suffix = languageSuffix(language);
    // mid(1) drops the underscore: "_de" becomes "de", then "DE".
    return suffix.isEmpty() ? QStringLiteral("EN") : suffix.mid(1).toUpper();
}

Picture byName(const QString &name)
{
    // Built once from the catalogue, so lookups by name don't walk the list. The result goes to
    // the loader under the same file name the accessor uses, so both share one kept picture.
    static const QHash<QString, QString> files = [] {
        QHash<QString, QString> byPictureName;
        for (const Entry &entry : catalogue())
            byPictureName.insert(QLatin1String(entry.name), QLatin1String(entry.file));
        return byPictureName;
    }();
    const auto file = files.constFind(name);
    return file == files.constEnd() ? Picture() : NamedPictureFiles::load(file.value());
}

Picture localized(const QString &englishName, const QString &language)
{
    // The language suffix goes last, so any state suffix must already be in the name. A picture
    // without a variant in that language comes back null; there is no fallback to the English one.
    return byName(englishName + languageSuffix(language));
}

// Second expansion of the same list, now defining the accessors the header declares; a new row in
// the .def file therefore adds the catalogue entry, the declaration and the definition together.
#define NAMED_PICTURE(name, file)                                                                                      \
    Picture _x_##name()                                                                                                \
    {                                                                                                                  \
        return load(file);                                                                                             \
    }
#include "resources/NamedPictures.def"
#undef NAMED_PICTURE

} // namespace NamedPictures
