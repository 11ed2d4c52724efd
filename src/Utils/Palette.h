#pragma once

#include <QColor>

// The eight brand colours. Each is made once, on first use, and the same value is
// handed out afterwards; first uses may race on several threads.
class Palette
{
public:
    static const QColor &quivendaBlue();
    static const QColor &quivendaBlueHover();
    static const QColor &quivendaDarkBackground();
    static const QColor &quivendaCardDark();
    static const QColor &quivendaCardLight();
    static const QColor &quivendaTextPrimary();
    static const QColor &quivendaTextSecondary();
    static const QColor &quivendaGreen();
};
