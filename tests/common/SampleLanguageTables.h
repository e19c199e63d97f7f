#pragma once

#include "i18n/Strings.h"

#include <QFile>
#include <QHash>
#include <QString>

// The generated sample content's language file made the string tables of
// every language, as tests on the sample content need them. False, with the
// reason, when the file cannot be read or parsed.
inline bool useSampleLanguageTables(const QString &resources, QString *error)
{
    QFile langFile(resources + QStringLiteral("/lang.dat"));
    if (!langFile.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read ") + langFile.fileName();
        return false;
    }
    QHash<QString, Strings::Dictionary> tables;
    for (const QString &language : Strings::languageNames())
        tables.insert(language, {});
    if (!Strings::parseLanguageFile(langFile.readAll(), tables, error))
        return false;
    Strings::setTables(tables);
    return true;
}
