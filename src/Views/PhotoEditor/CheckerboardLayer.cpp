#include "Views/PhotoEditor/CheckerboardLayer.h"

#include "Utils/CheckerboardPattern.h"

#include <QPainter>

CheckerboardLayer::CheckerboardLayer(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setOpaquePainting(true);
    setFillColor(Qt::white);
}

void CheckerboardLayer::paint(QPainter *painter)
{
    const QColor grey = CheckerboardPattern::grey();
    for (const QRectF &cell : CheckerboardPattern::greyCells(size()))
        painter->fillRect(cell, grey);
}
