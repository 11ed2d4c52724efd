/*
 * Fills an overlay from values its caller supplies and compares two overlays over all their
 * fields, with no checking of ranges or of the order of the times.
 */
#include "Models/OverlayItem.h"

// Strings are taken by value and moved into the fields, so a caller that passes a temporary pays
// for no copy. The trailing optionals default to none in the declaration.
OverlayItem::OverlayItem(QUuid id, OverlayType type, QString content, double startTime,
                         double endTime, double posX, double posY, double scale, double rotation,
                         double opacity, std::optional<QString> fontName,
                         std::optional<double> fontSize, std::optional<QString> textColorHex,
                         std::optional<QString> backgroundColorHex,
                         std::optional<QString> animationStyle)
    : id(id)
    , type(type)
    , content(std::move(content))
    , startTime(startTime)
    , endTime(endTime)
    , posX(posX)
    , posY(posY)
    , scale(scale)
    , rotation(rotation)
    , opacity(opacity)
    , fontName(std::move(fontName))
    , fontSize(fontSize)
    , textColorHex(std::move(textColorHex))
    , backgroundColorHex(std::move(backgroundColorHex))
    , animationStyle(std::move(animationStyle))
{
}

bool operator==(const OverlayItem &a, const OverlayItem &b)
{
    // Two absent optionals are equal, but an absent font name differs from a present empty one.
    // Numbers must match exactly, and a NaN in either overlay makes them unequal.
    return a.id == b.id && a.type == b.type && a.content == b.content
        && a.startTime == b.startTime && a.endTime == b.endTime && a.posX == b.posX
        && a.posY == b.posY && a.scale == b.scale && a.rotation == b.rotation
        && a.opacity == b.opacity && a.fontName == b.fontName && a.fontSize == b.fontSize
        && a.textColorHex == b.textColorHex && a.backgroundColorHex == b.backgroundColorHex
        && a.animationStyle == b.animationStyle;
}
