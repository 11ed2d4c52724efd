#pragma once

#include "Models/BrushStroke.h"

#include <QList>
#include <QPainterPath>
#include <QPen>

class QPainter;

// Draws brush strokes as the photo canvas shows them: straight segments from point to
// point in the stroke's colour and width, butt ends, mitred joins (limit 10), no dashes.
// A stroke without points draws nothing and one of a single point nothing visible.
class BrushStrokePainter
{
public:
    BrushStrokePainter() = delete;

    // Longest mitre, as a ratio of its length to the line width.
    static constexpr double miterLimit = 10;

    static QPainterPath path(const BrushStroke &stroke);
    static QPen pen(const BrushStroke &stroke);
    // In list order, later strokes over earlier ones, through the painter's transform.
    static void paint(QPainter &painter, const QList<BrushStroke> &strokes);
};
