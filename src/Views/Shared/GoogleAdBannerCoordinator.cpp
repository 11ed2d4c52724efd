/*
 * Sets a banner view up, asks it to load and passes its answers on as the bound loaded flag. The
 * set-up call loads at once and records the request; later refreshes consult that record, so they
 * load only when none has been made. The view answers through the two delegate callbacks.
 */
#include "Views/Shared/GoogleAdBannerCoordinator.h"

#include "Services/AdMobConfig.h"
#include "Services/AdMobManager.h"

GoogleAdBannerCoordinator::GoogleAdBannerCoordinator(QObject *parent) : QObject(parent) {}

bool GoogleAdBannerCoordinator::isLoaded() const
{
    return m_isLoaded;
}

void GoogleAdBannerCoordinator::setIsLoaded(bool isLoaded)
{
    // An unchanged value emits nothing, so a two-way binding settles instead of echoing.
    if (m_isLoaded == isLoaded)
        return;
    m_isLoaded = isLoaded;
    emit isLoadedChanged();
}

bool GoogleAdBannerCoordinator::didRequestLoad() const
{
    return m_didRequestLoad;
}

void GoogleAdBannerCoordinator::makeBannerView(BannerView *bannerView)
{
    if (!bannerView)
        return;
    bannerView->setAdUnitID(AdMobConfig::bannerUnitID);
    bannerView->setRootViewController(AdMobManager::topViewController());
    // Set before the load, so that the answer finds its receiver.
    bannerView->setDelegate(this);
    requestLoad(bannerView);
}

void GoogleAdBannerCoordinator::updateBannerView(BannerView *bannerView)
{
    if (!bannerView)
        return;
    if (!bannerView->rootViewController())
        bannerView->setRootViewController(AdMobManager::topViewController());
    if (!m_didRequestLoad)
        requestLoad(bannerView);
}

void GoogleAdBannerCoordinator::requestLoad(BannerView *bannerView)
{
    bannerView->load();
    m_didRequestLoad = true;
    emit didRequestLoadChanged();
}

void GoogleAdBannerCoordinator::bannerViewDidReceiveAd(BannerView &)
{
    setIsLoaded(true);
}

void GoogleAdBannerCoordinator::bannerViewDidFailToReceiveAd(BannerView &, const ErrorValue &)
{
    // The request flag stays true, so updateBannerView does not retry after a failure.
    setIsLoaded(false);
}
