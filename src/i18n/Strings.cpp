/*
 * Keeps the language tables and the source of the current language for the whole run and answers
 * text lookups from them. translate() asks getLocalizedValue() for the current language, then for
 * English, then turns to the built-in start-up texts and at last to the key. Until setTables() has
 * run there is no table at all, so each lookup ends at those last two steps.
 */
#include "Strings.h"

namespace {

// Built at the first call, so the table exists however early a lookup comes. The reference lets
// setTables() replace the content in place.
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
    // An empty function is accepted too: currentLanguage() then answers "English" again.
    languageSource() = std::move(source);
}

QString currentLanguage()
{
    // The source is asked at each lookup and its answer is not kept, so a change of language shows
    // in the next text fetched.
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
    // constFind() adds no entry for an unknown language and tells a missing key from one whose
    // text is empty, which value() alone would not.
    const auto table = allTables().constFind(language);
    if (table == allTables().constEnd())
        return WRONG_DICTIONARY;
    const auto entry = table->constFind(key);
    return entry == table->constEnd() ? WRONG_DICTIONARY : entry.value();
}

QString langText(const char *key)
{
    // Each byte becomes one character, so a key with a letter outside Latin-1 would match nothing
    // in the tables.
    return translate(QString::fromLatin1(key));
}

const Dictionary &startUpEnglish()
{
    // The markers %1 and %2 stay in these texts; the caller fills them with arg(), as
    // Messages::withCause() does for the cause.
    static const Dictionary texts = {
        {QStringLiteral("VERSION"), QStringLiteral("Version")},
        {QStringLiteral("SORRY__THERE_WAS_AN_ERROR_CONNECTING_TO_THE_IMAGES_DATABASE"),
         QStringLiteral("Sorry, there was an error connecting to the images database.")},
        {QStringLiteral("SORRY__THERE_WAS_AN_ERROR_CONNECTING_TO_THE_TEXT_DATABASE"),
         QStringLiteral("Sorry, there was an error connecting to the text database.")},
        {QStringLiteral("SORRY__THERE_APPEARS_TO_BE_A_PROBLEM_WITH_YOUR_NOTES_DATABASE__PLEASE_CONTACT_"),
         QStringLiteral("Sorry, there appears to be a problem with your notes database. Please contact support.")},
        {QStringLiteral("SORRY__IT_APPEARS_THAT_THERE_IS_A_PROBLEM_CREATING_YOUR_NOTES_DATABASE_PLEASE_"),
         QStringLiteral(
             "Sorry, it appears that there is a problem creating your notes database. Please contact support.")},
        {QStringLiteral("SORRY_THERE_APPEARS_TO_BE_A_PROBLEM_WITH_YOUR_OWN_POINTS_AND_PROTOCOLS"),
         QStringLiteral("Sorry, there appears to be a problem with the file of your own points and protocols. Please "
                        "contact support.")},
        {QStringLiteral("FILE_AND_FOLDER_NOTHING_WAS_DELETED"),
         QStringLiteral("File: %1\nFolder: %2\n\nNothing was deleted. Vintoral 3D will close now.")},
        {QStringLiteral("SORRY__THERE_WAS_AN_ERROR_OPENING_YOUR_PREFERENCES_FILE"),
         QStringLiteral("Sorry, there was an error opening your preferences file.")},
        {QStringLiteral("SORRY_THE_PROGRAM_COULD_NOT_FINISH_STARTING"),
         QStringLiteral("Sorry, Vintoral 3D could not finish starting and will close now.")},
        {QStringLiteral("SORRY_MISSING_APPLICATION_COMPONENTS"),
         QStringLiteral("Sorry, some components of the application are missing. Please reinstall Vintoral 3D.")},
        {QStringLiteral("CAUSE_GIVEN_BY_THE_SYSTEM"), QStringLiteral("Cause given by the system: %1")},
        {QStringLiteral("SORRY_THE_LANGUAGE_FILE_COULD_NOT_BE_READ"),
         QStringLiteral("Sorry, the language file of Vintoral 3D could not be read:\n%1\n\nReinstalling Vintoral 3D "
                        "restores it. Until then, the program shows the internal names of its texts instead of the "
                        "texts.")},
        {QStringLiteral("SORRY_SOME_ITEMS_COULD_NOT_BE_READ"),
         QStringLiteral("Sorry, some items could not be read and are missing from the list.\n\nFiles that could not "
                        "be read in full:\n%1\n\nEverything that could be read is shown. Nothing was changed or "
                        "deleted.")},
        {QStringLiteral("FILE_IN_FOLDER"), QStringLiteral("%1 in the folder %2")},
        {QStringLiteral("PROGRAM_FILE_RESTORED_BY_REINSTALLING"),
         QStringLiteral("%1 (reinstalling Vintoral 3D restores it)")},
    };
    return texts;
}

QString translate(const QString &key)
{
    // With "Deutsch" current and no tables loaded, "VERSION" misses twice and gives the built-in
    // "Version", while "ITEMS" has no built-in text and comes back as "ITEMS".
    QString text = getLocalizedValue(key, currentLanguage());
    if (text != WRONG_DICTIONARY)
        return text;
    text = getLocalizedValue(key, QStringLiteral("English"));
    if (text != WRONG_DICTIONARY)
        return text;
    return startUpEnglish().value(key, key);
}

void setTables(const QHash<QString, Dictionary> &tables)
{
    // The whole set is exchanged, not merged: a language absent from the new set loses its table.
    // References from tables() show the new content.
    allTables() = tables;
}

const QHash<QString, Dictionary> &tables()
{
    return allTables();
}

} // namespace Strings
