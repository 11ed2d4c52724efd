#pragma once

#include "Platform/Ads/HouseAdSettings.h"
#include "Platform/Ads/HouseFullScreenPresentation.h"
#include "Platform/Ads/MobileAds.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <optional>

class Clock;
class QJSEngine;
class QQmlEngine;

// The local ad network behind the SDK seam: it serves the app's own creatives. Fill,
// latency and faults follow HouseAdSettings (read afresh for every load, unless a test
// pins them); time comes from a Clock. Everything it reports arrives on the main thread.
// QML's full-screen ad layer draws its current presentation.
class HouseAdNetwork : public QObject, public MobileAds
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(HouseFullScreenPresentation *presentation READ presentation NOTIFY presentationChanged)

public:
    // Error codes of the "HouseAds" domain.
    enum ErrorCode { invalidRequest = 1, networkError = 2, noFill = 3, presentationFailed = 4 };

    struct Counts
    {
        int starts = 0;
        int interstitialLoads = 0;
        int rewardedLoads = 0;
        int bannerLoads = 0;
    };

    explicit HouseAdNetwork(Clock &clock, QObject *parent = nullptr);
    ~HouseAdNetwork() override;

    static HouseAdNetwork &shared();
    static HouseAdNetwork *create(QQmlEngine *, QJSEngine *);

    // Pins the settings (none: read them at each load again).
    void setSettings(std::optional<HouseAdSettings> settings);
    HouseAdSettings settings() const;
    // Requests received so far, per kind.
    Counts counts() const;

    void start(std::function<void(const InitializationStatus &)> completion) override;
    void loadInterstitial(const QString &adUnitID, const AdRequest &request,
                          InterstitialCompletion completion) override;
    void loadRewarded(const QString &adUnitID, const AdRequest &request,
                      RewardedCompletion completion) override;
    void loadBanner(const QString &adUnitID, QSize size, const AdRequest &request,
                    QObject *context, BannerCompletion completion) override;

    HouseFullScreenPresentation *presentation() const;

    // Used by the house ads and their presentation.
    void present(std::shared_ptr<FullScreenAd> ad, bool isRewarded, const AdCreative &creative,
                 ViewController *rootViewController, std::function<void()> rewardHandler);
    void closePresentation(HouseFullScreenPresentation *presentation);

    static bool isValidAdUnitID(const QString &adUnitID);

signals:
    void presentationChanged();

private:
    struct Outcome
    {
        std::optional<AdCreative> creative;
        std::optional<ErrorValue> error;
    };
    Outcome decide(const QString &adUnitID, const HouseAdSettings &settings);
    std::optional<ErrorValue> presentationError(ViewController *root) const;
    void scheduleTick(HouseFullScreenPresentation *presentation);

    Clock &m_clock;
    std::optional<HouseAdSettings> m_pinned;
    Counts m_counts;
    int m_nextCreative = 0;
    QPointer<HouseFullScreenPresentation> m_presentation;
    std::shared_ptr<FullScreenAd> m_presentedAd;
};
