/*
 * Loads an ad for one slot, keeps the last creative that arrived and reports the result by signal
 * and delegate. load hands the ad unit and size to the network, whose completion comes back
 * through finishLoad; recordClick then works from the creative stored there. The setters signal
 * only a real change and never start a load, so the unit and size must be set before load is
 * called.
 */
#include "Platform/Ads/BannerView.h"

#include "Platform/Ads/BannerViewDelegate.h"
#include "Platform/Ads/MobileAds.h"
#include "Platform/Presentation/OutsideLinks.h"
#include "Platform/Presentation/ViewController.h"

BannerView::BannerView(QObject *parent) : QObject(parent) {}

QSize BannerView::sizeFor(AdSize adSize)
{
    return adSize == MediumRectangle ? QSize(300, 250) : QSize(320, 50);
}

BannerView::AdSize BannerView::adSize() const
{
    return m_adSize;
}

void BannerView::setAdSize(AdSize adSize)
{
    if (m_adSize == adSize)
        return;
    m_adSize = adSize;
    emit adSizeChanged();
}

QSize BannerView::size() const
{
    return sizeFor(m_adSize);
}

QString BannerView::adUnitID() const
{
    return m_adUnitID;
}

void BannerView::setAdUnitID(const QString &adUnitID)
{
    if (m_adUnitID == adUnitID)
        return;
    m_adUnitID = adUnitID;
    emit adUnitIDChanged();
}

ViewController *BannerView::rootViewController() const
{
    return m_rootViewController;
}

void BannerView::setRootViewController(ViewController *controller)
{
    if (m_rootViewController == controller)
        return;
    m_rootViewController = controller;
    emit rootViewControllerChanged();
}

QObject *BannerView::delegate() const
{
    return m_delegate;
}

void BannerView::setDelegate(QObject *delegate)
{
    if (m_delegate == delegate)
        return;
    m_delegate = delegate;
    emit delegateChanged();
}

bool BannerView::hasAd() const
{
    return m_creative.has_value();
}

AdCreative BannerView::creative() const
{
    return m_creative.value_or(AdCreative{});
}

QVariantMap BannerView::creativeFields() const
{
    return m_creative ? m_creative->toVariantMap() : QVariantMap{};
}

int BannerView::loadCount() const
{
    return m_loadCount;
}

void BannerView::load()
{
    load(AdRequest{});
}

void BannerView::load(const AdRequest &request)
{
    // Counts requests, so a load that later fails is included.
    ++m_loadCount;
    emit loadCountChanged();
    MobileAds &ads = m_ads ? *m_ads : MobileAds::shared();
    // The completion may run after this view is destroyed. The weak pointer is null by then, and
    // the result is dropped instead of reaching a dead object.
    QPointer<BannerView> self(this);
    ads.loadBanner(m_adUnitID, size(), request, this,
                   [self](std::optional<AdCreative> creative, std::optional<ErrorValue> error) {
                       if (self)
                           self->finishLoad(std::move(creative), std::move(error));
                   });
}

void BannerView::recordClick()
{
    if (!m_creative)
        return;
    // A copy, since the delegate is called before the link opens, and a load it starts that
    // completes at once would replace m_creative.
    const AdCreative clicked = *m_creative;
    if (auto *delegate = qobject_cast<BannerViewDelegate *>(m_delegate.data()))
        delegate->bannerViewDidRecordClick(*this);
    OutsideLinks::shared().openAddressSetting(clicked.linkKey, clicked.defaultLink);
}

void BannerView::setMobileAds(MobileAds *ads)
{
    m_ads = ads;
}

void BannerView::finishLoad(std::optional<AdCreative> creative, std::optional<ErrorValue> error)
{
    // Null when no delegate is set, when it has been destroyed or when it does not implement the
    // interface; adChanged is emitted regardless.
    auto *delegate = qobject_cast<BannerViewDelegate *>(m_delegate.data());
    // A creative wins even if an error came with it.
    if (creative) {
        m_creative = std::move(creative);
        emit adChanged();
        if (delegate)
            delegate->bannerViewDidReceiveAd(*this);
        return;
    }
    // A banner that had an ad keeps showing it; the delegate still hears of the failure.
    const ErrorValue reported = error.value_or(
        ErrorValue{QStringLiteral("QuivendaAds"), 0, QStringLiteral("The banner load returned nothing.")});
    if (delegate)
        delegate->bannerViewDidFailToReceiveAd(*this, reported);
}
