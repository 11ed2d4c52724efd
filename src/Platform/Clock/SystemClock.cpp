/*
 * Reads UTC time and turns delays into single-shot Qt timers; one instance, built on first use,
 * serves the whole app.
 */
#include "Platform/Clock/SystemClock.h"

#include <QTimer>

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTimeUtc();
}

void SystemClock::runAfter(std::chrono::milliseconds delay, QObject *context,
                           std::function<void()> work)
{
    QTimer::singleShot(delay, context, std::move(work));
}

Clock &Clock::system()
{
    static SystemClock clock;
    return clock;
}
