#include "Utils/BrushStrokePainter.h"

#include <QPainter>

QPainterPath BrushStrokePainter::path(const BrushStroke &stroke)
{
    QPainterPath path;
    if (stroke.points.isEmpty())
        return path;
    path.moveTo(stroke.points.first());
    for (qsizetype i = 1; i < stroke.points.size(); ++i)
        path.lineTo(stroke.points[i]);
    return path;
}

QPen BrushStrokePainter::pen(const BrushStroke &stroke)
{
    // The SVG form of the mitre: past the limit (tip distance over half the width) the
    // corner is bevelled, where Qt's own MiterJoin would cut the long tip off instead.
    QPen pen(stroke.color, stroke.lineWidth, Qt::SolidLine, Qt::FlatCap, Qt::SvgMiterJoin);
    pen.setMiterLimit(miterLimit);
    return pen;
}

void BrushStrokePainter::paint(QPainter &painter, const QList<BrushStroke> &strokes)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    for (const BrushStroke &stroke : strokes) {
        // One point has no length: with butt ends it covers nothing.
        if (stroke.points.size() < 2 || !(stroke.lineWidth > 0))
            continue;
        painter.setPen(pen(stroke));
        painter.drawPath(path(stroke));
    }
    painter.restore();
}
