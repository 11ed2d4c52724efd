#pragma once

#include "Models/OverlayType.h"

#include <QString>
#include <QUuid>
#include <optional>

// One timed overlay drawn over the picture. Times are seconds on the project timeline,
// positions fractions of the canvas (0.5 is the centre).
struct OverlayItem
{
    QUuid id;
    OverlayType type;
    QString content;
    double startTime = 0;
    double endTime = 0;
    double posX = 0;
    double posY = 0;
    double scale = 1;
    double rotation = 0;
    double opacity = 1;
    std::optional<QString> fontName;
    std::optional<double> fontSize;
    // Hexadecimal colour texts, the form that Color::hex reads.
    std::optional<QString> textColorHex;
    std::optional<QString> backgroundColorHex;
    std::optional<QString> animationStyle;

    OverlayItem() = default;
    OverlayItem(QUuid id, OverlayType type, QString content, double startTime, double endTime,
                double posX, double posY, double scale, double rotation, double opacity,
                std::optional<QString> fontName = std::nullopt,
                std::optional<double> fontSize = std::nullopt,
                std::optional<QString> textColorHex = std::nullopt,
                std::optional<QString> backgroundColorHex = std::nullopt,
                std::optional<QString> animationStyle = std::nullopt);

    friend bool operator==(const OverlayItem &a, const OverlayItem &b);
};
