/*
 * Sets up a project's neutral colour settings and compares two gradings. The constructor calls
 * defaultCurve() once for each curve, so the four curves share no point ids.
 */
#include "Models/ColorGradingModel.h"

#include "Models/ListEquality.h"

ColorGradingModel::ColorGradingModel()
    : masterCurvePoints(defaultCurve())
    , redCurvePoints(defaultCurve())
    , greenCurvePoints(defaultCurve())
    , blueCurvePoints(defaultCurve())
    , activeLutFilter(QStringLiteral("None"))
{
}

QList<CurveControlPoint> ColorGradingModel::defaultCurve()
{
    // Black stays at (0,0) and full white at (1,1); the two ids are made anew on each call.
    return {CurveControlPoint(QUuid::createUuid(), 0, 0), CurveControlPoint(QUuid::createUuid(), 1, 1)};
}

bool operator==(const ColorGradingModel &a, const ColorGradingModel &b)
{
    // Curves are compared point by point with their ids, so two curves of the same shape made
    // separately differ. Scalars are compared exactly, with no tolerance.
    return a.brightness == b.brightness && a.contrast == b.contrast && a.saturation == b.saturation
        && a.exposure == b.exposure && a.warmth == b.warmth && a.tint == b.tint
        && a.highlights == b.highlights && a.shadows == b.shadows && a.sharpen == b.sharpen
        && a.vignette == b.vignette
        && elementsEqual(a.masterCurvePoints, b.masterCurvePoints)
        && elementsEqual(a.redCurvePoints, b.redCurvePoints)
        && elementsEqual(a.greenCurvePoints, b.greenCurvePoints)
        && elementsEqual(a.blueCurvePoints, b.blueCurvePoints)
        && a.liftHue == b.liftHue && a.liftSaturation == b.liftSaturation
        && a.gammaHue == b.gammaHue && a.gammaSaturation == b.gammaSaturation
        && a.gainHue == b.gainHue && a.gainSaturation == b.gainSaturation
        && a.activeLutFilter == b.activeLutFilter;
}
