#pragma once

#include "Platform/Network/NetworkPath.h"

#include <QMutex>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QThread;
class QProcessEnvironment;
class KeyValueStore;
class NetworkPathWatcher;

// Follows network reachability and hands each path update to a handler on the monitor's
// own thread (its queue). Reachability comes from QNetworkInformation where a backend
// loads, else from polling the network interfaces. A forced status (setting
// Network/forcedStatus or environment variable QUIVENDA_NETWORK, "online" or "offline";
// the variable wins) replaces both, for tests and for users on metered links.
class NetworkPathMonitor : public QObject
{
    Q_OBJECT
public:
    enum class Source { forced, reachability, interfacePolling };
    // Where the real status comes from: QNetworkInformation when a backend loads (else
    // polling), or always polling the interfaces.
    enum class Backend { automatic, interfacePolling };

    explicit NetworkPathMonitor(std::optional<NetworkPath::Status> forced = std::nullopt,
                                Backend backend = Backend::automatic, QObject *parent = nullptr);
    ~NetworkPathMonitor() override;

    // A monitor with the forced status the settings and the environment ask for.
    static std::unique_ptr<NetworkPathMonitor> fromSettings();
    static std::optional<NetworkPath::Status> forcedStatus(const KeyValueStore &store,
                                                           const QProcessEnvironment &environment);

    // Set before start(); called on the monitor thread for every update, the first one
    // right after start.
    void setPathUpdateHandler(std::function<void(const NetworkPath &)> handler);
    // Starts the monitor thread, named after the queue label. Call on the main thread, once.
    void start(const QString &queueLabel);
    // Changes the forced status while running (none: follow the real network again).
    void setForcedStatus(std::optional<NetworkPath::Status> status);

    Source source() const;
    QThread *queue() const;

private:
    void deliver(const NetworkPath &path);

    std::optional<NetworkPath::Status> m_forced;
    std::function<void(const NetworkPath &)> m_handler;
    QThread *m_thread = nullptr;
    NetworkPathWatcher *m_watcher = nullptr;
    Backend m_backend;
    Source m_source = Source::interfacePolling;
    mutable QMutex m_mutex;
};
