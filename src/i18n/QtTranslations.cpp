/*
 * Keeps at most one Qt translator installed and swaps it when the interface language or the folder
 * changes. follow() turns the language name into a locale, loads the new file, removes the old
 * translator and only then installs the new one. A record kept between calls says what is in
 * force, so a repeated request ends early.
 */
#include "QtTranslations.h"

#include "platform/Log.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace {

// The translator in force, owned by the application object, and what it was loaded for.
struct InForce
{
    // Becomes null by itself when the application object deletes its child, so follow() does not
    // touch a translator that is gone.
    QPointer<QTranslator> translator;
    QString locale;
    QString folder;
};

InForce &inForce()
{
    static InForce current;
    return current;
}

} // namespace

namespace QtTranslations {

QString localeName(const QString &language)
{
    static const QHash<QString, QString> locales = {
        {QStringLiteral("Español"), QStringLiteral("es")},
        {QStringLiteral("Deutsch"), QStringLiteral("de")},
        {QStringLiteral("Français"), QStringLiteral("fr")},
        {QStringLiteral("Português"), QStringLiteral("pt_BR")},
    };
    return locales.value(language);
}

bool follow(const QString &language, const QString &folder)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return false;
    const QString locale = localeName(language);
    const QString from = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    InForce &current = inForce();
    // Every change sends each window a language-change event: none when nothing changes.
    if (current.translator && current.locale == locale && current.folder == from)
        return true;

    QPointer<QTranslator> next;
    if (!locale.isEmpty()) {
        auto *translator = new QTranslator(application);
        // Tries "qtbase_pt_BR.qm", then "qtbase_pt.qm", and so on.
        if (translator->load(QLocale(locale), QStringLiteral("qtbase"), QStringLiteral("_"), from)) {
            next = translator;
        } else {
            Log::debug(
                QStringLiteral("Qt's own texts stay English for %1: no translation of Qt in %2").arg(language, from));
            delete translator;
        }
    }
    if (current.translator) {
        QCoreApplication::removeTranslator(current.translator);
        delete current.translator;
    }
    // Locale and folder are kept only with a loaded translator. After a failed load the record is
    // empty, so the next call for that language tries the file again.
    current = InForce{next, next ? locale : QString(), next ? from : QString()};
    if (next)
        QCoreApplication::installTranslator(next);
    return next != nullptr;
}

} // namespace QtTranslations
