#pragma once

#include "Utils/Palette.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The brand palette for QML: BrandPalette.quivendaBlue and the seven others.
// Not named Palette: QtQuick's own Palette type would win over it wherever QtQuick is
// imported first, and every read would quietly give undefined.
class PaletteQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(BrandPalette)
    QML_SINGLETON
    Q_PROPERTY(QColor quivendaBlue READ quivendaBlue CONSTANT)
    Q_PROPERTY(QColor quivendaBlueHover READ quivendaBlueHover CONSTANT)
    Q_PROPERTY(QColor quivendaDarkBackground READ quivendaDarkBackground CONSTANT)
    Q_PROPERTY(QColor quivendaCardDark READ quivendaCardDark CONSTANT)
    Q_PROPERTY(QColor quivendaCardLight READ quivendaCardLight CONSTANT)
    Q_PROPERTY(QColor quivendaTextPrimary READ quivendaTextPrimary CONSTANT)
    Q_PROPERTY(QColor quivendaTextSecondary READ quivendaTextSecondary CONSTANT)
    Q_PROPERTY(QColor quivendaGreen READ quivendaGreen CONSTANT)

public:
    // The only way to make one: QML builds it here, never with a constructor of its own.
    static PaletteQml *create(QQmlEngine *, QJSEngine *) { return new PaletteQml; }

    QColor quivendaBlue() const { return Palette::quivendaBlue(); }
    QColor quivendaBlueHover() const { return Palette::quivendaBlueHover(); }
    QColor quivendaDarkBackground() const { return Palette::quivendaDarkBackground(); }
    QColor quivendaCardDark() const { return Palette::quivendaCardDark(); }
    QColor quivendaCardLight() const { return Palette::quivendaCardLight(); }
    QColor quivendaTextPrimary() const { return Palette::quivendaTextPrimary(); }
    QColor quivendaTextSecondary() const { return Palette::quivendaTextSecondary(); }
    QColor quivendaGreen() const { return Palette::quivendaGreen(); }

private:
    PaletteQml() = default;
};
