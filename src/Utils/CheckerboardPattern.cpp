/*
 * Counts a checkerboard's cells and lists its grey ones, with both counts rounded up by one shared
 * helper.
 */
#include "Utils/CheckerboardPattern.h"

#include <cmath>

namespace {

int cellsAlong(double length)
{
    // Written as a negation so that NaN also gives 0 instead of reaching the cast to int.
    if (!(length > 0))
        return 0;
    return int(std::ceil(length / CheckerboardPattern::cellSize));
}

}

int CheckerboardPattern::columns(double width)
{
    return cellsAlong(width);
}

int CheckerboardPattern::rows(double height)
{
    return cellsAlong(height);
}

QList<QRectF> CheckerboardPattern::greyCells(QSizeF area)
{
    const int across = columns(area.width());
    const int down = rows(area.height());
    QList<QRectF> cells;
    if (across == 0 || down == 0)
        return cells;
    // Half the cells, rounded up: 3 by 3 cells hold 5 grey ones.
    cells.reserve((qsizetype(across) * down + 1) / 2);
    for (int r = 0; r < down; ++r) {
        for (int c = r % 2; c < across; c += 2)
            cells.append(QRectF(c * cellSize, r * cellSize, cellSize, cellSize));
    }
    return cells;
}

QColor CheckerboardPattern::grey()
{
    const int level = qRound(0.92 * 255);
    return QColor(level, level, level);
}
