#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What a house ad shows: one of the app's own features, drawn by the ad views in QML.
struct AdCreative
{
    Q_GADGET
    QML_VALUE_TYPE(adCreative)
    Q_PROPERTY(QString headline MEMBER headline)
    Q_PROPERTY(QString body MEMBER body)
    Q_PROPERTY(QString symbolName MEMBER symbolName)
    Q_PROPERTY(QString callToAction MEMBER callToAction)
    Q_PROPERTY(QColor startColor MEMBER startColor)
    Q_PROPERTY(QColor endColor MEMBER endColor)

public:
    QString headline;
    QString body;
    QString symbolName;
    QString callToAction;
    QColor startColor;
    QColor endColor;

    // The house ads, in the order the network rotates through them.
    static const QList<AdCreative> &houseCreatives();

    friend bool operator==(const AdCreative &, const AdCreative &) = default;
};
