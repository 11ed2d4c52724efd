#pragma once

#include "Utils/ErrorValue.h"

#include <QObject>

class BannerView;

// Told whether a banner view got an ad. Called on the main thread. Implemented by a
// QObject, which the banner view holds weakly.
class BannerViewDelegate
{
public:
    virtual ~BannerViewDelegate() = default;
    virtual void bannerViewDidReceiveAd(BannerView &bannerView) = 0;
    virtual void bannerViewDidFailToReceiveAd(BannerView &bannerView, const ErrorValue &error) = 0;
    // The user tapped the ad; its link has been handed on.
    virtual void bannerViewDidRecordClick(BannerView &) {}
};

#define BannerViewDelegate_iid "app.quivenda.BannerViewDelegate"
Q_DECLARE_INTERFACE(BannerViewDelegate, BannerViewDelegate_iid)
