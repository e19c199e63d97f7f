/*
 * Puts message texts together from translated patterns.
 */
#include "Messages.h"

#include "Strings.h"

#include <QDir>

namespace Messages {

QString withCause(const QString &message, const QString &cause)
{
    if (cause.isEmpty())
        return message;
    return message + QStringLiteral("\n\n") +
           Strings::translate(QStringLiteral("CAUSE_GIVEN_BY_THE_SYSTEM")).arg(cause);
}

QString languageFileUnreadable(const QString &file, const QString &cause)
{
    // The file name is filled in before the cause is appended, so a "%1" inside the cause is not
    // taken for a placeholder.
    return withCause(Strings::translate(QStringLiteral("SORRY_THE_LANGUAGE_FILE_COULD_NOT_BE_READ"))
                         .arg(QDir::toNativeSeparators(file)),
                     cause);
}

} // namespace Messages
