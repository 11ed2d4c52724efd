/*
 * Implements Clock for real use; being final, it leaves stepped test clocks to derive from Clock
 * itself.
 */
#pragma once

#include "Platform/Clock/Clock.h"

// Real time and QTimer-driven delays.
class SystemClock final : public Clock
{
public:
    QDateTime now() const override;
    void runAfter(std::chrono::milliseconds delay, QObject *context,
                  std::function<void()> work) override;
};
