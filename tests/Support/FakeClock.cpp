/*
 * Delayed callbacks wait in one list with their due times; advancing steps the clock from one due
 * time to the next and runs what it meets, then settling drains callbacks and Qt events in turn.
 */
#include "Support/FakeClock.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>

FakeClock::FakeClock(QDateTime start) : m_now(std::move(start)) {}

QDateTime FakeClock::now() const
{
    return m_now;
}

void FakeClock::runAfter(std::chrono::milliseconds delay, QObject *context,
                         std::function<void()> work)
{
    // The order number breaks ties between equal due times, first scheduled first. The flag is
    // kept because a QPointer to a destroyed object reads null, just like a context that was not
    // given.
    m_pending.append({m_now.addMSecs(delay.count()), m_nextOrder++, context, context != nullptr,
                      std::move(work)});
}

bool FakeClock::runNextDue()
{
    auto next = std::min_element(m_pending.begin(), m_pending.end(),
                                 [](const Pending &a, const Pending &b) {
                                     return a.due != b.due ? a.due < b.due : a.order < b.order;
                                 });
    if (next == m_pending.end() || next->due > m_now)
        return false;
    // Taken out of the list before it runs: the work may schedule more, which would invalidate the
    // iterator.
    Pending taken = std::move(*next);
    m_pending.erase(next);
    if (!taken.hasContext || taken.context)
        taken.work();
    return true;
}

void FakeClock::advance(std::chrono::milliseconds step)
{
    const QDateTime target = m_now.addMSecs(step.count());
    for (;;) {
        QCoreApplication::processEvents();
        auto next = std::min_element(m_pending.begin(), m_pending.end(),
                                     [](const Pending &a, const Pending &b) {
                                         return a.due != b.due ? a.due < b.due : a.order < b.order;
                                     });
        if (next == m_pending.end() || next->due > target)
            break;
        // Work sees its own due time: with entries at +100 and +250 ms, advance(300) runs them at
        // those times and ends at +300.
        if (next->due > m_now)
            m_now = next->due;
        runNextDue();
    }
    m_now = target;
    settle();
}

void FakeClock::setNow(const QDateTime &now)
{
    m_now = now;
}

void FakeClock::settle()
{
    // Queued main-thread work can schedule more (a load result starts a preload...), so
    // drain both a few times over rather than once.
    for (int round = 0; round < 10; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        while (runNextDue()) {
        }
    }
}

qsizetype FakeClock::pendingCount() const
{
    return m_pending.size();
}
