#pragma once

#include <QObject>

// Lets Qt Quick Tests drive the app's own ad stack through its settings: the shared
// manager's path monitor (forced on or off line) and the shared house-ad network's fill
// and latency. Registered as the singleton AdTestControls of "QuivendaTestSupport".
class AdTestControls : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int bannerLoads READ bannerLoads)
public:
    using QObject::QObject;

    Q_INVOKABLE void setOnline(bool online);
    Q_INVOKABLE void setFill(double fillRate, int latencyMs, int rewardSeconds = 5);
    int bannerLoads() const;
};
