/*
 * Decides whether an editor may save under a given name, returning a message key instead of
 * showing anything.
 */
#include "editors/EditorRules.h"

namespace EditorRules {

QString nameRefusal(const QString &name, qint64 id, const std::function<std::optional<bool>()> &nameInUse,
                    const QString &failureKey)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("YOU_CANNOT_SAVE_WITHOUT_PROVIDING_A_NAME");
    // With id 0 the lookup runs; with id 7 it is skipped, so an existing item can keep its own
    // name.
    if (id < 1) {
        const std::optional<bool> used = nameInUse();
        if (!used)
            return failureKey;
        if (*used)
            return QStringLiteral("SORRY_THIS_NAME_IS_ALREADY_IN_USE_PLEASE_CHOOSE_SOMETHING_DIFFERENT");
    }
    return QString();
}

} // namespace EditorRules
