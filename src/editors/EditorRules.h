#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

// The rules both editors' saves share, free of widgets.
namespace EditorRules {

// What a save is refused for on account of its name, as the message key
// shown; empty when the name may be saved. In this order: a name that is blank
// once trimmed; for an item that has no row yet, a name in use ("name in use"
// asked only then, and a check that could not be made refuses with
// `failureKey`). An item that has a row keeps whatever name it is given.
QString nameRefusal(const QString &name, qint64 id, const std::function<std::optional<bool>()> &nameInUse,
                    const QString &failureKey);

} // namespace EditorRules
