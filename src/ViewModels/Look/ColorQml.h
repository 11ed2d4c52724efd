#pragma once

#include "Utils/Color.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Colours from hexadecimal text for QML: Color.hex("#FF453A").
class ColorQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Color)
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QColor hex(const QString &text) const { return Color::hex(text); }
};
