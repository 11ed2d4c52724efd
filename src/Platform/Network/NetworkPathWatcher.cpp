/*
 * Turns reachability changes, a two-second interface poll and a forced status into path updates
 * for one callback. Results from the real network pass through report(), which drops them while a
 * status is forced and, for polls, when nothing changed; a forced status goes straight to
 * deliver(). deliver() records what was last sent, forced or not, so the next poll compares with
 * what the handler last saw.
 */
#include "Platform/Network/NetworkPathWatcher.h"

#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QTimer>

NetworkPathWatcher::NetworkPathWatcher(std::function<void(const NetworkPath &)> deliver)
    : m_deliver(std::move(deliver))
{
}

NetworkPath::Status NetworkPathWatcher::statusFromInterfaces()
{
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &interface : interfaces) {
        const auto flags = interface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning)
            || flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        // An interface that holds only a link-local address, such as 169.254.x.x or fe80::, does
        // not count as connected.
        for (const QNetworkAddressEntry &entry : interface.addressEntries()) {
            const QHostAddress address = entry.ip();
            if (!address.isLoopback() && !address.isLinkLocal() && !address.isNull())
                return NetworkPath::Status::satisfied;
        }
    }
    return NetworkPath::Status::unsatisfied;
}

void NetworkPathWatcher::reachabilityChanged(int reachability)
{
    // Lets setForced() know, once a forced status is lifted, that the current reachability can be
    // asked for again.
    m_followsReachability = true;
    switch (QNetworkInformation::Reachability(reachability)) {
    case QNetworkInformation::Reachability::Online:
    case QNetworkInformation::Reachability::Site:
        report(NetworkPath::Status::satisfied, true);
        break;
    case QNetworkInformation::Reachability::Disconnected:
    case QNetworkInformation::Reachability::Local:
        report(NetworkPath::Status::unsatisfied, true);
        break;
    case QNetworkInformation::Reachability::Unknown:
        // The backend has not decided yet: the interfaces tell us meanwhile.
        report(statusFromInterfaces(), true);
        break;
    }
}

void NetworkPathWatcher::startPolling()
{
    // The timer is made once and reused, so a further call restarts the interval without
    // connecting poll() twice.
    if (!m_pollTimer) {
        m_pollTimer = new QTimer(this);
        m_pollTimer->setInterval(2000);
        connect(m_pollTimer, &QTimer::timeout, this, &NetworkPathWatcher::poll);
    }
    m_pollTimer->start();
    // Reported at once and even if unchanged, so the handler need not wait for the first timeout.
    report(statusFromInterfaces(), true);
}

void NetworkPathWatcher::poll()
{
    report(statusFromInterfaces(), false);
}

void NetworkPathWatcher::setForced(std::optional<NetworkPath::Status> status)
{
    m_forced = status;
    if (m_forced) {
        deliver(*m_forced);
        return;
    }
    // Lifting the force sends the real status straight away. An active poll timer takes precedence
    // over reachability here.
    if (m_pollTimer && m_pollTimer->isActive())
        report(statusFromInterfaces(), true);
    else if (m_followsReachability && QNetworkInformation::instance())
        reachabilityChanged(int(QNetworkInformation::instance()->reachability()));
}

void NetworkPathWatcher::report(NetworkPath::Status status, bool always)
{
    // While a status is forced the real network stays silent.
    if (m_forced)
        return;
    if (!always && m_last == status)
        return;
    deliver(status);
}

void NetworkPathWatcher::deliver(NetworkPath::Status status)
{
    m_last = status;
    m_deliver(NetworkPath{status});
}
