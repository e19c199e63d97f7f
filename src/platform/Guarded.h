#pragma once

#include "platform/Log.h"

#include <exception>

// Runs the body of an event handler, a slot or a step queued on the event
// loop: whatever it meets is logged with `what`, and nothing leaves it, so no
// exception ever reaches Qt's event loop.
template <typename Body> void guarded(const char *what, Body &&body)
{
    try {
        body();
    } catch (const std::exception &e) {
        Log::debug(QStringLiteral("%1 failed: %2").arg(QLatin1String(what), QString::fromUtf8(e.what())));
    } catch (...) {
        Log::debug(QStringLiteral("%1 failed").arg(QLatin1String(what)));
    }
}
