/*
 * Serves the app's own creatives as interstitial, rewarded and banner ads. A load counts itself,
 * takes a snapshot of the settings and, after the configured latency on the clock, lets decide()
 * choose the result for the completion. Presenting a loaded ad comes back to the network, which
 * checks the controller, shows one presentation at a time and holds the ad until
 * closePresentation() tells its delegate. A rewarded presentation is also ticked by the clock
 * until its reward is earned.
 */
#include "Platform/Ads/HouseAdNetwork.h"

#include "Platform/Ads/HouseFullScreenPresentation.h"
#include "Platform/Clock/Clock.h"
#include "Platform/Presentation/ViewController.h"

#include <QJSEngine>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace {

const QString kDomain = QStringLiteral("HouseAds");

ErrorValue houseError(HouseAdNetwork::ErrorCode code, const QString &message)
{
    return ErrorValue{kDomain, int(code), message};
}

// The network's own ads: each can be presented once, like a real SDK's.
template<class Base>
class HouseAd : public Base, public std::enable_shared_from_this<HouseAd<Base>>
{
public:
    HouseAd(HouseAdNetwork *network, AdCreative creative)
        : m_network(network), m_creative(std::move(creative))
    {
    }

protected:
    // The ad must be owned by a shared_ptr, as the load methods create it, or shared_from_this()
    // throws. Once the network is gone, presenting does nothing and the delegate hears nothing.
    void presentOnce(ViewController *root, bool isRewarded, std::function<void()> rewardHandler)
    {
        auto self = this->shared_from_this();
        if (!m_network)
            return;
        // The flag is set before the outcome is known, so an ad whose first presentation fails is
        // used up too. The null controller passed below fails the first check in
        // presentationError().
        if (std::exchange(m_wasPresented, true)) {
            // Report a second presentation of the same ad as a failure, never as a show.
            m_network->present(self, isRewarded, m_creative, nullptr, {});
            return;
        }
        m_network->present(self, isRewarded, m_creative, root, std::move(rewardHandler));
    }

private:
    QPointer<HouseAdNetwork> m_network;
    AdCreative m_creative;
    bool m_wasPresented = false;
};

class HouseInterstitialAd final : public HouseAd<InterstitialAd>
{
public:
    using HouseAd::HouseAd;
    void present(ViewController *rootViewController) override
    {
        presentOnce(rootViewController, false, {});
    }
};

class HouseRewardedAd final : public HouseAd<RewardedAd>
{
public:
    using HouseAd::HouseAd;
    void present(ViewController *rootViewController,
                 std::function<void()> userDidEarnRewardHandler) override
    {
        presentOnce(rootViewController, true, std::move(userDidEarnRewardHandler));
    }
};

} // namespace

HouseAdNetwork::HouseAdNetwork(Clock &clock, QObject *parent) : QObject(parent), m_clock(clock) {}

HouseAdNetwork::~HouseAdNetwork() = default;

HouseAdNetwork &HouseAdNetwork::shared()
{
    // Lives for the run, like the SDK it stands in for.
    static auto *network = new HouseAdNetwork(Clock::system());
    return *network;
}

HouseAdNetwork *HouseAdNetwork::create(QQmlEngine *, QJSEngine *)
{
    HouseAdNetwork *network = &shared();
    // Without this the QML engine would take ownership of the singleton and delete it at shutdown,
    // while C++ code still refers to it.
    QJSEngine::setObjectOwnership(network, QJSEngine::CppOwnership);
    return network;
}

// Binds the SDK's shared entry point to this network, so code written against MobileAds needs no
// knowledge of it.
MobileAds &MobileAds::shared()
{
    return HouseAdNetwork::shared();
}

void HouseAdNetwork::setSettings(std::optional<HouseAdSettings> settings)
{
    m_pinned = settings;
}

HouseAdSettings HouseAdNetwork::settings() const
{
    // Unpinned settings are read again at each call, so two calls in a row may differ.
    return m_pinned ? *m_pinned : HouseAdSettings::current();
}

HouseAdNetwork::Counts HouseAdNetwork::counts() const
{
    return m_counts;
}

bool HouseAdNetwork::isValidAdUnitID(const QString &adUnitID)
{
    static const QRegularExpression form(QStringLiteral("^ca-app-pub-\\d{16}/\\d{10}$"));
    return form.match(adUnitID).hasMatch();
}

void HouseAdNetwork::start(std::function<void(const InitializationStatus &)> completion)
{
    ++m_counts.starts;
    m_clock.runAfter(std::chrono::milliseconds(0), this, [completion = std::move(completion)] {
        if (completion)
            completion(InitializationStatus{});
    });
}

// The checks run in a fixed order: identifier, forced failure, fill rate, rotation. A bad
// identifier is therefore reported even when a load error is configured.
HouseAdNetwork::Outcome HouseAdNetwork::decide(const QString &adUnitID,
                                               const HouseAdSettings &settings)
{
    if (!isValidAdUnitID(adUnitID))
        return {std::nullopt, houseError(invalidRequest, QStringLiteral("The ad unit identifier is not valid."))};
    switch (settings.failure) {
    case HouseAdSettings::Failure::loadError:
        return {std::nullopt, houseError(networkError, QStringLiteral("The house-ad network could not be reached."))};
    case HouseAdSettings::Failure::emptyResult:
        // Neither creative nor error: the completion gets both empty and has to cope with that.
        return {};
    case HouseAdSettings::Failure::none:
    // Loading goes on as normal here; this fault shows up later, in presentationError().
    case HouseAdSettings::Failure::presentError:
        break;
    }
    // The random number is at least 0 and below 1, so a rate of 0.25 fills about a quarter of
    // loads. Rates of 0 and 1 skip the draw and are exact.
    const bool filled = settings.fillRate >= 1.0
        || (settings.fillRate > 0.0 && QRandomGenerator::global()->generateDouble() < settings.fillRate);
    if (!filled)
        return {std::nullopt, houseError(noFill, QStringLiteral("No ad is available to show."))};
    const auto &creatives = AdCreative::houseCreatives();
    // The index is shared by the three ad kinds and moves only on a filled load. With five
    // creatives it runs 0, 1, 2, 3, 4 and back to 0.
    const AdCreative creative = creatives.at(m_nextCreative % creatives.size());
    m_nextCreative = (m_nextCreative + 1) % creatives.size();
    return {creative, std::nullopt};
}

void HouseAdNetwork::loadInterstitial(const QString &adUnitID, const AdRequest &,
                                      InterstitialCompletion completion)
{
    ++m_counts.interstitialLoads;
    // One snapshot sets both the latency and the result, so a settings change while the load is
    // pending does not affect it.
    const HouseAdSettings current = settings();
    m_clock.runAfter(std::chrono::milliseconds(current.loadLatencyMs), this,
                     [this, adUnitID, current, completion = std::move(completion)] {
                         Outcome outcome = decide(adUnitID, current);
                         if (outcome.creative)
                             completion(std::make_shared<HouseInterstitialAd>(this, *outcome.creative), std::nullopt);
                         else
                             completion(nullptr, outcome.error);
                     });
}

void HouseAdNetwork::loadRewarded(const QString &adUnitID, const AdRequest &,
                                  RewardedCompletion completion)
{
    ++m_counts.rewardedLoads;
    const HouseAdSettings current = settings();
    m_clock.runAfter(std::chrono::milliseconds(current.loadLatencyMs), this,
                     [this, adUnitID, current, completion = std::move(completion)] {
                         Outcome outcome = decide(adUnitID, current);
                         if (outcome.creative)
                             completion(std::make_shared<HouseRewardedAd>(this, *outcome.creative), std::nullopt);
                         else
                             completion(nullptr, outcome.error);
                     });
}

void HouseAdNetwork::loadBanner(const QString &adUnitID, QSize, const AdRequest &,
                                QObject *context, BannerCompletion completion)
{
    ++m_counts.bannerLoads;
    const HouseAdSettings current = settings();
    // Held weakly, because the asking object can be destroyed during the latency.
    QPointer<QObject> asker(context);
    m_clock.runAfter(std::chrono::milliseconds(current.loadLatencyMs), this,
                     [this, asker, hadAsker = context != nullptr, adUnitID, current,
                      completion = std::move(completion)] {
                         // Separates an asker that has died, whose answer is dropped, from a call
                         // made without one, which is still answered. Returning before decide()
                         // also leaves the rotation where it was.
                         if (hadAsker && !asker)
                             return;
                         Outcome outcome = decide(adUnitID, current);
                         completion(outcome.creative, outcome.error);
                     });
}

HouseFullScreenPresentation *HouseAdNetwork::presentation() const
{
    return m_presentation;
}

// The first failing check decides the message. The null check has to come first, since the later
// ones use the controller.
std::optional<ErrorValue> HouseAdNetwork::presentationError(ViewController *root) const
{
    if (!root)
        return houseError(presentationFailed, QStringLiteral("There is no view controller to present the ad from."));
    if (!root->window())
        return houseError(presentationFailed, QStringLiteral("The view controller is not in a window."));
    if (m_presentation)
        return houseError(presentationFailed, QStringLiteral("Another ad is already on screen."));
    if (root->presentedViewController())
        return houseError(presentationFailed, QStringLiteral("The view controller is already presenting."));
    // Read now and not taken from the load, so a fault switched on after loading still applies.
    if (settings().failure == HouseAdSettings::Failure::presentError)
        return houseError(presentationFailed, QStringLiteral("The house ad could not be shown."));
    return std::nullopt;
}

void HouseAdNetwork::present(std::shared_ptr<FullScreenAd> ad, bool isRewarded,
                             const AdCreative &creative, ViewController *rootViewController,
                             std::function<void()> rewardHandler)
{
    // Checked before anything changes, so a refused ad leaves the one on screen untouched.
    if (auto error = presentationError(rootViewController)) {
        // Reported later, as a phone SDK does: the caller's present() has returned by then.
        m_clock.runAfter(std::chrono::milliseconds(0), this, [ad, error = *error] {
            if (auto *delegate = ad->fullScreenContentDelegate())
                delegate->adDidFailToPresentFullScreenContent(*ad, error);
        });
        return;
    }
    const auto kind = isRewarded ? HouseFullScreenPresentation::Rewarded
                                 : HouseFullScreenPresentation::Interstitial;
    auto *presentation = new HouseFullScreenPresentation(kind, creative, settings().rewardSeconds, this);
    presentation->setRewardHandler(std::move(rewardHandler));
    rootViewController->present(presentation);
    m_presentation = presentation;
    // Keeps the ad alive while it is on screen, even if the app drops its own pointer. Both
    // members are set before the signal, so its handlers see a complete state.
    m_presentedAd = std::move(ad);
    emit presentationChanged();
    if (isRewarded)
        scheduleTick(presentation);
}

void HouseAdNetwork::scheduleTick(HouseFullScreenPresentation *presentation)
{
    // Each tick schedules the next, one second apart, until the reward is earned. With no seconds
    // left the tick is due without delay.
    const auto delay = std::chrono::milliseconds(presentation->secondsRemaining() > 0 ? 1000 : 0);
    m_clock.runAfter(delay, presentation, [this, presentation] {
        // A closed presentation can outlive its place on screen until its deferred deletion, so a
        // late tick ends the chain here.
        if (presentation != m_presentation)
            return;
        presentation->tick();
        if (!presentation->isRewardEarned())
            scheduleTick(presentation);
    });
}

void HouseAdNetwork::closePresentation(HouseFullScreenPresentation *presentation)
{
    // Ignores null, a second close and a presentation that is no longer current, so the delegate
    // is told of a dismissal only once.
    if (!presentation || presentation != m_presentation)
        return;
    presentation->dismiss();
    // The state is cleared before the delegate is called, so a delegate that presents its next ad
    // from the callback is not refused because of this one. The local pointer keeps the ad alive
    // through that call.
    m_presentation = nullptr;
    std::shared_ptr<FullScreenAd> ad = std::exchange(m_presentedAd, nullptr);
    emit presentationChanged();
    // Deletion waits for the event loop, so a method of the presentation that led to this call can
    // still return.
    presentation->deleteLater();
    if (auto *delegate = ad->fullScreenContentDelegate())
        delegate->adDidDismissFullScreenContent(*ad);
}
