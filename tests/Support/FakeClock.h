#pragma once

#include "Platform/Clock/Clock.h"

#include <QList>
#include <QPointer>
#include <QTimeZone>

// A clock that moves only when a test says so. Delayed work runs, in due order, while
// advance() passes its due time; work scheduled meanwhile runs too if it falls due.
class FakeClock final : public Clock
{
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC));

    QDateTime now() const override;
    void runAfter(std::chrono::milliseconds delay, QObject *context,
                  std::function<void()> work) override;

    // Moves time forward (or back, with a negative step; nothing then falls due).
    void advance(std::chrono::milliseconds step);
    void setNow(const QDateTime &now);
    // Runs what is due now and drains queued main-thread events until nothing is left.
    void settle();
    qsizetype pendingCount() const;

private:
    struct Pending
    {
        QDateTime due;
        quint64 order;
        QPointer<QObject> context;
        bool hasContext;
        std::function<void()> work;
    };
    bool runNextDue();

    QDateTime m_now;
    quint64 m_nextOrder = 0;
    QList<Pending> m_pending;
};
