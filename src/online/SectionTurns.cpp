/*
 * Queues `next_` through zero-delay timers and, after a failed tryEnter, through a 100 ms
 * single-shot retry, so waiting for the section never blocks the GUI thread.
 */
#include "SectionTurns.h"

#include "platform/CriticalSection.h"

SectionTurns::SectionTurns(Source source, std::function<void()> next)
    : source_(std::move(source)), next_(std::move(next))
{
    retry_.setSingleShot(true);
    retry_.setInterval(100);
    connect(&retry_, &QTimer::timeout, this, [this] { next_(); });
}

SectionTurns::~SectionTurns() = default;

CriticalSection &SectionTurns::section()
{
    if (source_) {
        if (CriticalSection *shared = source_())
            return *shared;
    }
    if (!own_)
        own_ = std::make_unique<CriticalSection>();
    return *own_;
}

void SectionTurns::wake(bool busy)
{
    // A pending retry will run `next_` anyway, so a second call is not queued beside it.
    if (!busy && !retry_.isActive())
        QTimer::singleShot(0, this, [this] { next_(); });
}

bool SectionTurns::tryEnter()
{
    if (section().tryEnter())
        return true;
    retry_.start();
    return false;
}

void SectionTurns::leave()
{
    section().leave();
}
