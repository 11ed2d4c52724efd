#pragma once

#include "Models/CurveControlPoint.h"

#include <QList>
#include <QString>

// The colour settings of one project. The record enforces no range on any value.
struct ColorGradingModel
{
    double brightness = 0;
    double contrast = 0;
    double saturation = 0;
    double exposure = 0;
    double warmth = 0;
    double tint = 0;
    double highlights = 0;
    double shadows = 0;
    double sharpen = 0;
    double vignette = 0;
    QList<CurveControlPoint> masterCurvePoints;
    QList<CurveControlPoint> redCurvePoints;
    QList<CurveControlPoint> greenCurvePoints;
    QList<CurveControlPoint> blueCurvePoints;
    double liftHue = 0;
    double liftSaturation = 0;
    double gammaHue = 0;
    double gammaSaturation = 0;
    double gainHue = 0;
    double gainSaturation = 0;
    QString activeLutFilter;

    // The default grading: every scalar 0, look "None", and four identity curves whose
    // points all get fresh identities, so no two default gradings compare equal.
    ColorGradingModel();

    // The identity curve (0,0)-(1,1) with two freshly made point identities.
    static QList<CurveControlPoint> defaultCurve();

    friend bool operator==(const ColorGradingModel &a, const ColorGradingModel &b);
};
