#pragma once

#include "Platform/Ads/AdCreative.h"
#include "Platform/Presentation/ViewController.h"

#include <QtQml/qqmlregistration.h>
#include <functional>

class HouseAdNetwork;

// A house ad on screen: the controller it adds over the presenting one, and what the
// full-screen ad layer draws (creative, countdown, close button).
class HouseFullScreenPresentation : public ViewController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the house-ad network when it presents an ad.")
    Q_PROPERTY(Kind kind READ kind CONSTANT)
    Q_PROPERTY(QVariantMap creative READ creativeFields CONSTANT)
    Q_PROPERTY(int secondsRemaining READ secondsRemaining NOTIFY secondsRemainingChanged)
    Q_PROPERTY(bool isRewardEarned READ isRewardEarned NOTIFY isRewardEarnedChanged)

public:
    enum Kind { Interstitial, Rewarded };
    Q_ENUM(Kind)

    HouseFullScreenPresentation(Kind kind, const AdCreative &creative, int rewardSeconds,
                                HouseAdNetwork *network);

    Kind kind() const;
    AdCreative creative() const;
    QVariantMap creativeFields() const;
    // Rewarded only: seconds left before the reward; 0 once it is earned.
    int secondsRemaining() const;
    bool isRewardEarned() const;

    // The close button. A rewarded ad closed before the countdown ends earns nothing.
    Q_INVOKABLE void close();

    // The network counts the rewarded ad down by one second.
    void tick();
    void setRewardHandler(std::function<void()> handler);

signals:
    void secondsRemainingChanged();
    void isRewardEarnedChanged();

private:
    Kind m_kind;
    AdCreative m_creative;
    int m_secondsRemaining;
    bool m_isRewardEarned = false;
    std::function<void()> m_rewardHandler;
    HouseAdNetwork *m_network;
};
