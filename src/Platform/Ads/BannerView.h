#pragma once

#include "Platform/Ads/AdCreative.h"
#include "Platform/Ads/AdRequest.h"
#include "Platform/Presentation/ViewController.h"
#include "Utils/ErrorValue.h"

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QtQml/qqmlregistration.h>

class MobileAds;

// A banner slot of the SDK: a fixed ad size, an ad unit, the controller it would present
// from, and a delegate told whether an ad came. BannerAdView.qml draws it.
class BannerView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AdSize adSize READ adSize WRITE setAdSize NOTIFY adSizeChanged)
    Q_PROPERTY(QSize size READ size NOTIFY adSizeChanged)
    Q_PROPERTY(QString adUnitID READ adUnitID WRITE setAdUnitID NOTIFY adUnitIDChanged)
    Q_PROPERTY(ViewController *rootViewController READ rootViewController WRITE setRootViewController NOTIFY rootViewControllerChanged)
    Q_PROPERTY(QObject *delegate READ delegate WRITE setDelegate NOTIFY delegateChanged)
    Q_PROPERTY(bool hasAd READ hasAd NOTIFY adChanged)
    Q_PROPERTY(QVariantMap creative READ creativeFields NOTIFY adChanged)
    Q_PROPERTY(int loadCount READ loadCount NOTIFY loadCountChanged)

public:
    enum AdSize { Banner, MediumRectangle };
    Q_ENUM(AdSize)

    explicit BannerView(QObject *parent = nullptr);

    // 320 x 50 for the standard banner, 300 x 250 for the medium rectangle.
    static QSize sizeFor(AdSize adSize);

    AdSize adSize() const;
    void setAdSize(AdSize adSize);
    QSize size() const;
    QString adUnitID() const;
    void setAdUnitID(const QString &adUnitID);
    ViewController *rootViewController() const;
    void setRootViewController(ViewController *controller);
    QObject *delegate() const;
    // delegate must implement BannerViewDelegate; it is held weakly.
    void setDelegate(QObject *delegate);

    bool hasAd() const;
    AdCreative creative() const;
    QVariantMap creativeFields() const;
    // How many loads this view has been asked for.
    int loadCount() const;

    Q_INVOKABLE void load();
    // A tap on the ad: the delegate hears of the click and the creative's link opens.
    // Without an ad it does nothing.
    Q_INVOKABLE void recordClick();
    void load(const AdRequest &request);

    // The SDK this view loads from; the app's shared one unless set.
    void setMobileAds(MobileAds *ads);

signals:
    void adSizeChanged();
    void adUnitIDChanged();
    void rootViewControllerChanged();
    void delegateChanged();
    void adChanged();
    void loadCountChanged();

private:
    void finishLoad(std::optional<AdCreative> creative, std::optional<ErrorValue> error);

    AdSize m_adSize = Banner;
    QString m_adUnitID;
    QPointer<ViewController> m_rootViewController;
    QPointer<QObject> m_delegate;
    std::optional<AdCreative> m_creative;
    MobileAds *m_ads = nullptr;
    int m_loadCount = 0;
};
