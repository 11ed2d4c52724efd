/*
 * Drives the ad manager through loading, showing, rewarding and going offline, with no real ads
 * and mostly on a clock the test moves. init() builds the clock, the house network, the tracking
 * state and a window with controllers; each test then makes the manager, moves the clock so that
 * loads finish, and shows and closes ads. Callbacks write to m_log, which proves their order and
 * number, while the network's counters prove which loads were started. Path updates come through
 * the event loop and are waited for with signal spies. One test swaps in an SDK that answers from
 * a worker thread.
 */
#include "Platform/Ads/HouseAdNetwork.h"
#include "Platform/Network/NetworkPathMonitor.h"
#include "Platform/Presentation/PresentationApplication.h"
#include "Platform/Presentation/PresentationWindow.h"
#include "Platform/Presentation/TabBarController.h"
#include "Platform/Presentation/WindowScene.h"
#include "Platform/Store/KeyValueStore.h"
#include "Platform/Tracking/TrackingAuthorization.h"
#include "Services/AdMobConfig.h"
#include "Services/AdMobManager.h"
#include "Support/FakeClock.h"

#include <QJSEngine>
#include <QtTest>

using namespace std::chrono_literals;

namespace {

// An SDK that answers from a thread of its own, as a phone's SDK may: the house network
// always answers on the main thread, so it cannot show the manager handing results over.
class WorkerThreadAds final : public MobileAds
{
public:
    // Shows nothing: it keeps the controller and the reward handler, so the test decides when the
    // reward and the dismissal come, and in which order.
    struct Rewarded final : RewardedAd
    {
        std::function<void()> rewardHandler;
        ViewController *presentedFrom = nullptr;
        void present(ViewController *root, std::function<void()> handler) override
        {
            presentedFrom = root;
            rewardHandler = std::move(handler);
        }
    };

    WorkerThreadAds()
    {
        m_thread.start();
        // Queued calls to m_context run in the event loop of the thread it belongs to. It has no
        // parent, which moveToThread() requires.
        m_context.moveToThread(&m_thread);
    }
    ~WorkerThreadAds() override
    {
        // The thread must have ended before the members go: destroying a running QThread aborts
        // the program, and queued work uses this object.
        m_thread.quit();
        m_thread.wait();
    }

    void onWorker(std::function<void()> work)
    {
        // Queued even when called from the worker itself, so an answer comes after the call that
        // asked for it has returned.
        QMetaObject::invokeMethod(&m_context, std::move(work), Qt::QueuedConnection);
    }

    void start(std::function<void(const InitializationStatus &)> completion) override
    {
        onWorker([completion] { completion(InitializationStatus{}); });
    }
    void loadInterstitial(const QString &, const AdRequest &, InterstitialCompletion completion) override
    {
        onWorker([completion] {
            completion(nullptr, ErrorValue{"Worker", 1, "No interstitials here."});
        });
    }
    void loadRewarded(const QString &, const AdRequest &, RewardedCompletion completion) override
    {
        onWorker([this, completion] {
            auto ad = std::make_shared<Rewarded>();
            // Set before the completion runs, so that once the manager reports a rewarded ad as
            // ready the test can read the pointer.
            lastRewarded = ad;
            completion(ad, std::nullopt);
        });
    }
    void loadBanner(const QString &, QSize, const AdRequest &, QObject *, BannerCompletion completion) override
    {
        // Answers at once on the caller's thread, with neither a banner nor an error.
        completion(std::nullopt, std::nullopt);
    }

    std::shared_ptr<Rewarded> lastRewarded; // written on the worker, read after a wait

private:
    // Declared before m_context, so it is destroyed after it.
    QThread m_thread;
    QObject m_context;
};

} // namespace

// The manager against the house-ad network, a real path monitor forced on or off line,
// the app's presentation tree and a clock the test moves.
class TestAdMobManager : public QObject
{
    Q_OBJECT

    static constexpr auto latency = 500ms;

    // One folder serves the whole run, so store.db outlives a single test; init() removes the
    // tracking answer that an earlier test may have left there.
    QTemporaryDir m_dir;
    std::unique_ptr<KeyValueStore> m_store;
    std::unique_ptr<FakeClock> m_clock;
    std::unique_ptr<HouseAdNetwork> m_network;
    std::unique_ptr<TrackingAuthorization> m_tracking;
    // Holds plain pointers to the clock, the network and the tracking state, so it has to be
    // destroyed before them.
    std::unique_ptr<AdMobManager> m_manager;
    std::unique_ptr<TabBarController> m_root;
    std::unique_ptr<ViewController> m_home;
    std::unique_ptr<PresentationWindow> m_window;
    QStringList m_log;

    // Valid only after makeManager(), or after a test has filled m_manager itself.
    AdMobManager &manager() { return *m_manager; }
    HouseAdNetwork &network() { return *m_network; }

    // Replaces the settings as a whole. Leaving out failure sets it back to none, so
    // setNetwork(1.0) also ends a failure set earlier.
    void setNetwork(double fillRate, HouseAdSettings::Failure failure = HouseAdSettings::Failure::none)
    {
        HouseAdSettings settings;
        settings.fillRate = fillRate;
        settings.loadLatencyMs = int(latency.count());
        settings.failure = failure;
        settings.rewardSeconds = 5;
        m_network->setSettings(settings);
    }

    // Makes the manager; waits for the monitor's first update to arrive on the main thread.
    void makeManager(bool online = true)
    {
        // The monitor is moved into the manager, which is why tests reach it through
        // pathMonitor(); the other three stay owned by the test.
        m_manager = std::make_unique<AdMobManager>(AdMobManager::Dependencies{
            m_clock.get(), m_network.get(),
            std::make_unique<NetworkPathMonitor>(online ? NetworkPath::Status::satisfied
                                                        : NetworkPath::Status::unsatisfied),
            m_tracking.get()});
        // The spy can be attached after construction because the first update arrives through the
        // event loop, which does not run until wait().
        QSignalSpy spy(m_manager.get(), &AdMobManager::isOnlineChanged);
        // A failing QVERIFY in a helper returns from the helper only; the test that called it is
        // marked as failed but goes on.
        QVERIFY(spy.wait(5000));
        QCOMPARE(m_manager->isOnline(), online);
    }

    void setOnline(bool online)
    {
        QSignalSpy spy(m_manager.get(), &AdMobManager::isOnlineChanged);
        m_manager->pathMonitor().setForcedStatus(online ? NetworkPath::Status::satisfied
                                                        : NetworkPath::Status::unsatisfied);
        // Works for an unchanged status too, because the manager announces each update and not
        // just a change of value.
        QVERIFY(spy.wait(5000));
        QCOMPARE(m_manager->isOnline(), online);
        // Lets loads begun by coming back online reach the network, so callers can read its
        // counters straight away.
        m_clock->settle();
    }

    // Starts both loads and lets them finish.
    void preloadBoth()
    {
        manager().preloadAds();
        // The loads begin at the present time, and the step below then covers exactly their 500
        // ms.
        m_clock->settle();
        m_clock->advance(latency);
    }

    std::function<void()> logged(const QString &entry)
    {
        return [this, entry] { m_log.append(entry); };
    }
    std::function<void(bool)> loggedFinish(const QString &entry)
    {
        // The argument is written into the entry, so "finished" with true is logged as
        // "finished(true)" and one comparison checks order and value.
        return [this, entry](bool earned) { m_log.append(entry + (earned ? "(true)" : "(false)")); };
    }

    HouseFullScreenPresentation *onScreen() { return network().presentation(); }

    void closeAd()
    {
        QVERIFY(onScreen());
        onScreen()->close();
        // The manager starts the next load on dismissal; settling lets it reach the counters
        // before the caller looks.
        m_clock->settle();
    }

    // Shows one interstitial and closes it; the dismissal time is the clock's now.
    void showAndDismissInterstitial()
    {
        manager().showInterstitialAfterExport(logged("first"));
        QVERIFY(onScreen());
        closeAd();
        QCOMPARE(m_log, QStringList{"first"});
        m_log.clear();
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_store = std::make_unique<KeyValueStore>(m_dir.filePath("store.db"));
        // Without this a stored answer from another test would decide whether the tracking prompt
        // appears.
        m_store->remove("Tracking/authorizationStatus");
        m_clock = std::make_unique<FakeClock>();
        m_network = std::make_unique<HouseAdNetwork>(*m_clock);
        m_tracking = std::make_unique<TrackingAuthorization>(m_store.get());
        setNetwork(1.0);
        m_root = std::make_unique<TabBarController>();
        m_home = std::make_unique<ViewController>();
        m_root->setViewControllers({m_home.get()});
        m_window = std::make_unique<PresentationWindow>();
        // The manager presents from the controller it finds through this window; with no root
        // controller there it finds none and shows nothing.
        m_window->setRootViewController(m_root.get());
        m_window->setKeyWindow(true);
        PresentationApplication::shared().mainScene()->addWindow(m_window.get());
        m_log.clear();
    }

    void cleanup()
    {
        // The manager goes first, as it points to the objects released below. The clock goes last,
        // because the network was built on a reference to it.
        m_manager.reset();
        m_window.reset();
        m_home.reset();
        m_root.reset();
        m_network.reset();
        m_tracking.reset();
        m_clock.reset();
    }

    void identifiersHaveTheDocumentedForm()
    {
        // Unit identifiers have a slash before the last ten digits and the app identifier a tilde,
        // so one cannot pass for the other.
        const QRegularExpression unit("^ca-app-pub-\\d{16}/\\d{10}$");
        const QRegularExpression app("^ca-app-pub-\\d{16}~\\d{10}$");
        for (const QString &id : {AdMobConfig::interstitialUnitID, AdMobConfig::rewardedUnitID,
                                  AdMobConfig::bannerUnitID}) {
            QVERIFY2(unit.match(id).hasMatch(), qPrintable(id));
            // "ca-app-pub-" has 11 characters, and 16 digits make 27, the part compared below. The
            // slash and 10 more digits make 38.
            QCOMPARE(id.size(), 38);
            QCOMPARE(id.left(27), AdMobConfig::appID.left(27)); // same publisher
        }
        QVERIFY(app.match(AdMobConfig::appID).hasMatch());
        // A set drops duplicates, so its size is 3 only when the three identifiers differ.
        QCOMPARE(QSet<QString>({AdMobConfig::interstitialUnitID, AdMobConfig::rewardedUnitID,
                                AdMobConfig::bannerUnitID}).size(), 3);
    }

    void startRunsOnceAndPreloadsWhenTheSdkIsReady()
    {
        makeManager();
        manager().start();
        QCOMPARE(network().counts().starts, 1);
        QCOMPARE(network().counts().interstitialLoads, 0); // waits for the SDK's completion
        m_clock->settle();
        QCOMPARE(network().counts().interstitialLoads, 1);
        QCOMPARE(network().counts().rewardedLoads, 1);
        // A second start must change nothing: neither the SDK's start nor the preloads may be
        // repeated.
        manager().start();
        m_clock->settle();
        QCOMPARE(network().counts().starts, 1);
        QCOMPARE(network().counts().interstitialLoads, 1);
        m_clock->advance(latency);
        QVERIFY(manager().isRewardedReady());
    }

    void trackingPromptComesAfterTheDelayOnlyWhenUndecided_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("prompts");
        // -1 stands for no stored value at all: the test writes to the store only from 0 up.
        QTest::newRow("not determined") << -1 << true;
        QTest::newRow("stored 0") << 0 << true;
        QTest::newRow("restricted") << 1 << false;
        QTest::newRow("denied") << 2 << false;
        QTest::newRow("authorized") << 3 << false;
    }

    void trackingPromptComesAfterTheDelayOnlyWhenUndecided()
    {
        QFETCH(int, stored);
        QFETCH(bool, prompts);
        if (stored >= 0)
            m_store->setValue("Tracking/authorizationStatus", stored);
        // The status was stored after init() had made m_tracking, so the test relies on it being
        // read from the store later than that.
        makeManager();
        manager().start();
        // 1199 ms and then 1 ms more pin the delay at 1200 ms: no prompt just before it, the
        // prompt exactly on it.
        m_clock->advance(1199ms);
        QCOMPARE(m_tracking->isPromptShown(), false);
        m_clock->advance(1ms);
        QCOMPARE(m_tracking->isPromptShown(), prompts);
        // Another start and five more seconds must not bring a second prompt.
        manager().start();
        m_clock->advance(5s);
        QCOMPARE(m_tracking->promptCount(), prompts ? 1 : 0);
        if (prompts) {
            m_tracking->answer(false);
            QCOMPARE(m_tracking->status(), TrackingAuthorization::denied);
            QCOMPARE(manager().isOnline(), true); // the answer changes nothing here
        }
    }

    void firstInterstitialShowsAndReportsOnceOnDismissal()
    {
        makeManager();
        preloadBoth();
        manager().showInterstitialAfterExport(logged("dismissed"));
        QVERIFY(onScreen());
        QCOMPARE(onScreen()->kind(), HouseFullScreenPresentation::Interstitial);
        QCOMPARE(AdMobManager::topViewController(), onScreen()); // presented above the tabs
        QCOMPARE(onScreen()->presentingViewController(), m_home.get());
        // The callback waits for the dismissal; nothing may be logged while the ad is up.
        QVERIFY(m_log.isEmpty());
        closeAd();
        QCOMPARE(m_log, QStringList{"dismissed"});
        QCOMPARE(AdMobManager::topViewController(), m_home.get());
        QCOMPARE(network().counts().interstitialLoads, 2); // the next one, started on dismissal
        // Ten more minutes show that no late timer calls the handler a second time.
        m_clock->advance(10min);
        QCOMPARE(m_log, QStringList{"dismissed"});
    }

    void intervalCountsFromTheDismissal_data()
    {
        QTest::addColumn<qint64>("sinceDismissalMs");
        QTest::addColumn<bool>("presents");
        QTest::newRow("119 s") << qint64(119000) << false;
        QTest::newRow("119.999 s") << qint64(119999) << false;
        QTest::newRow("exactly 120 s") << qint64(120000) << true;
        QTest::newRow("an hour") << qint64(3600000) << true;
        // The time since the dismissal is negative here, which counts as too soon.
        QTest::newRow("clock set back") << qint64(-5000) << false;
    }

    void intervalCountsFromTheDismissal()
    {
        QFETCH(qint64, sinceDismissalMs);
        QFETCH(bool, presents);
        makeManager();
        preloadBoth();
        // Time on screen does not count: the ad stays up for five minutes.
        manager().showInterstitialAfterExport(logged("first"));
        // Tells the two ways of counting apart: 119 s after the dismissal is 419 s after the show,
        // so an interval counted from the show would wrongly let the second ad through.
        m_clock->advance(5min);
        // Taken before closing, which is still the dismissal time because closeAd() settles the
        // clock without advancing it.
        const QDateTime dismissedAt = m_clock->now();
        closeAd();
        // An ad must be held here, or the second request would be refused for want of an ad and
        // the interval would go untested.
        m_clock->advance(latency); // the next interstitial is held now
        const int loadsBefore = network().counts().interstitialLoads;
        // Set as an absolute time, so the 500 ms spent on loading do not add to the interval under
        // test.
        m_clock->setNow(dismissedAt.addMSecs(sinceDismissalMs));
        manager().showInterstitialAfterExport(logged("second"));
        QCOMPARE(bool(onScreen()), presents);
        // Either the ad appears or the callback comes at once; a refused request must not leave
        // its caller waiting.
        QCOMPARE(m_log.contains("second"), !presents);
        m_clock->settle();
        QCOMPARE(network().counts().interstitialLoads, loadsBefore); // never preloads here
        if (presents) {
            closeAd();
            QCOMPARE(m_log, (QStringList{"first", "second"}));
        }
    }

    void requestWhileLoadingReportsAtOnceWithoutASecondLoad()
    {
        makeManager();
        manager().preloadInterstitial();
        // Ignored, because the first load is still under way; the count below stays at 1.
        manager().preloadInterstitial();
        m_clock->settle();
        QCOMPARE(network().counts().interstitialLoads, 1);
        manager().showInterstitialAfterExport(logged("interstitial"));
        manager().showRewardedAdFor4K(logged("earned"), loggedFinish("finished"));
        // Both callbacks ran before the calls returned, with no step of the clock between.
        // "earned" is missing, since no ad was shown.
        QCOMPARE(m_log, (QStringList{"interstitial", "finished(false)"}));
        m_clock->settle();
        QCOMPARE(network().counts().interstitialLoads, 1);
        QCOMPARE(network().counts().rewardedLoads, 1); // the rewarded request started one
        // Both loads began at the same clock time, so one latency finishes the two of them.
        m_clock->advance(latency);
        manager().preloadAds();
        m_clock->settle();
        QCOMPARE(network().counts().interstitialLoads, 1); // held ads are not reloaded
        QCOMPARE(network().counts().rewardedLoads, 1);
        QVERIFY(manager().isRewardedReady());
    }

    void failedLoadsLeaveTheSlotEmptyUntilTheNextTrigger_data()
    {
        QTest::addColumn<double>("fillRate");
        QTest::addColumn<int>("failure");
        QTest::newRow("no fill") << 0.0 << int(HouseAdSettings::Failure::none);
        QTest::newRow("load error") << 1.0 << int(HouseAdSettings::Failure::loadError);
        // The completion brings neither an ad nor an error, and must be treated as a failed load
        // like the others.
        QTest::newRow("neither ad nor error") << 1.0 << int(HouseAdSettings::Failure::emptyResult);
    }

    void failedLoadsLeaveTheSlotEmptyUntilTheNextTrigger()
    {
        QFETCH(double, fillRate);
        QFETCH(int, failure);
        setNetwork(fillRate, HouseAdSettings::Failure(failure));
        makeManager();
        QSignalSpy readySpy(&manager(), &AdMobManager::isRewardedReadyChanged);
        preloadBoth();
        QCOMPARE(manager().isRewardedReady(), false);
        // The value was false before as well, so the one signal shows that it is sent on
        // assignment and not on change.
        QCOMPARE(readySpy.count(), 1); // the failure assigned false
        // Far longer than any load takes, so a retry on a timer would show in the counters.
        m_clock->advance(10min);
        QCOMPARE(network().counts().interstitialLoads, 1); // no retry timer
        QCOMPARE(network().counts().rewardedLoads, 1);

        manager().showInterstitialAfterExport(logged("dismissed"));
        manager().showRewardedAdFor4K(logged("earned"), loggedFinish("finished"));
        // With empty slots both requests answer at once, and the rewarded one finishes with false
        // and unlocks nothing.
        QCOMPARE(m_log, (QStringList{"dismissed", "finished(false)"}));
        QCOMPARE(onScreen(), nullptr);
        QCOMPARE(manager().is4KUnlockedForSession(), false);
        m_clock->settle();
        QCOMPARE(network().counts().interstitialLoads, 2); // the show requests tried again
        QCOMPARE(network().counts().rewardedLoads, 2);

        m_clock->advance(latency); // settings are read when a load starts: these fail too
        QCOMPARE(manager().isRewardedReady(), false);
        setNetwork(1.0);
        // This preload is the next trigger, and with the network filling again it succeeds.
        preloadBoth();
        QCOMPARE(manager().isRewardedReady(), true);
    }

    void failureToPresentReportsAndKeepsTheLastShowDate()
    {
        makeManager();
        preloadBoth();
        // Set after the loads, so both ads are held and the failure strikes only when they are
        // presented.
        setNetwork(1.0, HouseAdSettings::Failure::presentError);
        manager().showInterstitialAfterExport(logged("interstitial"));
        manager().showRewardedAdFor4K(logged("earned"), loggedFinish("rewarded"));
        QVERIFY(m_log.isEmpty()); // the failure comes from the SDK, later
        // The held ad is used up as soon as it is asked to present, before its failure is known.
        QCOMPARE(manager().isRewardedReady(), false);
        m_clock->settle();
        QCOMPARE(m_log, (QStringList{"interstitial", "rewarded(false)"}));
        QCOMPARE(manager().is4KUnlockedForSession(), false);
        // A failure to present starts the next load, as a dismissal does: one load from the
        // preload and one from here.
        QCOMPARE(network().counts().interstitialLoads, 2);
        QCOMPARE(network().counts().rewardedLoads, 2);

        setNetwork(1.0);
        m_clock->advance(latency);
        manager().showInterstitialAfterExport(logged("again")); // no 120 s wait after a failure
        QVERIFY(onScreen());
        closeAd();
        QCOMPARE(m_log.last(), "again");
    }

    void noPresentingControllerReportsAtOnceAndKeepsTheAd()
    {
        makeManager();
        preloadBoth();
        // Leaves the window without a controller to present from, while both ads stay loaded.
        m_window->setRootViewController(nullptr);
        manager().showInterstitialAfterExport(logged("dismissed"));
        manager().showRewardedAdFor4K(logged("earned"), loggedFinish("finished"));
        QCOMPARE(m_log, (QStringList{"dismissed", "finished(false)"}));
        QVERIFY(manager().isRewardedReady());
        m_clock->settle();
        QCOMPARE(network().counts().interstitialLoads, 1); // the held ads stay held
        m_window->setRootViewController(m_root.get());
        // Shown without any further load or step of the clock, so this is the ad held since the
        // preload.
        manager().showInterstitialAfterExport(logged("shown"));
        QVERIFY(onScreen());
    }

    void secondRequestWhileTheFirstAdIsUp()
    {
        makeManager();
        preloadBoth();
        // Uses up the one interstitial held, so the slot is empty for the next request.
        manager().showInterstitialAfterExport(logged("first"));
        // Nothing new loaded yet: the second call reports at once, the first stays pending.
        manager().showInterstitialAfterExport(logged("second"));
        QCOMPARE(m_log, QStringList{"second"});
        m_clock->advance(latency);
        // Now one is held: the third request replaces the first's handler. The network
        // cannot show two ads at once, so the third learns of it through the failure.
        manager().showInterstitialAfterExport(logged("third"));
        // Delivers the failure of the third presentation. It uses up the handler, which leaves
        // none for the dismissal of the first ad.
        m_clock->settle();
        QCOMPARE(m_log, (QStringList{"second", "third"}));
        closeAd();
        QCOMPARE(m_log, (QStringList{"second", "third"})); // "first" was dropped, never called
    }

    void rewardBeforeDismissalFinishesWithTrue()
    {
        makeManager();
        preloadBoth();
        QSignalSpy unlockSpy(&manager(), &AdMobManager::is4KUnlockedForSessionChanged);
        manager().showRewardedAdFor4K(logged("earned"), loggedFinish("finished"));
        QVERIFY(onScreen());
        QCOMPARE(onScreen()->kind(), HouseFullScreenPresentation::Rewarded);
        QCOMPARE(manager().isRewardedReady(), false);
        // The reward is due after 5 seconds, the rewardSeconds of setNetwork(): 4999 ms earn
        // nothing and the next millisecond earns it.
        m_clock->advance(4999ms);
        QVERIFY(m_log.isEmpty());
        m_clock->advance(1ms);
        QCOMPARE(m_log, QStringList{"earned"});
        // The unlock comes with the reward, while the ad is still on screen, and does not wait for
        // the dismissal.
        QCOMPARE(manager().is4KUnlockedForSession(), true);
        QCOMPARE(unlockSpy.count(), 1);
        closeAd();
        QCOMPARE(m_log, (QStringList{"earned", "finished(true)"}));
        QCOMPARE(network().counts().rewardedLoads, 2);
        m_clock->advance(latency);
        QVERIFY(manager().isRewardedReady());

        // The earned flag belongs to one presentation: the next one closed early is false.
        manager().showRewardedAdFor4K(logged("earned again"), loggedFinish("finished again"));
        // Two of the five seconds, so the ad is closed before its reward is due.
        m_clock->advance(2s);
        closeAd();
        QCOMPARE(m_log.last(), "finished again(false)");
        QCOMPARE(manager().is4KUnlockedForSession(), true); // never reset
    }

    void closingTheRewardedAdEarlyEarnsNothing()
    {
        makeManager();
        preloadBoth();
        manager().showRewardedAdFor4K(logged("earned"), loggedFinish("finished"));
        m_clock->advance(3s);
        // Five seconds less the three that have passed.
        QCOMPARE(onScreen()->secondsRemaining(), 2);
        closeAd();
        // Runs well past the moment the reward was due, so a countdown that outlived the closed ad
        // would show up in the log.
        m_clock->advance(1min);
        QCOMPARE(m_log, QStringList{"finished(false)"});
        QCOMPARE(manager().is4KUnlockedForSession(), false);
    }

    void offlineUnlocksAtOnceEveryTimeAndShowsNothing()
    {
        makeManager();
        // Loaded while online, so the test shows that being offline wins over ads that are ready.
        preloadBoth();
        setOnline(false);
        QVERIFY(manager().isRewardedReady()); // going offline drops nothing
        // Two rounds, because the offline unlock has to call its callbacks on each request and not
        // just on the first.
        for (int call = 0; call < 2; ++call) {
            manager().showRewardedAdFor4K(logged("earned"), loggedFinish("finished"));
            manager().showInterstitialAfterExport(logged("dismissed"));
        }
        QCOMPARE(m_log, (QStringList{"earned", "finished(true)", "dismissed",
                                     "earned", "finished(true)", "dismissed"}));
        QCOMPARE(onScreen(), nullptr);
        QVERIFY(manager().is4KUnlockedForSession());
        QVERIFY(manager().isRewardedReady());
        manager().preloadAds();
        m_clock->settle();
        QCOMPARE(network().counts().interstitialLoads, 1);
        QCOMPARE(network().counts().rewardedLoads, 1);
    }

    void pathUpdatesPreloadOnlyWhenComingBackOnline()
    {
        // No fill keeps both slots empty, so any extra preload would show as a load.
        setNetwork(0.0);
        makeManager(false);
        QCOMPARE(manager().isOnline(), false);
        manager().preloadAds();
        m_clock->settle();
        // Both slots are empty, so it is the missing connection alone that holds the loads back.
        QCOMPARE(network().counts().interstitialLoads, 0);

        QSignalSpy onlineSpy(&manager(), &AdMobManager::isOnlineChanged);
        setOnline(true);
        QCOMPARE(network().counts().interstitialLoads, 1);
        QCOMPARE(network().counts().rewardedLoads, 1);
        // Lets the unfilled loads end. While they were under way, an extra preload would be
        // ignored and stay unseen in the counters.
        m_clock->advance(latency);
        setOnline(true); // unchanged: assigned (and announced) again, nothing preloaded
        QCOMPARE(onlineSpy.count(), 2);
        QCOMPARE(network().counts().interstitialLoads, 1);
        QCOMPARE(network().counts().rewardedLoads, 1);
        // Only this step from offline to online may start loads again, which brings each count
        // from 1 to 2.
        setOnline(false);
        setOnline(true);
        QCOMPARE(network().counts().interstitialLoads, 2);
        QCOMPARE(network().counts().rewardedLoads, 2);
    }

    void loadInFlightWhenGoingOfflineStillLands()
    {
        makeManager();
        manager().preloadAds();
        m_clock->settle();
        // The load is already under way; losing the connection must neither cancel it nor discard
        // its result.
        setOnline(false);
        m_clock->advance(latency);
        QVERIFY(manager().isRewardedReady());
    }

    void resultsFromAnotherThreadAreAppliedOnTheMainThread()
    {
        WorkerThreadAds ads;
        m_manager = std::make_unique<AdMobManager>(AdMobManager::Dependencies{
            m_clock.get(), &ads, std::make_unique<NetworkPathMonitor>(NetworkPath::Status::satisfied),
            m_tracking.get()});
        QList<bool> onMain;
        const auto recordThread = [&] { onMain << (QThread::currentThread() == thread()); };
        // A direct connection runs the lambda on the thread that emits the signal. The default
        // kind would queue it to the main thread and hide a change made on the worker.
        connect(m_manager.get(), &AdMobManager::isRewardedReadyChanged, this, recordThread, Qt::DirectConnection);
        connect(m_manager.get(), &AdMobManager::is4KUnlockedForSessionChanged, this, recordThread, Qt::DirectConnection);
        manager().start();
        // The answers come from a real thread that the fake clock does not drive, so the test
        // polls while the event loop runs.
        QTRY_VERIFY(manager().isRewardedReady());

        // The reward comes after the dismissal: it still unlocks, but the finish was false.
        manager().showRewardedAdFor4K(logged("earned"), loggedFinish("finished"));
        QVERIFY(ads.lastRewarded->presentedFrom);
        // A copy keeps this ad alive and within reach, because the load that follows a dismissal
        // makes the worker replace lastRewarded.
        std::shared_ptr<WorkerThreadAds::Rewarded> shown = ads.lastRewarded;
        // Called on the main thread, so the handler runs at once and the log can be compared
        // without waiting.
        shown->fullScreenContentDelegate()->adDidDismissFullScreenContent(*shown);
        QCOMPARE(m_log, QStringList{"finished(false)"});
        // The reward is given on the worker, and the manager has to bring it over to the main
        // thread before it unlocks and calls the handler.
        ads.onWorker([shown] { shown->rewardHandler(); });
        QTRY_COMPARE(m_log, (QStringList{"finished(false)", "earned"}));
        QVERIFY(manager().is4KUnlockedForSession());
        // Needed for the next check, which an empty list would pass.
        QVERIFY(!onMain.isEmpty());
        QVERIFY2(!onMain.contains(false), "a published flag changed off the main thread");
        m_manager.reset(); // before the SDK it uses
    }

    void qmlCallableFormsCallTheirFunctions()
    {
        makeManager();
        preloadBoth();
        QJSEngine engine;
        engine.globalObject().setProperty("manager", engine.newQObject(m_manager.get()));
        // A parentless object wrapped by newQObject() would otherwise belong to the engine, whose
        // garbage collector could delete what m_manager owns.
        QJSEngine::setObjectOwnership(m_manager.get(), QJSEngine::CppOwnership);
        engine.evaluate("var log = [];"
                        "manager.showRewardedAdFor4K(function() { log.push('earned') },"
                        "                            function(ok) { log.push('finished ' + ok) });");
        // Exactly the five seconds of the reward, so "earned" is logged before the ad is closed.
        m_clock->advance(5s);
        closeAd();
        QCOMPARE(engine.evaluate("log.join(',')").toString(), "earned,finished true");
        // The interstitial from preloadBoth() is still held, so it can be shown with no further
        // load.
        engine.evaluate("manager.showInterstitialAfterExport(function() { log.push('dismissed') })");
        closeAd();
        QCOMPARE(engine.evaluate("log.join(',')").toString(), "earned,finished true,dismissed");
    }
};

QTEST_MAIN(TestAdMobManager)
#include "tst_AdMobManager.moc"
