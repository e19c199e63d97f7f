#include "Log.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcVintoral, "vintoral", QtInfoMsg)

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
        qCInfo(lcVintoral).noquote() << line;
}

Sink setSink(Sink sink)
{
    Sink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

} // namespace Log
