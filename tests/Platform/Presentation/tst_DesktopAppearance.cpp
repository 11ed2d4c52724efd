/*
 * Checks how the light or dark preference is read over D-Bus, using a private dbus-daemon instead
 * of the user's session bus. initTestCase starts the daemon, points the environment at it and
 * registers a fake portal; the tests then change the portal's fields and query DesktopAppearance.
 * Order matters: prefersDark keeps its first portal answer for the whole run, and the last test
 * withdraws the service for good.
 */
#include "Platform/Presentation/DesktopAppearance.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <QtTest>
#include <atomic>

// A stand-in for the desktop's settings portal, served from its own thread so the
// blocking call under test can be answered.
class FakePortal : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    // Atomic because the test thread writes these while the portal's thread reads them.
    std::atomic<unsigned> scheme{0};
    std::atomic<bool> doublyWrapped{true};
    std::atomic<int> delayMs{0};

public slots:
    QDBusVariant Read(const QString &nameSpace, const QString &key)
    {
        if (delayMs > 0)
            QThread::msleep(delayMs);
        // A request for another setting gets text back, so it cannot receive the scheme number
        // that the test has set.
        if (nameSpace != QLatin1String("org.freedesktop.appearance")
            || key != QLatin1String("color-scheme"))
            return QDBusVariant(QStringLiteral("unexpected setting"));
        const QVariant value = QVariant::fromValue(uint(scheme));
        return doublyWrapped ? QDBusVariant(QVariant::fromValue(QDBusVariant(value)))
                             : QDBusVariant(value);
    }
};

class TestDesktopAppearance : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // --nofork keeps the daemon as this process's child, so kill() can end it. --print-address
        // makes it write its address to standard output, which is read below.
        m_bus.start(QStringLiteral("dbus-daemon"),
                    {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        // A skip in initTestCase skips every test of the class.
        if (!m_bus.waitForStarted(5000))
            QSKIP("dbus-daemon is not available");
        QVERIFY(m_bus.waitForReadyRead(5000));
        const QByteArray address = m_bus.readLine().trimmed();
        QVERIFY(!address.isEmpty());
        // Set before a session bus connection is opened, since an existing connection would stay
        // on its old bus.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        qunsetenv("QUIVENDA_APPEARANCE");

        m_portalThread.start();
        m_portal.moveToThread(&m_portalThread);
        // The name "portal" lets later functions reach this same connection.
        QDBusConnection portalBus = QDBusConnection::connectToBus(QString::fromUtf8(address),
                                                                  QStringLiteral("portal"));
        QVERIFY(portalBus.isConnected());
        QVERIFY(portalBus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &m_portal,
                                         QDBusConnection::ExportAllSlots));
        QVERIFY(portalBus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
    }

    void cleanupTestCase()
    {
        // The thread must have finished before the members are destroyed, because destroying a
        // running QThread aborts the program.
        QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
        m_portalThread.quit();
        m_portalThread.wait();
        m_bus.kill();
        m_bus.waitForFinished();
    }

    void readsThePortal_data()
    {
        QTest::addColumn<unsigned>("scheme");
        QTest::addColumn<bool>("doublyWrapped");
        QTest::newRow("prefer dark, older portal") << 1u << true;
        QTest::newRow("prefer dark, newer portal") << 1u << false;
        QTest::newRow("prefer light") << 2u << true;
        QTest::newRow("no preference") << 0u << false;
    }

    void readsThePortal()
    {
        QFETCH(unsigned, scheme);
        QFETCH(bool, doublyWrapped);
        m_portal.scheme = scheme;
        m_portal.doublyWrapped = doublyWrapped;
        QCOMPARE(DesktopAppearance::portalColorScheme(5000), std::optional<unsigned>(scheme));
    }

    void hungPortalCostsOnlyTheTimeout()
    {
        // The portal sleeps for 600 ms and the caller gives up after 100, so a result within 500
        // ms shows that the timeout ended the call.
        m_portal.delayMs = 600;
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(DesktopAppearance::portalColorScheme(100), std::nullopt);
        QVERIFY2(timer.elapsed() < 500, qPrintable(QString::number(timer.elapsed())));
        m_portal.delayMs = 0;
        // Let the late answer arrive before the next case.
        QTest::qWait(700);
    }

    void overrideWinsAndPortalIsAskedOnce()
    {
        qputenv("QUIVENDA_APPEARANCE", "light");
        m_portal.scheme = 1;
        // The portal says dark, so a light result can only come from the variable.
        QVERIFY(!DesktopAppearance::prefersDark());
        qunsetenv("QUIVENDA_APPEARANCE");
        // The first call without an override: it fetches 1, dark, and keeps it. An earlier
        // prefersDark() call without the variable would fix another answer and break this test.
        QVERIFY(DesktopAppearance::prefersDark());
        // The answer is kept for the run: a later change of the portal is not asked for.
        m_portal.scheme = 2;
        QVERIFY(DesktopAppearance::prefersDark());
        qputenv("QUIVENDA_APPEARANCE", "light");
        QVERIFY(!DesktopAppearance::prefersDark());
        qunsetenv("QUIVENDA_APPEARANCE");
    }

    void missingPortalGivesNone()
    {
        // Looks up the existing connection by name; it opens no new one.
        QDBusConnection portalBus(QStringLiteral("portal"));
        QVERIFY(portalBus.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop")));
        QCOMPARE(DesktopAppearance::portalColorScheme(), std::nullopt);
    }

private:
    QProcess m_bus;
    QThread m_portalThread;
    FakePortal m_portal;
};

QTEST_GUILESS_MAIN(TestDesktopAppearance)
#include "tst_DesktopAppearance.moc"
