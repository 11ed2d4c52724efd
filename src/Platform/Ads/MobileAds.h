#pragma once

#include "Platform/Ads/AdCreative.h"
#include "Platform/Ads/AdRequest.h"
#include "Platform/Ads/FullScreenAd.h"
#include "Utils/ErrorValue.h"

#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// The advertising SDK as the app sees it: start it, load full-screen ads and banners.
// This is the seam where a phone's ad SDK would plug in; here the house-ad network sits
// behind it. Completions may come later but always on the main thread.
class MobileAds
{
public:
    struct InitializationStatus
    {
        bool isReady = true;
    };
    // Either an ad or an error; a faulty network may hand over neither.
    using InterstitialCompletion =
        std::function<void(std::shared_ptr<InterstitialAd>, std::optional<ErrorValue>)>;
    using RewardedCompletion =
        std::function<void(std::shared_ptr<RewardedAd>, std::optional<ErrorValue>)>;
    using BannerCompletion =
        std::function<void(std::optional<AdCreative>, std::optional<ErrorValue>)>;

    virtual ~MobileAds() = default;

    virtual void start(std::function<void(const InitializationStatus &)> completion) = 0;
    virtual void loadInterstitial(const QString &adUnitID, const AdRequest &request,
                                  InterstitialCompletion completion) = 0;
    virtual void loadRewarded(const QString &adUnitID, const AdRequest &request,
                              RewardedCompletion completion) = 0;
    // context: the banner asking; a completion due after it is gone is dropped.
    virtual void loadBanner(const QString &adUnitID, QSize size, const AdRequest &request,
                            QObject *context, BannerCompletion completion) = 0;

    // The SDK of the running app.
    static MobileAds &shared();
};
