#pragma once

#include "platform/Log.h"

#include <exception>

// Runs a step of an event handler so that nothing throws out of the event
// loop: an exception is logged and the handler returns.
template <typename Step> void safely(const char *what, Step &&step)
{
    try {
        step();
    } catch (const std::exception &e) {
        Log::debug(QStringLiteral("%1 failed: %2").arg(QLatin1String(what), QString::fromUtf8(e.what())));
    } catch (...) {
        Log::debug(QStringLiteral("%1 failed").arg(QLatin1String(what)));
    }
}
