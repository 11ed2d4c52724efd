#pragma once

#include <QObject>
#include <QStringList>

// Lets Qt Quick Tests drive the app's own ad stack through its settings: the shared
// manager's path monitor (forced on or off line) and the shared house-ad network's fill
// and latency; and the outside-link opener, replaced by one that records what it is handed.
// Registered as the singleton AdTestControls of "QuivendaTestSupport".
class AdTestControls : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int bannerLoads READ bannerLoads)
    Q_PROPERTY(QStringList openedAddresses READ openedAddresses)
public:
    AdTestControls();
    ~AdTestControls() override;

    Q_INVOKABLE void setOnline(bool online);
    Q_INVOKABLE void setFill(double fillRate, int latencyMs, int rewardSeconds = 5);
    // Outside links go to the desktop again, for tests of what the user sees when they fail.
    Q_INVOKABLE void openLinksOnTheDesktop();
    int bannerLoads() const;
    QStringList openedAddresses() const;
};
