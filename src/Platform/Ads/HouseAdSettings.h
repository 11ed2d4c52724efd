#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <optional>

class KeyValueStore;

// How the house-ad network behaves. Read from the settings store, then from environment
// variables, which win:
//   Ads/fillRate        QUIVENDA_ADS_FILL_RATE       share of loads that get an ad, 0..1 (1)
//   Ads/loadLatencyMs   QUIVENDA_ADS_LATENCY_MS      time a load takes, in ms (600)
//   Ads/failure         QUIVENDA_ADS_FAILURE         none | loadError | emptyResult |
//                                                    presentError (none)
//   Ads/rewardSeconds   QUIVENDA_ADS_REWARD_SECONDS  rewarded countdown, in s (5)
// Values that do not parse are ignored.
struct HouseAdSettings
{
    enum class Failure { none, loadError, emptyResult, presentError };

    double fillRate = 1.0;
    int loadLatencyMs = 600;
    Failure failure = Failure::none;
    int rewardSeconds = 5;

    static HouseAdSettings read(const KeyValueStore &store, const QProcessEnvironment &environment);
    // From the app's standard store and the process environment.
    static HouseAdSettings current();

    static std::optional<Failure> failureFromName(const QString &name);

    friend bool operator==(const HouseAdSettings &, const HouseAdSettings &) = default;
};
