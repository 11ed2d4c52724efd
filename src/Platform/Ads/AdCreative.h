#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QVariantMap>

// What a house ad shows: one of the app's own features, drawn by the ad views in QML.
struct AdCreative
{
    QString headline;
    QString body;
    QString symbolName;
    QString callToAction;
    QColor startColor;
    QColor endColor;
    // Where a tap on the ad leads: the address held by this settings key (read, never
    // written), else the default.
    QString linkKey;
    QString defaultLink;

    // The fields by name, for the QML views that draw it.
    QVariantMap toVariantMap() const;

    // The house ads, in the order the network rotates through them.
    static const QList<AdCreative> &houseCreatives();

    friend bool operator==(const AdCreative &, const AdCreative &) = default;
};
