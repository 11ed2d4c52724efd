/*
 * Drives a HouseAdNetwork by a fake clock, without real waiting, through settings parsing, load
 * results, full-screen presentation and banners. Every test gets a new network, root controller
 * and window from init(), while the clock and the scene live on, so tests only ever advance time
 * by relative steps. A load answers only once its latency has passed on the clock, so a test must
 * advance it before it looks at an ad. What the network reports ends up as strings in a
 * RecordingDelegate, where order and repetition can be compared in one step.
 */
#include "Platform/Ads/BannerView.h"
#include "Platform/Ads/BannerViewDelegate.h"
#include "Platform/Ads/HouseAdNetwork.h"
#include "Platform/Presentation/OutsideLinks.h"
#include "Platform/Presentation/PresentationWindow.h"
#include "Platform/Presentation/UrlOpener.h"
#include "Platform/Presentation/WindowScene.h"
#include "Platform/Store/KeyValueStore.h"
#include "Support/FakeClock.h"

#include <QtTest>

using namespace std::chrono_literals;

namespace {

// The slash before the last number marks an ad unit. The same text with a tilde in that place is
// refused as an invalid request in loadOutcomes.
const QString kUnit = QStringLiteral("ca-app-pub-1234567890123456/1234567890");

// One recorder implements both delegate interfaces, so full-screen and banner events land in a
// single list in order of arrival.
class RecordingDelegate : public QObject, public FullScreenContentDelegate, public BannerViewDelegate
{
    Q_OBJECT
    Q_INTERFACES(FullScreenContentDelegate BannerViewDelegate)
public:
    QStringList events;
    // Holds the latest failure only, and a later success does not clear it.
    std::optional<ErrorValue> lastError;
    void adDidDismissFullScreenContent(FullScreenAd &) override { events << "dismissed"; }
    void adDidFailToPresentFullScreenContent(FullScreenAd &, const ErrorValue &error) override
    {
        events << "failed";
        lastError = error;
    }
    void bannerViewDidReceiveAd(BannerView &) override { events << "received"; }
    void bannerViewDidFailToReceiveAd(BannerView &, const ErrorValue &error) override
    {
        events << "not received";
        lastError = error;
    }
    void bannerViewDidRecordClick(BannerView &) override { events << "clicked"; }
};

// Takes the place of the real opener: it notes the address, reports success and launches nothing.
class RecordingOpener final : public UrlOpener
{
public:
    bool open(const QUrl &address) override
    {
        opened << address;
        return true;
    }
    QList<QUrl> opened;
};

} // namespace

// The house-ad network on its own: settings, load outcomes, presentation and banners.
class TestHouseAdNetwork : public QObject
{
    Q_OBJECT

    FakeClock m_clock;
    std::unique_ptr<HouseAdNetwork> m_network;
    WindowScene m_scene;
    std::unique_ptr<PresentationWindow> m_window;
    // Owned here. The window gets a plain pointer to it, so cleanup() lets go of the window first.
    std::unique_ptr<ViewController> m_root;

    // The 300 ms latency is the step that the load tests advance the clock by, and the 5 second
    // reward is what the countdown test expects. Change them together.
    HouseAdSettings settings(double fill = 1.0, HouseAdSettings::Failure failure = HouseAdSettings::Failure::none)
    {
        HouseAdSettings s;
        s.fillRate = fill;
        s.loadLatencyMs = 300;
        s.failure = failure;
        s.rewardSeconds = 5;
        return s;
    }

    // Returns null when the load brought no ad. The tests here call it while the settings from
    // init() hold, so they get one.
    std::shared_ptr<RewardedAd> loadRewarded()
    {
        std::shared_ptr<RewardedAd> loaded;
        m_network->loadRewarded(kUnit, AdRequest{}, [&](std::shared_ptr<RewardedAd> ad, std::optional<ErrorValue>) {
            loaded = ad;
        });
        // The callback writes to a local by reference, so it has to run before this function
        // returns. Advancing by the full latency makes that happen.
        m_clock.advance(300ms);
        return loaded;
    }

private slots:
    // Qt Test runs this before every test function and again for every data row, so settings
    // changed in one row never reach the next.
    void init()
    {
        m_network = std::make_unique<HouseAdNetwork>(m_clock);
        m_network->setSettings(settings());
        m_root = std::make_unique<ViewController>();
        m_window = std::make_unique<PresentationWindow>();
        m_window->setRootViewController(m_root.get());
        m_scene.addWindow(m_window.get());
    }

    // Runs after failed tests too. The network goes first, while the window and controller that an
    // ad may still be shown on are alive.
    void cleanup()
    {
        m_network.reset();
        m_window.reset();
        m_root.reset();
    }

    void readsSettingsFromTheStoreAndTheEnvironment_data()
    {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<double>("fillRate");
        QTest::addColumn<int>("latency");
        QTest::addColumn<int>("failure");
        QTest::addColumn<int>("rewardSeconds");
        // The enum passes through the data table as an int, and the test casts it back for
        // comparison.
        const int none = int(HouseAdSettings::Failure::none);
        QTest::newRow("defaults") << QVariantMap{} << QStringList{} << 1.0 << 600 << none << 5;
        QTest::newRow("stored")
            << QVariantMap{{"Ads/fillRate", 0.25}, {"Ads/loadLatencyMs", 3000},
                           {"Ads/failure", "loadError"}, {"Ads/rewardSeconds", 2}}
            << QStringList{} << 0.25 << 3000 << int(HouseAdSettings::Failure::loadError) << 2;
        // The environment beats the store key by key: a stored fill rate of 0.25 gives way to 0,
        // and loadError to presentError. Latency and reward seconds come from the environment
        // alone.
        QTest::newRow("environment wins")
            << QVariantMap{{"Ads/fillRate", 0.25}, {"Ads/failure", "loadError"}}
            << QStringList{"QUIVENDA_ADS_FILL_RATE=0", "QUIVENDA_ADS_FAILURE=presentError",
                           "QUIVENDA_ADS_LATENCY_MS=10", "QUIVENDA_ADS_REWARD_SECONDS=1"}
            << 0.0 << 10 << int(HouseAdSettings::Failure::presentError) << 1;
        // Text that can't be read falls back to the default, so "lots" gives 1.0, "explode" gives
        // none and "nan" gives 5. A readable number outside the range moves to its nearest end, so
        // -40 becomes 0.
        QTest::newRow("junk is ignored, out of range is clamped")
            << QVariantMap{{"Ads/fillRate", "lots"}, {"Ads/failure", "explode"}}
            << QStringList{"QUIVENDA_ADS_LATENCY_MS=-40", "QUIVENDA_ADS_REWARD_SECONDS=nan"}
            << 1.0 << 0 << none << 5;
        QTest::newRow("fill above one") << QVariantMap{{"Ads/fillRate", 7}} << QStringList{}
                                        << 1.0 << 600 << none << 5;
    }

    void readsSettingsFromTheStoreAndTheEnvironment()
    {
        QFETCH(QVariantMap, stored);
        QFETCH(QStringList, environment);
        // A new directory per row keeps stored keys from leaking into the next row. It is declared
        // before the store, so the store is destroyed before its directory is removed.
        QTemporaryDir dir;
        KeyValueStore store(dir.filePath("s.db"));
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            store.setValue(it.key(), it.value());
        // Starts out empty, so variables set on the machine that runs the tests have no influence.
        QProcessEnvironment env;
        // The name is the text before the first equals sign and the value is everything after it,
        // further equals signs included.
        for (const QString &pair : environment)
            env.insert(pair.section('=', 0, 0), pair.section('=', 1));
        const HouseAdSettings read = HouseAdSettings::read(store, env);
        QTEST(read.fillRate, "fillRate");
        QTEST(read.loadLatencyMs, "latency");
        QTEST(int(read.failure), "failure");
        QTEST(read.rewardSeconds, "rewardSeconds");
    }

    void loadOutcomes_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<double>("fill");
        QTest::addColumn<int>("failure");
        QTest::addColumn<bool>("hasAd");
        QTest::addColumn<int>("errorCode"); // 0: no error
        const int none = int(HouseAdSettings::Failure::none);
        QTest::newRow("fill") << kUnit << 1.0 << none << true << 0;
        QTest::newRow("no fill") << kUnit << 0.0 << none << false << int(HouseAdNetwork::noFill);
        QTest::newRow("network error") << kUnit << 1.0 << int(HouseAdSettings::Failure::loadError)
                                       << false << int(HouseAdNetwork::networkError);
        // The third outcome: the callback runs with a null ad and no error. Callers can't take a
        // missing error as proof of an ad.
        QTest::newRow("neither") << kUnit << 1.0 << int(HouseAdSettings::Failure::emptyResult)
                                 << false << 0;
        QTest::newRow("app id is no unit") << "ca-app-pub-1234567890123456~1234567890" << 1.0
                                           << none << false << int(HouseAdNetwork::invalidRequest);
        QTest::newRow("empty unit") << "" << 1.0 << none << false << int(HouseAdNetwork::invalidRequest);
    }

    void loadOutcomes()
    {
        QFETCH(QString, unit);
        QFETCH(double, fill);
        QFETCH(int, failure);
        QFETCH(bool, hasAd);
        QFETCH(int, errorCode);
        m_network->setSettings(settings(fill, HouseAdSettings::Failure(failure)));
        int calls = 0;
        std::shared_ptr<InterstitialAd> loaded;
        std::optional<ErrorValue> error;
        m_network->loadInterstitial(unit, AdRequest{}, [&](std::shared_ptr<InterstitialAd> ad, std::optional<ErrorValue> e) {
            ++calls;
            loaded = ad;
            error = e;
        });
        // Stopping 1 ms short shows that no outcome arrives early. The invalid unit rows wait out
        // the latency as well, instead of failing inside the call.
        m_clock.advance(299ms);
        QCOMPARE(calls, 0); // the latency holds
        m_clock.advance(1ms);
        QCOMPARE(calls, 1);
        QCOMPARE(loaded != nullptr, hasAd);
        QCOMPARE(error ? error->code : 0, errorCode);
        if (error) {
            QCOMPARE(error->domain, "HouseAds");
            QVERIFY(!error->message.isEmpty());
        }
    }

    void rewardedCountsDownThenRewardsAndIsClosedByTheUser()
    {
        RecordingDelegate delegate;
        auto ad = loadRewarded();
        QVERIFY(ad);
        ad->setFullScreenContentDelegate(&delegate);
        int rewards = 0;
        ad->present(m_root.get(), [&] { ++rewards; });
        // This pointer is used again after the ad has closed. The network may stop reporting the
        // presentation at once, but close() must not destroy it on the spot.
        HouseFullScreenPresentation *shown = m_network->presentation();
        QVERIFY(shown);
        QCOMPARE(m_root->presentedViewController(), shown);
        QCOMPARE(shown->secondsRemaining(), 5);
        // The remaining time is rounded up: with 1 ms of the 5000 left it still reads 1, so the
        // display doesn't reach zero before the reward is due.
        m_clock.advance(4999ms);
        QCOMPARE(shown->secondsRemaining(), 1);
        QCOMPARE(rewards, 0);
        m_clock.advance(1ms);
        QCOMPARE(rewards, 1);
        QVERIFY(shown->isRewardEarned());
        // Long after the countdown the reward has still been given just once.
        m_clock.advance(1min);
        QCOMPARE(rewards, 1);
        QVERIFY(delegate.events.isEmpty()); // stays up until closed
        shown->close();
        QCOMPARE(delegate.events, QStringList{"dismissed"});
        QCOMPARE(m_network->presentation(), nullptr);
        QCOMPARE(m_root->presentedViewController(), nullptr);
        shown->close(); // a second tap on a closing ad changes nothing
        QCOMPARE(delegate.events, QStringList{"dismissed"});
    }

    // Each word selects a setup step in the test body. A word without one there would present
    // normally, and the row would fail for want of a "failed" event.
    void presentationFailures_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::newRow("no controller") << "none";
        QTest::newRow("controller outside any window") << "detached";
        QTest::newRow("controller already presenting") << "presenting";
        QTest::newRow("another ad on screen") << "busy";
        QTest::newRow("the same ad twice") << "twice";
        QTest::newRow("forced by the settings") << "setting";
    }

    void presentationFailures()
    {
        QFETCH(QString, situation);
        RecordingDelegate delegate;
        ViewController detached;
        ViewController sheet;
        // Starts as a controller that can present. Each situation then spoils one condition, so
        // the failure can be put down to that condition.
        ViewController *from = m_root.get();
        if (situation == "none")
            from = nullptr;
        if (situation == "detached")
            from = &detached;
        if (situation == "presenting")
            QVERIFY(m_root->present(&sheet));
        // Presents from the first ad's own controller, since m_root is already presenting and
        // would be refused for that reason instead.
        if (situation == "busy") {
            auto other = loadRewarded();
            other->present(m_root.get(), {});
            from = m_network->presentation();
        }
        auto ad = loadRewarded();
        // Closing the first presentation frees the screen and the controller, which leaves the
        // ad's earlier use as the only ground for refusal.
        if (situation == "twice") {
            ad->present(m_root.get(), {});
            m_network->presentation()->close();
        }
        // Set after the ad has loaded, so this also shows that the failure setting is consulted
        // when presenting and not just when loading.
        if (situation == "setting")
            m_network->setSettings(settings(1.0, HouseAdSettings::Failure::presentError));
        // Attached only now, so the dismissal of the first showing in the "twice" situation is not
        // recorded.
        ad->setFullScreenContentDelegate(&delegate);
        int rewards = 0;
        ad->present(from, [&] { ++rewards; });
        QVERIFY(delegate.events.isEmpty()); // reported after present() returns
        m_clock.settle();
        QCOMPARE(delegate.events, QStringList{"failed"});
        QCOMPARE(delegate.lastError->code, int(HouseAdNetwork::presentationFailed));
        // Twice the reward time, enough for a countdown started by mistake to run out and be
        // noticed.
        m_clock.advance(10s);
        QCOMPARE(rewards, 0);
    }

    void bannerReportsToItsDelegate_data()
    {
        QTest::addColumn<double>("fill");
        QTest::addColumn<QString>("event");
        QTest::newRow("filled") << 1.0 << "received";
        QTest::newRow("no fill") << 0.0 << "not received";
    }

    void bannerReportsToItsDelegate()
    {
        QFETCH(double, fill);
        QFETCH(QString, event);
        m_network->setSettings(settings(fill));
        RecordingDelegate delegate;
        BannerView banner;
        banner.setMobileAds(m_network.get());
        banner.setAdUnitID(kUnit);
        banner.setDelegate(&delegate);
        // The size follows the chosen ad size from the start and changes with setAdSize() right
        // away, before any load.
        QCOMPARE(banner.size(), QSize(320, 50));
        banner.setAdSize(BannerView::MediumRectangle);
        QCOMPARE(banner.size(), QSize(300, 250));
        banner.load();
        QVERIFY(delegate.events.isEmpty());
        m_clock.advance(300ms);
        QCOMPARE(delegate.events, QStringList{event});
        QCOMPARE(banner.hasAd(), fill > 0);
        // The creative can be asked for without an ad, and its headline is then empty.
        QCOMPARE(banner.creative().headline.isEmpty(), fill == 0);
    }

    void bannerGoneBeforeItsAdArrivesHearsNothing()
    {
        RecordingDelegate delegate;
        // Allocated by hand so that it can be destroyed while its load is pending. The delegate
        // stays alive and would record a late report.
        auto *banner = new BannerView;
        banner->setMobileAds(m_network.get());
        banner->setAdUnitID(kUnit);
        banner->setDelegate(&delegate);
        banner->load();
        delete banner;
        m_clock.advance(1s);
        QVERIFY(delegate.events.isEmpty());
        // The load was counted, so the silence above does not come from a request that was never
        // made.
        QCOMPARE(m_network->counts().bannerLoads, 1);
    }

    void aTapOnTheBannerIsAClickThatOpensTheCreativesLink()
    {
        RecordingOpener opener;
        // The opener is shared by all users of OutsideLinks, not held by the banner, so it has to
        // be taken back before this local goes out of scope.
        OutsideLinks::setOpener(&opener);
        RecordingDelegate delegate;
        BannerView banner;
        banner.setMobileAds(m_network.get());
        banner.setAdUnitID(kUnit);
        banner.setDelegate(&delegate);

        banner.recordClick();  // nothing to click yet
        QVERIFY(delegate.events.isEmpty());
        QVERIFY(opener.opened.isEmpty());

        banner.load();
        m_clock.advance(300ms);
        banner.recordClick();
        // Comes before the comparisons because a failing QCOMPARE returns at once and would skip
        // it.
        OutsideLinks::setOpener(nullptr);
        QCOMPARE(delegate.events, (QStringList{"received", "clicked"}));
        QCOMPARE(opener.opened, QList<QUrl>{QUrl(banner.creative().defaultLink)});
    }

    // Sets drop duplicates, so a set as large as the list of creatives means that no key or link
    // occurs twice.
    void everyCreativeLeadsToAnAddressOfItsOwn()
    {
        QSet<QString> keys;
        QSet<QString> links;
        for (const AdCreative &creative : AdCreative::houseCreatives()) {
            QVERIFY2(OutsideLinks::addressFrom(creative.defaultLink), qPrintable(creative.defaultLink));
            keys.insert(creative.linkKey);
            links.insert(creative.defaultLink);
        }
        QCOMPARE(keys.size(), AdCreative::houseCreatives().size());
        QCOMPARE(links.size(), AdCreative::houseCreatives().size());
    }

    // Every pass uses a new banner, so the rotation has to be kept by the network. As many loads
    // as there are creatives must give as many different headlines, with no repeat before the
    // round is complete.
    void creativesRotateThroughTheAppsFeatures()
    {
        QSet<QString> headlines;
        for (int i = 0; i < AdCreative::houseCreatives().size(); ++i) {
            BannerView banner;
            banner.setMobileAds(m_network.get());
            banner.setAdUnitID(kUnit);
            banner.load();
            m_clock.advance(300ms);
            headlines.insert(banner.creative().headline);
        }
        QCOMPARE(headlines.size(), AdCreative::houseCreatives().size());
    }
};

// Banners and windows need a GUI application, which this macro creates. The moc include after it
// is required because the Q_OBJECT classes are defined in a source file.
QTEST_MAIN(TestHouseAdNetwork)
#include "tst_HouseAdNetwork.moc"
