#pragma once

#include <QDateTime>
#include <QObject>
#include <chrono>
#include <functional>

// Wall-clock time and delayed work on the main thread. Code that waits or compares times
// takes a Clock, so tests can step time instead of sleeping.
class Clock
{
public:
    virtual ~Clock() = default;

    virtual QDateTime now() const = 0;
    // Runs work on the main thread once delay has passed, unless context has been destroyed
    // by then. A zero delay still runs later, never inside the call.
    virtual void runAfter(std::chrono::milliseconds delay, QObject *context,
                          std::function<void()> work) = 0;

    // The clock of the running app: real time and Qt timers.
    static Clock &system();
};
