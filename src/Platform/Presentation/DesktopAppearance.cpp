/*
 * Decides between dark and light: the environment variable first, then the portal's answer, kept
 * for the rest of the run. Each failure on the way to the portal gives no value, which is unequal
 * to 1 and so means light. The call blocks its thread until a reply or the timeout.
 */
#include "Platform/Presentation/DesktopAppearance.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QFileInfo>
#include <QVariant>

namespace {

bool sessionBusLikelyPresent()
{
    // Without an address libdbus may try to autolaunch a bus, which is slow; only the
    // standard per-user socket is worth a try then.
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // With XDG_RUNTIME_DIR set to /run/user/1000, the socket looked for is /run/user/1000/bus.
    return !runtimeDir.isEmpty() && QFileInfo::exists(QDir(runtimeDir).filePath(QStringLiteral("bus")));
}

// The portal wraps the value in one or two variants depending on its version.
QVariant unwrapped(QVariant value)
{
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = qvariant_cast<QDBusVariant>(value).variant();
    return value;
}

} // namespace

bool DesktopAppearance::prefersDark()
{
    // Case and surrounding spaces do not matter; a value other than these two falls through to the
    // desktop's choice.
    const QByteArray forced = qgetenv("QUIVENDA_APPEARANCE").trimmed().toLower();
    if (forced == "dark")
        return true;
    if (forced == "light")
        return false;
    // Asked the first time this line is reached. A failure is kept as well, so a portal that
    // appears later, or a changed theme, is noticed only in the next run.
    static const bool fromPortal = portalColorScheme() == 1u;
    return fromPortal;
}

std::optional<unsigned> DesktopAppearance::portalColorScheme(int timeoutMs)
{
    if (!sessionBusLikelyPresent())
        return std::nullopt;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return std::nullopt;
    QDBusMessage request = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"),
        QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("Read"));
    request << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme");
    const QDBusMessage reply = bus.call(request, QDBus::Block, timeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    bool ok = false;
    // A value that cannot be converted gives 0, which would pass for "no preference" without the
    // check of ok.
    const unsigned scheme = unwrapped(reply.arguments().constFirst()).toUInt(&ok);
    if (!ok)
        return std::nullopt;
    return scheme;
}
