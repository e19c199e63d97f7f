#pragma once

#include <QString>

#include <functional>

// Diagnostic lines. By default they go to the "vintoral" logging category at
// debug level, which is off unless enabled (QT_LOGGING_RULES="vintoral.debug=true");
// tests install a sink to read them. Safe from any thread.
namespace Log {

using Sink = std::function<void(const QString &)>;

void debug(const QString &line);
// Replaces the sink; returns the previous one. An empty sink restores the default.
Sink setSink(Sink sink);

} // namespace Log
