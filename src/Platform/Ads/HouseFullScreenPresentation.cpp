/*
 * Counts a rewarded ad down one tick at a time and hands out its reward at zero; ticks leave an
 * interstitial untouched. Closing is passed on to the network. A reward handler has to be set
 * before the tick that earns the reward, because that tick is the one that takes it.
 */
#include "Platform/Ads/HouseFullScreenPresentation.h"

#include "Platform/Ads/HouseAdNetwork.h"

HouseFullScreenPresentation::HouseFullScreenPresentation(Kind kind, const AdCreative &creative,
                                                         int rewardSeconds, HouseAdNetwork *network)
    : ViewController(network),
      m_kind(kind),
      m_creative(creative),
      m_secondsRemaining(kind == Rewarded ? rewardSeconds : 0),
      m_network(network)
{
}

HouseFullScreenPresentation::Kind HouseFullScreenPresentation::kind() const
{
    return m_kind;
}

AdCreative HouseFullScreenPresentation::creative() const
{
    return m_creative;
}

QVariantMap HouseFullScreenPresentation::creativeFields() const
{
    return m_creative.toVariantMap();
}

int HouseFullScreenPresentation::secondsRemaining() const
{
    return m_secondsRemaining;
}

bool HouseFullScreenPresentation::isRewardEarned() const
{
    return m_isRewardEarned;
}

void HouseFullScreenPresentation::close()
{
    m_network->closePresentation(this);
}

void HouseFullScreenPresentation::setRewardHandler(std::function<void()> handler)
{
    m_rewardHandler = std::move(handler);
}

void HouseFullScreenPresentation::tick()
{
    if (m_kind != Rewarded || m_isRewardEarned)
        return;
    // An ad made with 2 seconds earns on the second tick; one made with 0 skips the decrement and
    // earns on the first.
    if (m_secondsRemaining > 0) {
        --m_secondsRemaining;
        emit secondsRemainingChanged();
    }
    if (m_secondsRemaining > 0)
        return;
    m_isRewardEarned = true;
    emit isRewardEarnedChanged();
    // Emptied before it runs, so the handler fires at most once and what it captured is released
    // afterwards.
    if (auto handler = std::exchange(m_rewardHandler, {}))
        handler();
}
