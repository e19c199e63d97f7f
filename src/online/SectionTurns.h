#pragma once

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

class CriticalSection;

// Turns at a critical section for work queued on the GUI thread, as the
// connectivity probe and the update check take them: the section is the
// application's when `source` gives one, else one of its own. Whoever wants
// a turn calls `wake`; the owner's `next` then runs from the event loop, and
// when it finds the section held by another user, `tryEnter` tries again
// every 100 ms until the section is free.
class SectionTurns : public QObject
{
public:
    using Source = std::function<CriticalSection *()>;

    SectionTurns(Source source, std::function<void()> next);
    ~SectionTurns() override;

    // Runs `next` from the event loop, unless `busy` or a retry is pending.
    void wake(bool busy);
    // Takes the section; when it is held, schedules a retry and returns false.
    bool tryEnter();
    void leave();

private:
    CriticalSection &section();

    Source source_;
    std::function<void()> next_;
    std::unique_ptr<CriticalSection> own_;
    QTimer retry_;
};
