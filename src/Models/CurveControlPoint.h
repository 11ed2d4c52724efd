#pragma once

#include <QUuid>

// One control point of a tone curve; 0 to 1 on both axes on the default curve.
struct CurveControlPoint
{
    QUuid id;
    double x = 0;
    double y = 0;

    CurveControlPoint() = default;
    CurveControlPoint(QUuid id, double x, double y) : id(id), x(x), y(y) {}

    friend bool operator==(const CurveControlPoint &a, const CurveControlPoint &b)
    {
        return a.id == b.id && a.x == b.x && a.y == b.y;
    }
};
