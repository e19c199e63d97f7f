#include "Strings.h"

namespace {

QHash<QString, Strings::Dictionary> &allTables()
{
    static QHash<QString, Strings::Dictionary> dictionaries;
    return dictionaries;
}

std::function<QString()> &languageSource()
{
    static std::function<QString()> source;
    return source;
}

} // namespace

namespace Strings {

void setLanguageSource(std::function<QString()> source)
{
    languageSource() = std::move(source);
}

QString currentLanguage()
{
    return languageSource() ? languageSource()() : QStringLiteral("English");
}

const QStringList &languageNames()
{
    static const QStringList names = {QStringLiteral("English"), QStringLiteral("Español"), QStringLiteral("Deutsch"),
                                      QStringLiteral("Français"), QStringLiteral("Português")};
    return names;
}

QString getLocalizedValue(const QString &key, const QString &language)
{
    const auto table = allTables().constFind(language);
    if (table == allTables().constEnd())
        return WRONG_DICTIONARY;
    const auto entry = table->constFind(key);
    return entry == table->constEnd() ? WRONG_DICTIONARY : entry.value();
}

QString langText(const char *key)
{
    return translate(QString::fromLatin1(key));
}

QString translate(const QString &key)
{
    QString text = getLocalizedValue(key, currentLanguage());
    if (text != WRONG_DICTIONARY)
        return text;
    text = getLocalizedValue(key, QStringLiteral("English"));
    return text != WRONG_DICTIONARY ? text : key;
}

void setTables(const QHash<QString, Dictionary> &tables)
{
    allTables() = tables;
}

const QHash<QString, Dictionary> &tables()
{
    return allTables();
}

} // namespace Strings
