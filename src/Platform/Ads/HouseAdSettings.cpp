/*
 * Builds the house network's settings from defaults, the key-value store and the environment. For
 * each setting, lookUp() picks one text, which is then parsed and, for numbers, clamped; a text
 * that fails to parse leaves the default in place.
 */
#include "Platform/Ads/HouseAdSettings.h"

#include "Platform/Store/KeyValueStore.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

std::optional<QString> lookUp(const KeyValueStore &store, const QProcessEnvironment &environment,
                              const QString &key, const QString &variable)
{
    // The choice is made before parsing, so a variable with an unusable value still hides the
    // stored one and the result is the default.
    if (environment.contains(variable))
        return environment.value(variable);
    if (store.contains(key))
        return store.value(key).toString();
    return std::nullopt;
}

std::optional<double> asNumber(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    bool ok = false;
    const double number = text->trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

} // namespace

std::optional<HouseAdSettings::Failure> HouseAdSettings::failureFromName(const QString &name)
{
    // Surrounding spaces are forgiven but case is not: "LoadError" is no match.
    const QString trimmed = name.trimmed();
    if (trimmed == QLatin1String("none"))
        return Failure::none;
    if (trimmed == QLatin1String("loadError"))
        return Failure::loadError;
    if (trimmed == QLatin1String("emptyResult"))
        return Failure::emptyResult;
    if (trimmed == QLatin1String("presentError"))
        return Failure::presentError;
    return std::nullopt;
}

HouseAdSettings HouseAdSettings::read(const KeyValueStore &store,
                                      const QProcessEnvironment &environment)
{
    HouseAdSettings settings;
    if (auto rate = asNumber(lookUp(store, environment, QStringLiteral("Ads/fillRate"),
                                    QStringLiteral("QUIVENDA_ADS_FILL_RATE"))))
        settings.fillRate = std::clamp(*rate, 0.0, 1.0);
    // Clamping in double keeps the conversion to int in range. The fraction is dropped, so 250.9
    // becomes 250, and -5 becomes 0.
    if (auto latency = asNumber(lookUp(store, environment, QStringLiteral("Ads/loadLatencyMs"),
                                       QStringLiteral("QUIVENDA_ADS_LATENCY_MS"))))
        settings.loadLatencyMs = int(std::clamp(*latency, 0.0, 600000.0));
    if (auto name = lookUp(store, environment, QStringLiteral("Ads/failure"),
                           QStringLiteral("QUIVENDA_ADS_FAILURE")))
        if (auto failure = failureFromName(*name))
            settings.failure = *failure;
    // Zero is allowed and leaves no countdown before the reward; the upper bound is one hour.
    if (auto seconds = asNumber(lookUp(store, environment, QStringLiteral("Ads/rewardSeconds"),
                                       QStringLiteral("QUIVENDA_ADS_REWARD_SECONDS"))))
        settings.rewardSeconds = int(std::clamp(*seconds, 0.0, 3600.0));
    return settings;
}

HouseAdSettings HouseAdSettings::current()
{
    return read(KeyValueStore::standard(), QProcessEnvironment::systemEnvironment());
}
