#include "Log.h"

#include <QLoggingCategory>

// Quiet unless asked for: QT_LOGGING_RULES="vintoral.debug=true".
Q_LOGGING_CATEGORY(lcVintoral, "vintoral", QtWarningMsg)

namespace {

Log::Sink &currentSink()
{
    static Log::Sink sink;
    return sink;
}

} // namespace

namespace Log {

void debug(const QString &line)
{
    if (const Sink &sink = currentSink())
        sink(line);
    else
        qCDebug(lcVintoral).noquote() << line;
}

Sink setSink(Sink sink)
{
    Sink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

} // namespace Log
