/*
 * Turns the plain maps QML passes in into overlay and caption records and appends them to a copy
 * of a project. Each map goes through one builder, which reads its fields by key and lets absent
 * ones fall back to defaults.
 */
#include "App/ScreenFixtures.h"

#include <QVariantMap>

namespace {

// Empty only when the key is absent or its value is null; a present value that cannot convert
// gives T's default, so a fontSize of "abc" becomes 0, not nullopt.
template <typename T>
std::optional<T> optionalValue(const QVariantMap &map, const QString &key)
{
    const QVariant value = map.value(key);
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.value<T>();
}

OverlayItem overlayFrom(const QVariantMap &map)
{
    // The fallback applies twice: to a missing key and to a label that matches no case.
    const OverlayType type = OverlayType::fromRawValue(map.value(QStringLiteral("type"), QStringLiteral("text")).toString())
                                 .value_or(OverlayType::text);
    // The literals 1, 0, 1 are scale, rotation and opacity; the nullopt is fontName.
    return OverlayItem(QUuid::createUuid(), type, map.value(QStringLiteral("content")).toString(),
                       map.value(QStringLiteral("startTime")).toDouble(), map.value(QStringLiteral("endTime")).toDouble(),
                       map.value(QStringLiteral("posX")).toDouble(), map.value(QStringLiteral("posY")).toDouble(), 1, 0, 1,
                       std::nullopt, optionalValue<double>(map, QStringLiteral("fontSize")),
                       optionalValue<QString>(map, QStringLiteral("textColorHex")));
}

CaptionItem captionFrom(const QVariantMap &map)
{
    return CaptionItem(QUuid::createUuid(), map.value(QStringLiteral("fullText")).toString(),
                       map.value(QStringLiteral("startMs")).toLongLong(), map.value(QStringLiteral("endMs")).toLongLong(), {},
                       CaptionStylePreset(), map.value(QStringLiteral("posY")).toDouble());
}

}

ProjectItem ScreenFixtures::withOverlaysAndCaptions(ProjectItem project, const QVariantList &overlays,
                                                    const QVariantList &captions)
{
    for (const QVariant &overlay : overlays)
        project.overlays.append(overlayFrom(overlay.toMap()));
    for (const QVariant &caption : captions)
        project.captions.append(captionFrom(caption.toMap()));
    return project;
}
