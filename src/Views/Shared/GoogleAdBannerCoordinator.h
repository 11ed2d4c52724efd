#pragma once

#include "Platform/Ads/BannerView.h"
#include "Platform/Ads/BannerViewDelegate.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The sponsored banner card's delegate of its banner view. It writes the card's isLoaded
// through its required isLoaded property (the card binds it both ways) and sets the view
// up once: unit, presenting controller, delegate, one load.
class GoogleAdBannerCoordinator : public QObject, public BannerViewDelegate
{
    Q_OBJECT
    Q_INTERFACES(BannerViewDelegate)
    QML_ELEMENT
    Q_PROPERTY(bool isLoaded READ isLoaded WRITE setIsLoaded NOTIFY isLoadedChanged REQUIRED)
    Q_PROPERTY(bool didRequestLoad READ didRequestLoad NOTIFY didRequestLoadChanged)

public:
    explicit GoogleAdBannerCoordinator(QObject *parent = nullptr);

    bool isLoaded() const;
    void setIsLoaded(bool isLoaded);
    bool didRequestLoad() const;

    // Once per banner view, right after it is made at its size.
    Q_INVOKABLE void makeBannerView(BannerView *bannerView);
    // Each time the card is refreshed: fills in a missing root controller, and loads only
    // if no load was asked for yet.
    Q_INVOKABLE void updateBannerView(BannerView *bannerView);

    void bannerViewDidReceiveAd(BannerView &bannerView) override;
    void bannerViewDidFailToReceiveAd(BannerView &bannerView, const ErrorValue &error) override;

signals:
    void isLoadedChanged();
    void didRequestLoadChanged();

private:
    void requestLoad(BannerView *bannerView);

    bool m_isLoaded = false;
    bool m_didRequestLoad = false;
};
