#pragma once

#include <QColor>
#include <QList>
#include <QRectF>
#include <QSizeF>

// The transparency checkerboard behind a cut-out: 16-point cells from the top-left
// corner, grey where row + column is even and white elsewhere, the last row and column
// cut off by the area's edges.
class CheckerboardPattern
{
public:
    CheckerboardPattern() = delete;

    static constexpr double cellSize = 16;

    // Cells across and down, counting a cut-off last one; none for an empty side.
    static int columns(double width);
    static int rows(double height);
    // The grey cells, row by row from the top, each a whole cell (painting clips the
    // last ones). An area without width or height has none.
    static QList<QRectF> greyCells(QSizeF area);
    // The sRGB grey of white level 0.92, opaque.
    static QColor grey();
};
