#pragma once

#include "Platform/Ads/FullScreenContentDelegate.h"

#include <QDateTime>
#include <QJSValue>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class Clock;
class InterstitialAd;
class MobileAds;
class NetworkPathMonitor;
class QJSEngine;
class QQmlEngine;
class RewardedAd;
class TrackingAuthorization;
class ViewController;

// The one place the app deals with full-screen ads: starts the SDK once, asks for
// tracking authorisation, follows reachability, keeps at most one interstitial and one
// rewarded ad loaded, presents them on request and holds the session's 4K unlock.
// Everything but the path update handler runs on the main thread.
class AdMobManager : public QObject, public FullScreenContentDelegate
{
    Q_OBJECT
    Q_INTERFACES(FullScreenContentDelegate)
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isOnline READ isOnline NOTIFY isOnlineChanged)
    Q_PROPERTY(bool isRewardedReady READ isRewardedReady NOTIFY isRewardedReadyChanged)
    Q_PROPERTY(bool is4KUnlockedForSession READ is4KUnlockedForSession NOTIFY is4KUnlockedForSessionChanged)

public:
    struct Dependencies
    {
        Clock *clock = nullptr;
        MobileAds *ads = nullptr;
        std::unique_ptr<NetworkPathMonitor> pathMonitor;
        TrackingAuthorization *tracking = nullptr;
    };

    // Least time, in seconds, from one interstitial's dismissal to the next presentation.
    static constexpr double minInterstitialInterval = 120.0;
    static inline const QString monitorQueueLabel = QStringLiteral("app.quivenda.ads.network");

    // Starts the path monitor at once. The app uses shared(); tests make their own.
    explicit AdMobManager(Dependencies dependencies, QObject *parent = nullptr);
    ~AdMobManager() override;

    static AdMobManager &shared();
    static AdMobManager *create(QQmlEngine *, QJSEngine *);

    bool isOnline() const;
    bool isRewardedReady() const;
    bool is4KUnlockedForSession() const;

    Q_INVOKABLE void start();
    Q_INVOKABLE void preloadInterstitial();
    Q_INVOKABLE void preloadRewarded();
    Q_INVOKABLE void preloadAds();

    // onDismissed is called once: at once when no interstitial can be shown, else when it
    // is closed or fails to show, unless a later request replaces it while its ad is up.
    void showInterstitialAfterExport(std::function<void()> onDismissed);
    Q_INVOKABLE void showInterstitialAfterExport(const QJSValue &onDismissed);
    // onFinished(earned) is called once as above; onRewardEarned at most once, before
    // onFinished when the reward comes before the ad is closed. Offline, 4K unlocks at once.
    void showRewardedAdFor4K(std::function<void()> onRewardEarned,
                             std::function<void(bool)> onFinished);
    Q_INVOKABLE void showRewardedAdFor4K(const QJSValue &onRewardEarned, const QJSValue &onFinished);

    // The controller to present from: from base, or the key window's root, down through
    // navigation, tab bar and presented controllers.
    static ViewController *topViewController(ViewController *base = nullptr);

    void adDidDismissFullScreenContent(FullScreenAd &ad) override;
    void adDidFailToPresentFullScreenContent(FullScreenAd &ad, const ErrorValue &error) override;

    // The monitor this manager follows (a setting can force it on or off line).
    NetworkPathMonitor &pathMonitor() const;

signals:
    // Emitted on every assignment, changed or not.
    void isOnlineChanged();
    void isRewardedReadyChanged();
    void is4KUnlockedForSessionChanged();

private:
    void applyPathUpdate(bool online);
    void loadInterstitialNow();
    void loadRewardedNow();
    void finishInterstitialLoad(std::shared_ptr<InterstitialAd> ad);
    void finishRewardedLoad(std::shared_ptr<RewardedAd> ad);
    void recordReward(const std::function<void()> &onRewardEarned);
    void setOnline(bool online);
    void setRewardedReady(bool ready);
    void setUnlocked(bool unlocked);

    Clock &m_clock;
    MobileAds &m_ads;
    TrackingAuthorization &m_tracking;

    // None stands for the distant past: no interstitial has been dismissed yet.
    std::optional<QDateTime> m_lastInterstitialShowDate;
    bool m_isOnline = true;
    bool m_isRewardedReady = false;
    bool m_is4KUnlockedForSession = false;
    std::shared_ptr<InterstitialAd> m_interstitialAd;
    std::shared_ptr<RewardedAd> m_rewardedAd;
    bool m_isInterstitialLoading = false;
    bool m_isRewardedLoading = false;
    bool m_hasStarted = false;
    std::function<void()> m_interstitialDismissHandler;
    std::function<void(bool)> m_rewardedFinishHandler;
    bool m_rewardedEarnedThisPresentation = false;

    std::unique_ptr<NetworkPathMonitor> m_pathMonitor;
};
