#pragma once

// A critical section for work that runs as state machines on the GUI thread:
// it marks a resource as busy; a second user finds it taken and waits (by
// polling) instead of blocking the event loop.
class CriticalSection
{
public:
    // Takes the section when it is free; false when it is held.
    bool tryEnter()
    {
        if (held_)
            return false;
        held_ = true;
        return true;
    }
    bool enter() { return tryEnter(); }
    void leave() { held_ = false; }
    bool isHeld() const { return held_; }

private:
    bool held_ = false;
};
