#pragma once

#include "Platform/Ads/FullScreenContentDelegate.h"

#include <QPointer>
#include <functional>

class ViewController;

// A loaded full-screen ad. It can be presented once; what happens then is told to its
// delegate. Main thread only.
class FullScreenAd
{
public:
    virtual ~FullScreenAd() = default;

    // delegate must implement FullScreenContentDelegate; it is held weakly.
    void setFullScreenContentDelegate(QObject *delegate);
    FullScreenContentDelegate *fullScreenContentDelegate() const;

protected:
    QPointer<QObject> m_delegate;
};

// An interstitial: shown full screen until the user closes it.
class InterstitialAd : public FullScreenAd
{
public:
    virtual void present(ViewController *rootViewController) = 0;
};

// A rewarded ad: the network calls the reward handler, on the main thread, once the user
// has earned the reward.
class RewardedAd : public FullScreenAd
{
public:
    virtual void present(ViewController *rootViewController,
                         std::function<void()> userDidEarnRewardHandler) = 0;
};
