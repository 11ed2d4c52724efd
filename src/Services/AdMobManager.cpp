/*
 * Takes full-screen ads through a cycle of preload, present and reload. A preload raises a loading
 * flag and queues the load; the finish step stores the ad and lowers the flag. Showing an ad moves
 * it out of its member and parks the caller's callback in a handler, which the dismissal or
 * failure callback takes out and calls after asking for the next preload. Path updates set the
 * online flag, which gates both loading and showing, and a return from offline preloads both
 * kinds.
 */
#include "Services/AdMobManager.h"

#include "Platform/Ads/HouseAdNetwork.h"
#include "Platform/Ads/MobileAds.h"
#include "Platform/Clock/Clock.h"
#include "Platform/Network/NetworkPathMonitor.h"
#include "Platform/Presentation/PresentationApplication.h"
#include "Platform/Tracking/TrackingAuthorization.h"
#include "Services/AdMobConfig.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QPointer>
#include <QThread>

namespace {

// Runs work on the main thread: directly when already there, else queued.
void onMainThread(std::function<void()> work)
{
    QCoreApplication *application = QCoreApplication::instance();
    // With no application object there is no event loop to queue to, so the work runs in place.
    if (!application || QThread::currentThread() == application->thread()) {
        work();
        return;
    }
    QMetaObject::invokeMethod(application, std::move(work), Qt::QueuedConnection);
}

// A load completion that hands the ad to finish on the main thread, unless the manager is
// gone by then. Errors are dropped: finish treats a missing ad as the failure.
template<class Ad>
auto finishOnMainThread(AdMobManager *manager, void (AdMobManager::*finish)(std::shared_ptr<Ad>))
{
    // The pointer is tested inside the main-thread step, not when the load completes, because the
    // manager could be destroyed between the two.
    return [weak = QPointer<AdMobManager>(manager), finish](std::shared_ptr<Ad> ad,
                                                            std::optional<ErrorValue>) {
        onMainThread([weak, finish, ad] {
            if (weak)
                (weak.data()->*finish)(ad);
        });
    };
}

} // namespace

// Clock, ads and tracking are dereferenced and kept as references, so they must be non-null and
// outlive the manager; the path monitor must be non-null too, but is owned.
AdMobManager::AdMobManager(Dependencies dependencies, QObject *parent)
    : QObject(parent),
      m_clock(*dependencies.clock),
      m_ads(*dependencies.ads),
      m_tracking(*dependencies.tracking),
      m_pathMonitor(std::move(dependencies.pathMonitor))
{
    QPointer<AdMobManager> weak(this);
    // Set before start(), so that even the first path reported finds a handler.
    m_pathMonitor->setPathUpdateHandler([weak](const NetworkPath &path) {
        // The only work done on the monitor's thread.
        const bool online = path.status == NetworkPath::Status::satisfied;
        // The call is queued to the application because the manager may be gone when the monitor
        // reports; the pointer is tested on arrival.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [weak, online] {
            if (weak)
                weak->applyPathUpdate(online);
        }, Qt::QueuedConnection);
    });
    m_pathMonitor->start(monitorQueueLabel);
}

AdMobManager::~AdMobManager() = default;

AdMobManager &AdMobManager::shared()
{
    // Created on first use and never deleted, so no static destructor runs for it at exit.
    static auto *manager = new AdMobManager({&Clock::system(), &MobileAds::shared(),
                                             NetworkPathMonitor::fromSettings(),
                                             &TrackingAuthorization::shared()});
    return *manager;
}

AdMobManager *AdMobManager::create(QQmlEngine *, QJSEngine *)
{
    AdMobManager *manager = &shared();
    // Without this the QML engine could delete the object that shared() goes on returning.
    QJSEngine::setObjectOwnership(manager, QJSEngine::CppOwnership);
    return manager;
}

bool AdMobManager::isOnline() const
{
    return m_isOnline;
}

bool AdMobManager::isRewardedReady() const
{
    return m_isRewardedReady;
}

bool AdMobManager::is4KUnlockedForSession() const
{
    return m_is4KUnlockedForSession;
}

void AdMobManager::setOnline(bool online)
{
    m_isOnline = online;
    emit isOnlineChanged();
}

void AdMobManager::setRewardedReady(bool ready)
{
    m_isRewardedReady = ready;
    emit isRewardedReadyChanged();
}

void AdMobManager::setUnlocked(bool unlocked)
{
    m_is4KUnlockedForSession = unlocked;
    emit is4KUnlockedForSessionChanged();
}

NetworkPathMonitor &AdMobManager::pathMonitor() const
{
    return *m_pathMonitor;
}

void AdMobManager::start()
{
    if (m_hasStarted)
        return;
    // Raised before the SDK is started, so a second call returns early even while the first start
    // is under way.
    m_hasStarted = true;

    QPointer<AdMobManager> weak(this);
    m_ads.start([weak](const MobileAds::InitializationStatus &) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), [weak] {
            if (!weak)
                return;
            weak->preloadAds();
        }, Qt::QueuedConnection);
    });

    // The prompt waits a moment after launch so it does not land on a half-built window;
    // the answer changes nothing here.
    m_clock.runAfter(std::chrono::milliseconds(1200), this, [this] {
        // The status is read when the delay ends, so an answer given in the meantime suppresses
        // the prompt.
        if (m_tracking.status() == TrackingAuthorization::notDetermined)
            m_tracking.requestAuthorization({});
    });
}

void AdMobManager::applyPathUpdate(bool online)
{
    // Read before setOnline() overwrites it, since only the step from offline to online preloads.
    // The flag begins as true, so a first report of being online loads nothing here; start()
    // covers that case.
    const bool wasOnline = m_isOnline;
    setOnline(online);
    if (online && !wasOnline)
        preloadAds();
}

void AdMobManager::preloadInterstitial()
{
    // Offline, an ad in hand or a load under way each make the request a no-op, so callers may ask
    // freely.
    if (!m_isOnline || m_interstitialAd || m_isInterstitialLoading)
        return;
    // Raised now rather than in the queued call, so two requests in a row lead to one load.
    m_isInterstitialLoading = true;
    QMetaObject::invokeMethod(this, &AdMobManager::loadInterstitialNow, Qt::QueuedConnection);
}

void AdMobManager::preloadRewarded()
{
    // The same gate as for interstitials, with its own ad and flag, so the two kinds load
    // independently.
    if (!m_isOnline || m_rewardedAd || m_isRewardedLoading)
        return;
    m_isRewardedLoading = true;
    QMetaObject::invokeMethod(this, &AdMobManager::loadRewardedNow, Qt::QueuedConnection);
}

void AdMobManager::preloadAds()
{
    preloadInterstitial();
    preloadRewarded();
}

void AdMobManager::loadInterstitialNow()
{
    m_ads.loadInterstitial(AdMobConfig::interstitialUnitID, AdRequest{},
                           finishOnMainThread(this, &AdMobManager::finishInterstitialLoad));
}

void AdMobManager::loadRewardedNow()
{
    m_ads.loadRewarded(AdMobConfig::rewardedUnitID, AdRequest{},
                       finishOnMainThread(this, &AdMobManager::finishRewardedLoad));
}

void AdMobManager::finishInterstitialLoad(std::shared_ptr<InterstitialAd> ad)
{
    // A result with neither ad nor error counts as a failure, like an error; neither is shown.
    if (ad)
        ad->setFullScreenContentDelegate(this);
    // A failed load leaves the slot empty and lowers the flag. Nothing retries by itself; the next
    // preload request does.
    m_interstitialAd = std::move(ad);
    m_isInterstitialLoading = false;
}

void AdMobManager::finishRewardedLoad(std::shared_ptr<RewardedAd> ad)
{
    if (ad)
        ad->setFullScreenContentDelegate(this);
    m_rewardedAd = std::move(ad);
    // Readiness mirrors the slot, so a failed load announces false.
    setRewardedReady(m_rewardedAd != nullptr);
    m_isRewardedLoading = false;
}

void AdMobManager::showInterstitialAfterExport(std::function<void()> onDismissed)
{
    // Captures by reference, which holds because onDismissed is moved away only on the path that
    // returns without calling this.
    const auto report = [&onDismissed] {
        if (onDismissed)
            onDismissed();
    };
    if (!m_isOnline) {
        report();
        return;
    }
    if (m_lastInterstitialShowDate) {
        // Dividing by 1000.0 keeps the fraction: 119500 ms gives 119.5, which is refused, while
        // exactly 120.0 passes.
        const double elapsed = m_lastInterstitialShowDate->msecsTo(m_clock.now()) / 1000.0;
        // A clock set back gives a negative time, which fails the test too.
        if (elapsed < minInterstitialInterval) {
            report();
            return;
        }
    }
    if (m_interstitialAd) {
        if (ViewController *top = topViewController()) {
            // The handler is stored and the slot emptied before present(), so a delegate callback
            // arriving during that call finds the handler and can preload a new ad. The local
            // pointer keeps the ad alive through the call.
            m_interstitialDismissHandler = std::move(onDismissed);
            std::shared_ptr<InterstitialAd> ad = std::exchange(m_interstitialAd, nullptr);
            ad->present(top);
            return;
        }
    }
    // Reached without an ad or without a controller to present from. In the second case the ad is
    // still held, so this does nothing.
    preloadInterstitial();
    report();
}

void AdMobManager::showInterstitialAfterExport(const QJSValue &onDismissed)
{
    // A value that is not a function, such as undefined, is ignored, so QML may leave the callback
    // out.
    showInterstitialAfterExport([onDismissed]() mutable {
        if (onDismissed.isCallable())
            onDismissed.call();
    });
}

void AdMobManager::showRewardedAdFor4K(std::function<void()> onRewardEarned,
                                       std::function<void(bool)> onFinished)
{
    if (!m_isOnline) {
        // Unlocked before either callback runs, so both already see 4K as available.
        setUnlocked(true);
        if (onRewardEarned)
            onRewardEarned();
        if (onFinished)
            onFinished(true);
        return;
    }
    if (m_rewardedAd) {
        if (ViewController *top = topViewController()) {
            // Cleared for each presentation, so a reward from an earlier ad cannot count for this
            // one.
            m_rewardedEarnedThisPresentation = false;
            m_rewardedFinishHandler = std::move(onFinished);
            std::shared_ptr<RewardedAd> ad = std::exchange(m_rewardedAd, nullptr);
            setRewardedReady(false);
            QPointer<AdMobManager> weak(this);
            // The reward callback travels with the ad, while onFinished waits in a member, because
            // the reward comes through present() and the closing through the delegate.
            ad->present(top, [weak, onRewardEarned = std::move(onRewardEarned)] {
                onMainThread([weak, onRewardEarned] {
                    if (weak)
                        weak->recordReward(onRewardEarned);
                });
            });
            return;
        }
    }
    // Without an ad online there is no unlock: the caller hears false at once and a load is
    // requested for the next try.
    preloadRewarded();
    if (onFinished)
        onFinished(false);
}

void AdMobManager::showRewardedAdFor4K(const QJSValue &onRewardEarned, const QJSValue &onFinished)
{
    showRewardedAdFor4K(
        [onRewardEarned]() mutable {
            if (onRewardEarned.isCallable())
                onRewardEarned.call();
        },
        [onFinished](bool earned) mutable {
            if (onFinished.isCallable())
                onFinished.call({QJSValue(earned)});
        });
}

void AdMobManager::recordReward(const std::function<void()> &onRewardEarned)
{
    // Remembered for the dismissal, which passes it to onFinished. The unlock itself does not wait
    // for the ad to close.
    m_rewardedEarnedThisPresentation = true;
    setUnlocked(true);
    if (onRewardEarned)
        onRewardEarned();
}

ViewController *AdMobManager::topViewController(ViewController *base)
{
    return PresentationApplication::shared().topViewController(base);
}

void AdMobManager::adDidDismissFullScreenContent(FullScreenAd &ad)
{
    if (dynamic_cast<InterstitialAd *>(&ad)) {
        // The interval counts from the closing, not from the presentation.
        m_lastInterstitialShowDate = m_clock.now();
        // Emptied before the call, so a handler that shows another ad can store its own callback
        // without losing it.
        auto handler = std::exchange(m_interstitialDismissHandler, {});
        preloadInterstitial();
        if (handler)
            handler();
        return;
    }
    if (dynamic_cast<RewardedAd *>(&ad)) {
        // Copied before the flag is cleared below, since the handler runs last.
        const bool earned = m_rewardedEarnedThisPresentation;
        auto handler = std::exchange(m_rewardedFinishHandler, {});
        m_rewardedEarnedThisPresentation = false;
        preloadRewarded();
        if (handler)
            handler(earned);
    }
}

void AdMobManager::adDidFailToPresentFullScreenContent(FullScreenAd &ad, const ErrorValue &)
{
    // Like a dismissal, but no date is recorded, so an ad that failed to show does not hold back
    // the next one.
    if (dynamic_cast<InterstitialAd *>(&ad)) {
        auto handler = std::exchange(m_interstitialDismissHandler, {});
        preloadInterstitial();
        if (handler)
            handler();
        return;
    }
    if (dynamic_cast<RewardedAd *>(&ad)) {
        auto handler = std::exchange(m_rewardedFinishHandler, {});
        m_rewardedEarnedThisPresentation = false;
        preloadRewarded();
        // Reports false whatever the reward flag held.
        if (handler)
            handler(false);
    }
}
