#include "Platform/Store/KeyValueStore.h"
#include "Services/TenorGifService.h"

#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <algorithm>
#include <cstring>
#include <future>
#include <new>

namespace {

const QString kConfiguredBase = QStringLiteral("https://gifs.example.test");

// A service of its own per test, over a given media base address.
class GifService : public TenorGifService
{
public:
    explicit GifService(const QString &base = kConfiguredBase) : TenorGifService(base) {}
};

// What an observer saw: each notification with the state at that moment and its thread.
struct Seen
{
    QString change;
    bool isSearching;
    QStringList ids;
    QThread *thread;
};

QCoro::Task<> searchThenRelease(TenorGifService *service, QString query, QSemaphore *done)
{
    QCoro::Task<> search = service->searchGifs(std::move(query));
    co_await search;
    done->release();
}

// Starts a search from a thread of its own and waits, without running the main thread's
// event loop, until the search has returned there.
bool searchFromWorkerWithMainThreadBlocked(TenorGifService &service)
{
    QThread worker;
    worker.start();
    QSemaphore done;
    QObject context;
    context.moveToThread(&worker);
    QMetaObject::invokeMethod(&context, [&] { searchThenRelease(&service, QStringLiteral("cats"), &done); });
    const bool returned = done.tryAcquire(1, 5000);
    worker.quit();
    worker.wait();
    return returned;
}

void runSearch(TenorGifService &service, const QString &query)
{
    QCoro::waitFor(service.searchGifs(query));
}

} // namespace

class TestTenorGifService : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_settings;
    // Filled by the connections made in init().
    QList<Seen> m_seen;

    void record(TenorGifService &service)
    {
        m_seen.clear();
        const auto note = [this, &service](const char *change) {
            QStringList ids;
            for (const OnlineGifItem &gif : service.trendingGifs())
                ids.append(gif.id);
            m_seen.append({QString::fromLatin1(change), service.isSearching(), ids, QThread::currentThread()});
        };
        connect(&service, &TenorGifService::isSearchingChanged, this, [note] { note("isSearching"); });
        connect(&service, &TenorGifService::trendingGifsChanged, this, [note] { note("trendingGifs"); });
    }

    void compareOneSearch(qsizetype from)
    {
        const QStringList ids{QStringLiteral("gif_1"), QStringLiteral("gif_2"), QStringLiteral("gif_3")};
        QVERIFY(m_seen.size() >= from + 3);
        QCOMPARE(m_seen.at(from).change, QStringLiteral("isSearching"));
        QVERIFY(m_seen.at(from).isSearching);
        QCOMPARE(m_seen.at(from + 1).change, QStringLiteral("trendingGifs"));
        QVERIFY(m_seen.at(from + 1).isSearching);
        QCOMPARE(m_seen.at(from + 1).ids, ids);
        QCOMPARE(m_seen.at(from + 2).change, QStringLiteral("isSearching"));
        QVERIFY(!m_seen.at(from + 2).isSearching);
        for (qsizetype i = from; i < from + 3; ++i)
            QCOMPARE(m_seen.at(i).thread, QCoreApplication::instance()->thread());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_settings.isValid());
        KeyValueStore::setStandardLocation(m_settings.path());
        KeyValueStore::standard().setValue(TenorGifService::mediaBaseAddressKey, kConfiguredBase);
    }

    // First: the shared instance must not have been made before this test.
    void sharedInstanceIsMadeOnceFromAnyThreadAndLivesOnTheMainThread()
    {
        std::vector<std::future<TenorGifService *>> askers;
        for (int i = 0; i < 8; ++i)
            askers.push_back(std::async(std::launch::async, [] { return &TenorGifService::shared(); }));
        TenorGifService *first = askers.front().get();
        for (size_t i = 1; i < askers.size(); ++i)
            QCOMPARE(askers[i].get(), first);
        QCOMPARE(&TenorGifService::shared(), first);
        QCOMPARE(first->thread(), QCoreApplication::instance()->thread());

        QVERIFY(first->trendingGifs().isEmpty());
        QVERIFY(!first->isSearching());

        // Its items use the setting read when it was made.
        runSearch(*first, QString());
        QTRY_COMPARE(first->trendingGifs().size(), 3);
        QCOMPARE(first->trendingGifs().first().previewUrl, kConfiguredBase + QStringLiteral("/images/sample1.gif"));
    }

    void everySearchGivesTheSampleList_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("fetchTrending");
        QTest::newRow("empty text") << QString() << false;
        QTest::newRow("any text") << QStringLiteral("dancing cat") << false;
        QTest::newRow("trending") << QString() << true;
    }

    void everySearchGivesTheSampleList()
    {
        QFETCH(QString, query);
        QFETCH(bool, fetchTrending);
        GifService service;
        QVERIFY(service.trendingGifs().isEmpty());
        QVERIFY(!service.isSearching());
        if (fetchTrending)
            QCoro::waitFor(service.fetchTrending());
        else
            runSearch(service, query);
        QTRY_VERIFY(!service.trendingGifs().isEmpty() && !service.isSearching());

        QList<OnlineGifItem> expected;
        for (int n = 1; n <= 3; ++n) {
            const QString address = kConfiguredBase + QStringLiteral("/images/sample%1.gif").arg(n);
            expected.append(OnlineGifItem(QStringLiteral("gif_%1").arg(n), address, address, 200, 200));
        }
        QCOMPARE(service.trendingGifs(), expected);
        QCOMPARE(service.trendingGifValues().at(2).toMap().value(QStringLiteral("fullUrl")).toString(),
                 expected.at(2).fullUrl);
    }

    void observerSeesSearchingThenListThenDoneOnTheMainThread()
    {
        GifService service;
        record(service);
        // The search returns while the main thread is blocked, so it can't have waited for
        // the main thread to apply its changes, and none of them has been applied yet.
        QVERIFY2(searchFromWorkerWithMainThreadBlocked(service), "the search waited for the main thread");
        QVERIFY(m_seen.isEmpty());
        QVERIFY(service.trendingGifs().isEmpty());
        QTRY_COMPARE(m_seen.size(), 3);
        compareOneSearch(0);
    }

    void secondSearchReplacesTheListAndNotifiesAgain()
    {
        GifService service;
        record(service);
        runSearch(service, QStringLiteral("one"));
        QTRY_COMPARE(m_seen.size(), 3);
        runSearch(service, QStringLiteral("two"));
        QTRY_COMPARE(m_seen.size(), 6);
        compareOneSearch(0);
        compareOneSearch(3);
        QCOMPARE(service.trendingGifs().size(), 3);
    }

    void serviceGoneBeforeItsChangesArriveIsLeftAlone()
    {
        // The service lives in storage of the test's own, filled with a pattern once it is
        // gone: a queued change that still reached it would alter the pattern or crash on it.
        alignas(GifService) unsigned char storage[sizeof(GifService)];
        auto *service = new (storage) GifService;
        QVERIFY(searchFromWorkerWithMainThreadBlocked(*service));
        service->~GifService();
        constexpr unsigned char released = 0xA5;
        std::memset(storage, released, sizeof storage);
        // The changes were queued to the application before this marker, so they have all
        // run once it has.
        bool markerRan = false;
        QMetaObject::invokeMethod(QCoreApplication::instance(), [&markerRan] { markerRan = true; }, Qt::QueuedConnection);
        QTRY_VERIFY(markerRan);
        QVERIFY2(std::all_of(std::begin(storage), std::end(storage), [](unsigned char byte) { return byte == released; }),
                 "a change reached the service after it was gone");
    }

    void mediaBaseAddressComesFromTheSettingOrTheDefault_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("expected");
        QTest::newRow("absent") << QVariant() << TenorGifService::defaultMediaBaseAddress;
        QTest::newRow("empty text") << QVariant(QString()) << TenorGifService::defaultMediaBaseAddress;
        QTest::newRow("not text") << QVariant(42) << TenorGifService::defaultMediaBaseAddress;
        QTest::newRow("an address") << QVariant(QStringLiteral("https://cdn.example.org"))
                                    << QStringLiteral("https://cdn.example.org");
    }

    void mediaBaseAddressComesFromTheSettingOrTheDefault()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, expected);
        KeyValueStore &store = KeyValueStore::standard();
        if (stored.isValid())
            store.setValue(TenorGifService::mediaBaseAddressKey, stored);
        else
            store.remove(TenorGifService::mediaBaseAddressKey);
        QCOMPARE(TenorGifService::mediaBaseAddressSetting(), expected);
        // Read, never written.
        QCOMPARE(store.contains(TenorGifService::mediaBaseAddressKey), stored.isValid());
        QCOMPARE(TenorGifService::sampleGifs(expected).first().previewUrl, expected + QStringLiteral("/images/sample1.gif"));
    }
};

QTEST_GUILESS_MAIN(TestTenorGifService)
#include "tst_TenorGifService.moc"
