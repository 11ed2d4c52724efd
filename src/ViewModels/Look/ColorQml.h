#pragma once

#include "Utils/Color.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// Colours from hexadecimal text for QML: Color.hex("#FF453A").
class ColorQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Color)
    QML_SINGLETON

public:
    // The only way to make one: QML builds it here, never with a constructor of its own.
    static ColorQml *create(QQmlEngine *, QJSEngine *) { return new ColorQml; }

    Q_INVOKABLE QColor hex(const QString &text) const { return Color::hex(text); }

private:
    ColorQml() = default;
};
