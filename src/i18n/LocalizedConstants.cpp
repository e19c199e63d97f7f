/*
 * Returns interface texts, taking a translation when one is installed for the system language and
 * built-in English otherwise. A macro turns each name and English text into a function of Strings,
 * and all of these hand their key, default and language code to localized(), which makes the
 * choice. The license agreement takes the same path, with its long default fetched from
 * eulaEnglish(). No result is stored here, so a translator installed later takes effect at the
 * next call.
 */
#include "LocalizedConstants.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

// The platform's localized resources are Qt's installed translators (context
// "Strings", source text the constant's full name); they answer in the user's
// system language only, so another language code gets the English default.
QString localized(const char *fullName, const QString &englishDefault, const QString &languageCode)
{
    // An empty code means the system language. Otherwise the code must equal the full locale name
    // or the bare language code exactly: on a de_DE system both "de_DE" and "de" go on to the
    // translators, while "de_AT", "de-DE" and "fr" get English.
    if (!languageCode.isEmpty() && languageCode != QLocale::system().name() &&
        languageCode != QLocale::languageToCode(QLocale::system().language()))
        return englishDefault;
    // Qt returns the source text itself when no installed translator knows it, so the key also
    // serves as the sign that nothing was found.
    const QString text = QCoreApplication::translate("Strings", fullName);
    // Without this comparison a missing translation would show the key, "Strings.LIBRARY", instead
    // of "Library".
    return text == QLatin1String(fullName) ? englishDefault : text;
}

} // namespace

// The function and its lookup key come from the same NAME: LIBRARY defines Strings::LIBRARY and
// the key "Strings.LIBRARY". Renaming a constant therefore changes its key too, and translations
// filed under the old key are no longer found. ENGLISH must be a string literal, since
// QStringLiteral builds its data at compile time; adjacent literals, as in the longer texts below,
// are joined first.
#define VINTORAL_LOCALIZED_CONSTANT(NAME, ENGLISH)                                                                     \
    QString Strings::NAME(const QString &languageCode)                                                                 \
    {                                                                                                                  \
        return localized("Strings." #NAME, QStringLiteral(ENGLISH), languageCode);                                     \
    }

// Colons, dots and quotation marks are part of these texts and nothing here adds them, so a
// translation has to bring its own. A new entry also needs its declaration in Strings, because the
// macro only defines the function.
VINTORAL_LOCALIZED_CONSTANT(SEARCH_DOT_DOT_DOT, "Search...")
VINTORAL_LOCALIZED_CONSTANT(POINT_NAME, "Point Name:")
VINTORAL_LOCALIZED_CONSTANT(POINT_TYPE, "Point Type:")
VINTORAL_LOCALIZED_CONSTANT(POINT_DESCRIPTION, "Point Description:")
VINTORAL_LOCALIZED_CONSTANT(POINT_TCM, "Point TCM:")
VINTORAL_LOCALIZED_CONSTANT(POINT_AKA, "Point AKA:")
VINTORAL_LOCALIZED_CONSTANT(POINT_EMOTIONS, "Point Emotions:")
VINTORAL_LOCALIZED_CONSTANT(ADD_EDIT_POINT_INSTRUCTIONS,
                            "Click on the ear to indicate point location.  Then fill in the rest of the information "
                            "and click \"Save\".")
VINTORAL_LOCALIZED_CONSTANT(PROTOCOL_NAME, "Protocol Name:")
VINTORAL_LOCALIZED_CONSTANT(LIBRARY, "Library")
VINTORAL_LOCALIZED_CONSTANT(INCLUDED_POINTS, "Included Points")
VINTORAL_LOCALIZED_CONSTANT(DESCRIPTION, "Description")
VINTORAL_LOCALIZED_CONSTANT(CAUSES, "Causes")
VINTORAL_LOCALIZED_CONSTANT(TREATMENT, "Treatment")
VINTORAL_LOCALIZED_CONSTANT(COMPLICATIONS, "Complications")
VINTORAL_LOCALIZED_CONSTANT(ADD_ITEM_TO_PROTOCOL, "Add item to protocol")
VINTORAL_LOCALIZED_CONSTANT(DELETE_ITEM_FROM_PROTOCOL, "Remove item from protocol")
VINTORAL_LOCALIZED_CONSTANT(ENTER_OR_EDIT_YOUR_NOTES_BELOW__THEN_PRESS_SAVE,
                            "Enter or edit your notes below, then press \"Save\".")
VINTORAL_LOCALIZED_CONSTANT(LICENSE_AGREEMENT, "Vintoral 3D\u2122 License Agreement")

#undef VINTORAL_LOCALIZED_CONSTANT

QString Strings::EULA(const QString &languageCode)
{
    // Written out by hand because the default is a QString made at run time, which the macro's
    // QStringLiteral cannot take. The English text is fetched before the lookup, even when a
    // translation is then returned.
    return localized("Strings.EULA", eulaEnglish(), languageCode);
}
