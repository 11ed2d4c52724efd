#pragma once

#include <QString>

// The advertising identifiers of the app, in the ad network's documented form
// (fixed prefix, 16-digit publisher number, then "~" or "/" and 10 digits). Only the
// three ad-unit identifiers are handed to the SDK; the application identifier belongs to
// the SDK's own set-up and nothing in the app reads it.
class AdMobConfig
{
public:
    AdMobConfig() = delete;

    static inline const QString appID = QStringLiteral("ca-app-pub-7419305528160342~5820194736");
    static inline const QString interstitialUnitID = QStringLiteral("ca-app-pub-7419305528160342/3168527041");
    static inline const QString rewardedUnitID = QStringLiteral("ca-app-pub-7419305528160342/8046213975");
    static inline const QString bannerUnitID = QStringLiteral("ca-app-pub-7419305528160342/1592730864");
};
