/*
 * Runs ExportSheetViewModel through picker choices, rewarded unlocks, exports and interstitials,
 * and checks what the sheet reports after each step. init() builds a new manager, ad network,
 * clock and window for each test, and cleanup() takes them down again. Ad loads wait on the
 * FakeClock, so a test moves them along with settle() and advance(), while exports and network
 * status changes are polled in real time with the QTRY macros. An ad that is up is reached through
 * onScreen(); closing it and then calling settle() lets the outcome arrive at the sheet.
 */
#include "Platform/Ads/HouseAdNetwork.h"
#include "Platform/Ads/HouseFullScreenPresentation.h"
#include "Platform/Network/NetworkPathMonitor.h"
#include "Platform/Photos/PhotoLibrary.h"
#include "Platform/Presentation/PresentationApplication.h"
#include "Platform/Presentation/PresentationWindow.h"
#include "Platform/Presentation/ViewController.h"
#include "Platform/Presentation/WindowScene.h"
#include "Platform/Store/KeyValueStore.h"
#include "Platform/Tracking/TrackingAuthorization.h"
#include "Services/AdMobManager.h"
#include "Services/VideoExportEngine.h"
#include "Support/FakeClock.h"
#include "Support/MediaFixtures.h"
#include "Support/MovieInspector.h"
#include "ViewModels/ExportSheetViewModel.h"

#include <QtTest>
#include <cmath>
#include <limits>

using namespace std::chrono_literals;

// The export sheet's state and actions against a manager of its own (house-ad network,
// forced path monitor, a clock the test moves) and real exports of a small clip.
class TestExportSheetViewModel : public QObject
{
    Q_OBJECT

    static constexpr auto latency = 100ms;
    // Shared by all tests of the run: the clip, the exports, the settings and the photo library
    // folder lie under it and go when it goes.
    QTemporaryDir m_dir;
    QString m_clip;
    // init() opens the same ads.conf for each test, and cleanup() leaves this store open until
    // init() replaces it. m_tracking is given a raw pointer to it, so the old m_tracking has to be
    // gone by then.
    std::unique_ptr<KeyValueStore> m_store;
    std::unique_ptr<FakeClock> m_clock;
    std::unique_ptr<HouseAdNetwork> m_network;
    std::unique_ptr<TrackingAuthorization> m_tracking;
    std::unique_ptr<AdMobManager> m_manager;
    std::unique_ptr<ViewController> m_root;
    std::unique_ptr<PresentationWindow> m_window;

    // A fill rate of 1 makes ad loads succeed and 0 makes them come back empty. The settings are
    // replaced as a whole, so the latency and reward length are given again on each call.
    void setFill(double fillRate)
    {
        HouseAdSettings settings;
        settings.fillRate = fillRate;
        settings.loadLatencyMs = int(latency.count());
        // The rewarded test moves the clock by the same 5 s to earn the reward; the two have to
        // change together.
        settings.rewardSeconds = 5;
        m_network->setSettings(settings);
    }

    void setOnline(bool online)
    {
        m_manager->pathMonitor().setForcedStatus(online ? NetworkPath::Status::satisfied
                                                        : NetworkPath::Status::unsatisfied);
        // Wait for this status, not for any change: the monitor's first real reading may
        // still be on its way and arrive before the forced one.
        QTRY_COMPARE_WITH_TIMEOUT(m_manager->isOnline(), online, 5000);
    }

    // Both preloads of a shown sheet, finished.
    void appear(ExportSheetViewModel &sheet)
    {
        // settle() comes before advance() so that the queued load requests have reached the
        // network and are waiting out its latency; moving the clock by exactly that latency then
        // finishes them.
        sheet.appear();
        m_clock->settle();
        m_clock->advance(latency);
    }

    // The path is taken as it is, so a test can pass a file that does not exist. The stored
    // resolution is 4K, which differs from the 1080p a sheet starts with, and the 9:16 shape is
    // why the finished movies measure 1080x1920 or 720x1280.
    ProjectItem project(const QString &clipPath) const
    {
        const VideoClip clip(QUuid::createUuid(), clipPath, "clip", 0.3, 0, 0.3, 1, 1, false, false, 0);
        return ProjectItem(QUuid::createUuid(), "Test", QDateTime::currentDateTimeUtc(), 0.3,
                           AspectRatioMode::portrait9x16, ExportResolution::ultraHD4K, false, {clip}, {}, {},
                           ColorGradingModel());
    }

    // Call this only once an export is running, since an idle engine passes the wait at once. The
    // closing settle() lets work queued on the fake clock run, such as showing the interstitial,
    // before the test looks at the sheet.
    void waitForExportEnd(VideoExportEngine &engine)
    {
        QTRY_VERIFY_WITH_TIMEOUT(!engine.isExporting(), 60000);
        m_clock->settle();
    }

    // Null while no ad is up, so tests check it before calling close(). The network keeps
    // ownership.
    HouseFullScreenPresentation *onScreen() { return m_network->presentation(); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_clip = MediaFixtures::testPattern(m_dir.path(), "pattern.mp4", QSize(320, 568), 0.3, true);
        QVERIFY(!m_clip.isEmpty());
        const QString exports = m_dir.filePath("tmp");
        QVERIFY(QDir().mkpath(exports));
        // On Unix, Qt and the standard tools take the temporary folder from TMPDIR, so it is
        // pointed at a folder that already exists inside m_dir.
        qputenv("TMPDIR", QFile::encodeName(exports));
        // The location has to be set before standard() is used on the next line; otherwise the
        // photo library folder would be written to the settings of whoever runs the test.
        KeyValueStore::setStandardLocation(m_dir.filePath("settings"));
        KeyValueStore::standard().setValue(PhotoLibrary::folderKey, m_dir.filePath("library"));
    }

    void init()
    {
        m_store = std::make_unique<KeyValueStore>(m_dir.filePath("ads.conf"));
        m_clock = std::make_unique<FakeClock>();
        m_network = std::make_unique<HouseAdNetwork>(*m_clock);
        m_tracking = std::make_unique<TrackingAuthorization>(m_store.get());
        // Set before the manager exists, so that any load it starts already sees the full fill
        // rate.
        setFill(1);
        m_root = std::make_unique<ViewController>();
        m_window = std::make_unique<PresentationWindow>();
        m_window->setRootViewController(m_root.get());
        m_window->setKeyWindow(true);
        // The application object is shared by the tests, while the window and its root controller
        // belong to this one.
        PresentationApplication::shared().mainScene()->addWindow(m_window.get());
        // The manager receives plain pointers to the clock, network and tracking, which therefore
        // have to outlive it; only the path monitor is handed over.
        m_manager = std::make_unique<AdMobManager>(AdMobManager::Dependencies{
            m_clock.get(), m_network.get(),
            std::make_unique<NetworkPathMonitor>(NetworkPath::Status::satisfied), m_tracking.get()});
        // The 4K lock depends on being online, so no test may start before the manager has taken
        // in the status.
        QTRY_VERIFY(m_manager->isOnline());
    }

    // Takes things down in order of use: the manager before the objects it points to, the window
    // before its root controller, and the network before the clock it was built on.
    void cleanup()
    {
        m_manager.reset();
        m_window.reset();
        m_root.reset();
        m_network.reset();
        m_tracking.reset();
        m_clock.reset();
    }

    void progressPercentTruncates_data()
    {
        QTest::addColumn<double>("progress");
        QTest::addColumn<int>("percent");
        QTest::newRow("none") << 0.0 << 0;
        QTest::newRow("half") << 0.5 << 50;
        QTest::newRow("almost done") << 0.999 << 99;
        // Rounding would turn 99.999 into 100 here. Truncating keeps 100 for an export that has
        // really finished.
        QTest::newRow("just short of done") << 0.99999 << 99;
        QTest::newRow("done") << 1.0 << 100;
        // Converting NaN to int is undefined in C++, so it has to be caught before the cast. The
        // two rows after it pin the clamp to 0 and 100.
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0;
        QTest::newRow("below") << -0.2 << 0;
        QTest::newRow("beyond") << 1.5 << 100;
    }

    void progressPercentTruncates()
    {
        QFETCH(double, progress);
        QFETCH(int, percent);
        QCOMPARE(ExportSheetViewModel::progressPercent(progress), percent);
    }

    // The project asks for 4K, yet the sheet opens at 1080p and 60 fps, so a stored resolution
    // never puts the user in front of the lock unasked.
    void startsFromFixedValuesWhateverTheProjectStores()
    {
        ExportSheetViewModel sheet(*m_manager);
        sheet.setProject(project(m_clip));
        QCOMPARE(sheet.selectedResolution(), ExportResolution(ExportResolution::fullHD1080p));
        QCOMPARE(sheet.selectedFps(), 60);
        QVERIFY(!sheet.exportCompleted());
        QVERIFY(!sheet.showingRewardPrompt());
        QVERIFY(!sheet.adStatusNote());
        sheet.setSelectedFps(24); // not a choice the picker has
        QCOMPARE(sheet.selectedFps(), 60);
    }

    // The lock holds while the manager is online and the session is not unlocked. The offer needs
    // the lock and 4K selected; the unlocked mark needs the unlock and 4K selected.
    void the4KLockFollowsTheNetworkUntilUnlocked()
    {
        ExportSheetViewModel sheet(*m_manager);
        QSignalSpy locked(&sheet, &ExportSheetViewModel::is4KLockedChanged);
        QSignalSpy offer(&sheet, &ExportSheetViewModel::isOfferShownChanged);
        QVERIFY(sheet.is4KLocked());
        QVERIFY(!sheet.isOfferShown());
        sheet.setSelectedResolution(ExportResolution::ultraHD4K);
        QVERIFY(sheet.isOfferShown());
        QVERIFY(!sheet.isUnlockedMarkShown());
        QCOMPARE(offer.count(), 1);

        // Going offline lifts the lock without unlocking anything, which is why the lock and the
        // offer return with the connection. Each switch is announced once.
        setOnline(false);
        QVERIFY(!sheet.is4KLocked());
        QVERIFY(!sheet.isOfferShown());
        QCOMPARE(locked.count(), 1);
        setOnline(true);
        QVERIFY(sheet.isOfferShown());
        QCOMPARE(locked.count(), 2);

        // Offline, the unlock comes at once and lasts the run.
        setOnline(false);
        sheet.triggerRewarded4KUnlock();
        QVERIFY(m_manager->is4KUnlockedForSession());
        setOnline(true);
        QVERIFY(!sheet.is4KLocked());
        QVERIFY(!sheet.isOfferShown());
        QVERIFY(sheet.isUnlockedMarkShown());
        sheet.setSelectedResolution(ExportResolution::hd720p);
        QVERIFY(!sheet.isUnlockedMarkShown());
    }

    // Takes the offer through its three outcomes: no ad ready, an ad closed too early, and an ad
    // watched to its reward.
    void theRewardedOfferExplainsWhatHappened()
    {
        ExportSheetViewModel sheet(*m_manager);
        setFill(0);
        appear(sheet);
        QVERIFY(!m_manager->isRewardedReady());
        // The loads started by appear() are counted too, so the check below compares against this
        // number.
        const int loadsBefore = m_network->counts().rewardedLoads;
        sheet.triggerRewarded4KUnlock();
        QCOMPARE(sheet.adStatusNote(), std::optional<QString>(ExportSheetViewModel::loadingRewardedNote));
        m_clock->settle();
        QCOMPARE(m_network->counts().rewardedLoads, loadsBefore + 1);
        m_clock->advance(latency); // that load comes back empty

        setFill(1);
        m_manager->preloadRewarded();
        m_clock->settle();
        m_clock->advance(latency);
        QVERIFY(m_manager->isRewardedReady());
        sheet.triggerRewarded4KUnlock();
        QVERIFY(!sheet.adStatusNote()); // a new attempt clears the note first
        QVERIFY(onScreen());
        onScreen()->close(); // before the reward
        m_clock->settle();
        QCOMPARE(sheet.adStatusNote(), std::optional<QString>(ExportSheetViewModel::watchFullAdNote));
        QVERIFY(sheet.is4KLocked());

        // The test asks for no load here. The manager starts the next one itself after the early
        // close, and one latency later it is ready.
        m_clock->settle();
        m_clock->advance(latency);
        QVERIFY(m_manager->isRewardedReady());
        sheet.triggerRewarded4KUnlock();
        QVERIFY(onScreen());
        m_clock->advance(5s);
        onScreen()->close();
        m_clock->settle();
        QVERIFY(!sheet.adStatusNote());
        QVERIFY(m_manager->is4KUnlockedForSession());
        QVERIFY(!sheet.is4KLocked());
    }

    // A tap on locked 4K opens the prompt and leaves the engine idle. Taking the free way out
    // switches the picker to 1080p and starts the export in the same call.
    void aLocked4KTapPromptsAndTheFreeExportClosesAfterTheInterstitial()
    {
        VideoExportEngine engine;
        ExportSheetViewModel sheet(*m_manager);
        sheet.setExportEngine(&engine);
        sheet.setProject(project(m_clip));
        appear(sheet);
        QSignalSpy dismissed(&sheet, &ExportSheetViewModel::dismissRequested);
        sheet.setSelectedResolution(ExportResolution::ultraHD4K);
        sheet.handleExportTap();
        QVERIFY(sheet.showingRewardPrompt());
        QVERIFY(!engine.isExporting());

        sheet.setShowingRewardPrompt(false);
        sheet.exportFullHDInstead();
        QCOMPARE(sheet.selectedResolution(), ExportResolution(ExportResolution::fullHD1080p));
        QVERIFY(engine.isExporting());
        waitForExportEnd(engine);
        QVERIFY(sheet.exportCompleted());
        QCOMPARE(MovieInspector::inspect(engine.exportedUrl()->toLocalFile()).videoSize, QSize(1080, 1920));
        // This interstitial was loaded by appear(); the sheet asks to be dismissed only once it is
        // closed.
        QVERIFY(onScreen());
        QCOMPARE(dismissed.count(), 0); // not while the interstitial is up
        onScreen()->close();
        m_clock->settle();
        QCOMPARE(dismissed.count(), 1);
    }

    // The engine accepts the job and finds the file missing while running, so isExporting() is
    // true right after the tap. An interstitial is loaded, but a failure must neither show it nor
    // close the sheet.
    void aFailedExportKeepsTheSheet()
    {
        VideoExportEngine engine;
        ExportSheetViewModel sheet(*m_manager);
        sheet.setExportEngine(&engine);
        sheet.setProject(project(m_dir.filePath("missing.mp4")));
        appear(sheet);
        QSignalSpy dismissed(&sheet, &ExportSheetViewModel::dismissRequested);
        sheet.handleExportTap();
        QVERIFY(engine.isExporting());
        waitForExportEnd(engine);
        QVERIFY(engine.errorMessage());
        QVERIFY(!sheet.exportCompleted());
        QVERIFY(!onScreen());
        QCOMPARE(dismissed.count(), 0);
    }

    // The text under the progress area answers every failed tap: the engine's own text where
    // it set one, else the error the export threw, which the engine never shows (no clips).
    void aFailureSaysWhyUntilTheNextExport()
    {
        // Declared before the sheets, which are given a plain pointer to it, so that it is
        // destroyed after them.
        VideoExportEngine engine;
        ExportSheetViewModel failing(*m_manager);
        failing.setExportEngine(&engine);
        failing.setProject(project(m_dir.filePath("missing.mp4")));
        QCOMPARE(failing.errorText(), QString());
        failing.handleExportTap();
        waitForExportEnd(engine);
        const QString engineText = engine.errorMessage().value_or(QString());
        QVERIFY(engineText.startsWith("There is no video to export: "));
        QCOMPARE(failing.errorText(), engineText);

        // A second sheet on the same engine first shows the text left by the failed export. Its
        // own error then takes precedence, while the engine's message stays as it was.
        ExportSheetViewModel sheet(*m_manager);
        QSignalSpy changed(&sheet, &ExportSheetViewModel::errorTextChanged);
        sheet.setExportEngine(&engine);
        ProjectItem empty = project(m_clip);
        empty.clips.clear();
        sheet.setProject(empty);
        QCOMPARE(sheet.errorText(), engineText);
        sheet.handleExportTap();
        QCOMPARE(sheet.errorText(), QStringLiteral("No video clips to export."));
        QCOMPARE(engine.errorMessage(), std::optional<QString>(engineText));
        QVERIFY(!engine.isExporting());

        // Several changes may already have been counted, so only growth past this number shows
        // that starting an export cleared the text.
        const int before = int(changed.count());
        sheet.setProject(project(m_clip));
        sheet.handleExportTap();
        QVERIFY(engine.isExporting());
        QCOMPARE(sheet.errorText(), QString());
        QVERIFY(changed.count() > before);
        waitForExportEnd(engine);
        QCOMPARE(sheet.errorText(), QString());
        // This test never runs appear(), so an interstitial may or may not be up; one that is up
        // is closed before the sheets go.
        if (onScreen())
            onScreen()->close();
        m_clock->settle();
    }

    // The engine outlives the sheet that started it and finishes the job. What follows the export
    // belongs to that sheet, so a second sheet on the same engine must be neither completed nor
    // dismissed by it.
    void aLateCloseReachesOnlyTheSheetThatStartedTheExport()
    {
        VideoExportEngine engine;
        auto first = std::make_unique<ExportSheetViewModel>(*m_manager);
        first->setExportEngine(&engine);
        first->setProject(project(m_clip));
        appear(*first);
        first->setSelectedResolution(ExportResolution::hd720p);
        first->handleExportTap();
        QVERIFY(engine.isExporting());
        first.reset(); // closed while exporting

        ExportSheetViewModel second(*m_manager);
        second.setExportEngine(&engine);
        second.setProject(project(m_clip));
        appear(second);
        QSignalSpy dismissed(&second, &ExportSheetViewModel::dismissRequested);
        second.handleExportTap(); // the screen's button is disabled; the call changes nothing either
        waitForExportEnd(engine);
        // 720p is the first sheet's choice. The second still stands at 1080p and would have
        // produced 1080x1920.
        QCOMPARE(MovieInspector::inspect(engine.exportedUrl()->toLocalFile()).videoSize, QSize(720, 1280));
        // The first sheet's export still asks for its interstitial.
        QVERIFY(onScreen());
        onScreen()->close();
        m_clock->settle();
        QCOMPARE(dismissed.count(), 0);
        QVERIFY(!second.exportCompleted());
        QVERIFY(!engine.isExporting());
    }
};

QTEST_MAIN(TestExportSheetViewModel)
#include "tst_ExportSheetViewModel.moc"
