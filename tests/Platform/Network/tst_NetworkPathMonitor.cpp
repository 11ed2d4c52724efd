/*
 * Runs the monitor with a forced status or a real network source and checks which updates come, in
 * what number and on which thread. The handler given to the monitor appends to an Updates object
 * on the monitor's thread, while the test thread polls its count until the expected number is
 * there. That object is the state both threads share, so its own mutex guards it. The tests set
 * the handler before they call start, so that the first report is recorded too. A separate table
 * test covers how a stored setting and an environment variable combine into a forced status.
 */
#include "Platform/Network/NetworkPathMonitor.h"
#include "Platform/Network/NetworkPathWatcher.h"
#include "Platform/Store/KeyValueStore.h"

#include <QtTest>

// Test data columns go through Qt's meta-type system, so the optional has to be known there before
// addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(std::optional<NetworkPath::Status>)

namespace {

// Collects updates from the monitor's thread.
struct Updates
{
    // Guards the three lists below. They grow together, so index i in each one describes the same
    // update.
    QMutex mutex;
    QList<NetworkPath::Status> statuses;
    QList<QThread *> threads;
    QStringList threadNames;

    // Runs on whichever thread calls the handler, so currentThread() here is the delivering
    // thread. The name is copied at once, together with the pointer.
    void record(const NetworkPath &path)
    {
        QMutexLocker lock(&mutex);
        statuses.append(path.status);
        threads.append(QThread::currentThread());
        threadNames.append(QThread::currentThread()->objectName());
    }
    qsizetype count()
    {
        QMutexLocker lock(&mutex);
        return statuses.size();
    }
    // Needs at least one recorded update, because constLast() must not be called on an empty list.
    // The tests wait for a count first.
    NetworkPath::Status last()
    {
        QMutexLocker lock(&mutex);
        return statuses.constLast();
    }
};

} // namespace

class TestNetworkPathMonitor : public QObject
{
    Q_OBJECT
private slots:
    void forcedStatusFromSettingsAndEnvironment_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("variable");
        QTest::addColumn<std::optional<NetworkPath::Status>>("expected");
        const auto online = std::optional(NetworkPath::Status::satisfied);
        const auto offline = std::optional(NetworkPath::Status::unsatisfied);
        QTest::newRow("nothing set") << "" << "" << std::optional<NetworkPath::Status>();
        QTest::newRow("stored offline") << "offline" << "" << offline;
        // Blanks around the word and its case must not matter: " Online " has to give satisfied,
        // just as "online" would.
        QTest::newRow("stored online, any case") << " Online " << "" << online;
        QTest::newRow("variable wins") << "offline" << "online" << online;
        QTest::newRow("unknown variable falls back to the store") << "offline" << "sometimes" << offline;
        QTest::newRow("unknown stored value") << "maybe" << "" << std::optional<NetworkPath::Status>();
    }

    void forcedStatusFromSettingsAndEnvironment()
    {
        QFETCH(QString, stored);
        QFETCH(QString, variable);
        QFETCH(std::optional<NetworkPath::Status>, expected);
        QTemporaryDir dir;
        KeyValueStore store(dir.filePath("s.db"));
        // An empty column means the key is left out of the store altogether, so that row tests an
        // absent setting. The variable below is treated the same way.
        if (!stored.isEmpty())
            store.setValue("Network/forcedStatus", stored);
        QProcessEnvironment environment;
        if (!variable.isEmpty())
            environment.insert("QUIVENDA_NETWORK", variable);
        QCOMPARE(NetworkPathMonitor::forcedStatus(store, environment), expected);
    }

    void updatesArriveOnTheMonitorThread()
    {
        // Declared before the monitor and so destroyed after it: the handler holds a reference to
        // this object for as long as the monitor may call it.
        Updates updates;
        NetworkPathMonitor monitor(NetworkPath::Status::unsatisfied);
        monitor.setPathUpdateHandler([&](const NetworkPath &path) { updates.record(path); });
        monitor.start("app.quivenda.test.network");
        // Delivery happens on another thread, so the count is polled until it matches or the wait
        // times out.
        QTRY_COMPARE(updates.count(), 1);
        QCOMPARE(updates.last(), NetworkPath::Status::unsatisfied);
        QCOMPARE(monitor.source(), NetworkPathMonitor::Source::forced);
        monitor.setForcedStatus(NetworkPath::Status::satisfied);
        QTRY_COMPARE(updates.count(), 2);
        QCOMPARE(updates.last(), NetworkPath::Status::satisfied);
        monitor.setForcedStatus(NetworkPath::Status::satisfied); // repeated: reported again
        QTRY_COMPARE(updates.count(), 3);
        // The lists are read directly from here on, so the lock is held for the whole loop.
        // count() and last() take the same non-recursive mutex and would deadlock if called below
        // this line.
        QMutexLocker lock(&updates.mutex);
        for (int i = 0; i < updates.threads.size(); ++i) {
            QVERIFY(updates.threads.at(i) != QThread::currentThread());
            QCOMPARE(updates.threads.at(i), monitor.queue());
            QCOMPARE(updates.threadNames.at(i), "app.quivenda.test.network");
        }
    }

    void liftingTheForceFollowsTheRealNetwork()
    {
        Updates updates;
        NetworkPathMonitor monitor(NetworkPath::Status::unsatisfied);
        monitor.setPathUpdateHandler([&](const NetworkPath &path) { updates.record(path); });
        monitor.start("app.quivenda.test.network");
        QTRY_COMPARE(updates.count(), 1);
        monitor.setForcedStatus(std::nullopt);
        // Checked without waiting: the source must have changed by the time setForcedStatus
        // returns, even though the update itself comes later.
        QVERIFY(monitor.source() != NetworkPathMonitor::Source::forced);
        // Whatever this machine's network is, the real source answers.
        QTRY_VERIFY_WITH_TIMEOUT(updates.count() >= 2, 10000);
    }

    void realSourcesReportAtStart_data()
    {
        // The backend travels as a plain int, which needs no meta-type declaration, and is cast
        // back in the test.
        QTest::addColumn<int>("backend");
        QTest::newRow("automatic") << int(NetworkPathMonitor::Backend::automatic);
        QTest::newRow("interface polling") << int(NetworkPathMonitor::Backend::interfacePolling);
    }

    void realSourcesReportAtStart()
    {
        QFETCH(int, backend);
        Updates updates;
        NetworkPathMonitor monitor(std::nullopt, NetworkPathMonitor::Backend(backend));
        monitor.setPathUpdateHandler([&](const NetworkPath &path) { updates.record(path); });
        monitor.start("app.quivenda.test.network");
        QTRY_VERIFY_WITH_TIMEOUT(updates.count() >= 1, 10000);
        if (NetworkPathMonitor::Backend(backend) == NetworkPathMonitor::Backend::interfacePolling) {
            QCOMPARE(monitor.source(), NetworkPathMonitor::Source::interfacePolling);
            QCOMPARE(updates.last(), NetworkPathWatcher::statusFromInterfaces());
            // Polls report changes only: an unchanged network stays quiet.
            QTest::qWait(2500);
            // Still the one report from the start after 2.5 s of polling.
            QCOMPARE(updates.count(), 1);
        }
        // Taken only after the last call to count(), which locks the same mutex.
        QMutexLocker lock(&updates.mutex);
        QCOMPARE(updates.threads.constFirst(), monitor.queue());
    }
};

QTEST_MAIN(TestNetworkPathMonitor)
#include "tst_NetworkPathMonitor.moc"
