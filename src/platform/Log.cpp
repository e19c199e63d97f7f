#include "Log.h"

#include <QLoggingCategory>

#include <mutex>

// Quiet unless asked for: QT_LOGGING_RULES="vintoral.debug=true".
Q_LOGGING_CATEGORY(lcVintoral, "vintoral", QtWarningMsg)

namespace {

Log::Sink &currentSink()
{
    static Log::Sink sink;
    return sink;
}

// Picture work on the worker thread logs too; a sink is called by one thread
// at a time (recursively, should a sink itself log).
std::recursive_mutex &sinkMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

} // namespace

namespace Log {

void debug(const QString &line)
{
    std::lock_guard<std::recursive_mutex> lock(sinkMutex());
    if (const Sink &sink = currentSink())
        sink(line);
    else
        qCDebug(lcVintoral).noquote() << line;
}

Sink setSink(Sink sink)
{
    std::lock_guard<std::recursive_mutex> lock(sinkMutex());
    Sink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

} // namespace Log
