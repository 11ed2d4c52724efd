#pragma once

#include "Platform/Network/NetworkPath.h"

#include <QObject>
#include <functional>
#include <optional>

class QTimer;

// Lives on the monitor thread: turns reachability changes, interface polls and forced
// statuses into path updates delivered there.
class NetworkPathWatcher : public QObject
{
    Q_OBJECT
public:
    explicit NetworkPathWatcher(std::function<void(const NetworkPath &)> deliver);

    // Interfaces that are up, running, not loopback and carry an address.
    static NetworkPath::Status statusFromInterfaces();

public slots:
    void reachabilityChanged(int reachability);
    void startPolling();
    void setForced(std::optional<NetworkPath::Status> status);

private:
    void poll();
    void report(NetworkPath::Status status, bool always);
    void deliver(NetworkPath::Status status);

    std::function<void(const NetworkPath &)> m_deliver;
    std::optional<NetworkPath::Status> m_forced;
    std::optional<NetworkPath::Status> m_last;
    QTimer *m_pollTimer = nullptr;
    bool m_followsReachability = false;
};
