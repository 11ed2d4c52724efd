/*
 * Reports network status changes to a handler, from a watcher object living on its own thread.
 * start creates the thread and the watcher, then feeds it from QNetworkInformation or, failing
 * that, from interface polling. After that the watcher is reached through queued calls, and its
 * reports come back through deliver. The mutex guards the handler alone; the forced status, source
 * and thread pointers are unguarded, so the other methods belong on one thread.
 */
#include "Platform/Network/NetworkPathMonitor.h"

#include "Platform/Network/NetworkPathWatcher.h"
#include "Platform/Store/KeyValueStore.h"

#include <QMutexLocker>
#include <QNetworkInformation>
#include <QProcessEnvironment>
#include <QThread>

namespace {

// Case and surrounding spaces do not matter: " Offline " gives unsatisfied. Unknown names give
// none, which forcedStatus treats as no force.
std::optional<NetworkPath::Status> statusFromName(const QString &name)
{
    const QString trimmed = name.trimmed().toLower();
    if (trimmed == QLatin1String("online"))
        return NetworkPath::Status::satisfied;
    if (trimmed == QLatin1String("offline"))
        return NetworkPath::Status::unsatisfied;
    return std::nullopt;
}

} // namespace

NetworkPathMonitor::NetworkPathMonitor(std::optional<NetworkPath::Status> forced, Backend backend,
                                       QObject *parent)
    : QObject(parent), m_forced(forced), m_backend(backend)
{
}

NetworkPathMonitor::~NetworkPathMonitor()
{
    // Null when start was never called. The blocking call needs the monitor thread's event loop,
    // so the watcher goes before quit, and destroying the monitor from that thread would deadlock.
    if (m_thread) {
        // The watcher's poll timer belongs to the monitor thread: end it there.
        QMetaObject::invokeMethod(m_watcher, [watcher = m_watcher] { delete watcher; },
                                  Qt::BlockingQueuedConnection);
        m_thread->quit();
        m_thread->wait();
        delete m_thread;
    }
}

std::optional<NetworkPath::Status> NetworkPathMonitor::forcedStatus(
    const KeyValueStore &store, const QProcessEnvironment &environment)
{
    // The environment wins over the store, but an unrecognised value there falls through to the
    // stored one.
    if (environment.contains(QStringLiteral("QUIVENDA_NETWORK")))
        if (auto status = statusFromName(environment.value(QStringLiteral("QUIVENDA_NETWORK"))))
            return status;
    if (auto stored = store.string(QStringLiteral("Network/forcedStatus")))
        return statusFromName(*stored);
    return std::nullopt;
}

std::unique_ptr<NetworkPathMonitor> NetworkPathMonitor::fromSettings()
{
    return std::make_unique<NetworkPathMonitor>(
        forcedStatus(KeyValueStore::standard(), QProcessEnvironment::systemEnvironment()));
}

void NetworkPathMonitor::setPathUpdateHandler(std::function<void(const NetworkPath &)> handler)
{
    // A report that arrives while no handler is set is dropped, so set it before start to receive
    // the first one.
    QMutexLocker lock(&m_mutex);
    m_handler = std::move(handler);
}

void NetworkPathMonitor::deliver(const NetworkPath &path)
{
    // The handler is copied under the lock and called outside it, so it may itself replace the
    // handler without deadlocking. A call already under way can still reach the old handler after
    // a replacement.
    std::function<void(const NetworkPath &)> handler;
    {
        QMutexLocker lock(&m_mutex);
        handler = m_handler;
    }
    if (handler)
        handler(path);
}

void NetworkPathMonitor::start(const QString &queueLabel)
{
    // A second start does nothing, and its label is ignored.
    if (m_thread)
        return;
    m_thread = new QThread;
    m_thread->setObjectName(queueLabel);
    m_watcher = new NetworkPathWatcher([this](const NetworkPath &path) { deliver(path); });
    m_watcher->moveToThread(m_thread);
    m_thread->start();

    // Posted before any status source is connected, so the watcher knows the force before its
    // first reading. The copy keeps the monitor thread from touching m_forced.
    const auto forced = m_forced;
    QMetaObject::invokeMethod(m_watcher, [watcher = m_watcher, forced] { watcher->setForced(forced); },
                              Qt::QueuedConnection);
    // The real source is followed even while a status is forced, so lifting the force
    // (setForcedStatus(none)) goes back to it at once.
    // QNetworkInformation is a process-wide object made on this (main) thread; its
    // signals reach the watcher queued, on the monitor thread.
    if (m_backend == Backend::automatic && QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        m_source = Source::reachability;
        QNetworkInformation *information = QNetworkInformation::instance();
        // Connecting before the initial value is read means a change in between is not missed.
        // With the watcher as context, the connection ends when it is deleted.
        connect(information, &QNetworkInformation::reachabilityChanged, m_watcher,
                [watcher = m_watcher](QNetworkInformation::Reachability reachability) {
                    watcher->reachabilityChanged(int(reachability));
                },
                Qt::QueuedConnection);
        const int initial = int(information->reachability());
        QMetaObject::invokeMethod(m_watcher, [watcher = m_watcher, initial] {
            watcher->reachabilityChanged(initial);
        }, Qt::QueuedConnection);
        return;
    }
    // Reached when the backend is not automatic or none offering reachability could be loaded.
    m_source = Source::interfacePolling;
    QMetaObject::invokeMethod(m_watcher, &NetworkPathWatcher::startPolling, Qt::QueuedConnection);
}

void NetworkPathMonitor::setForcedStatus(std::optional<NetworkPath::Status> status)
{
    // Before start the value is just stored, and start passes it on.
    m_forced = status;
    if (!m_watcher)
        return;
    QMetaObject::invokeMethod(m_watcher, [watcher = m_watcher, status] { watcher->setForced(status); },
                              Qt::QueuedConnection);
}

NetworkPathMonitor::Source NetworkPathMonitor::source() const
{
    // A force hides the real source here, although that source keeps running underneath.
    return m_forced ? Source::forced : m_source;
}

QThread *NetworkPathMonitor::queue() const
{
    // Null until start has been called; the thread stays owned by the monitor.
    return m_thread;
}
