#include "Views/PhotoEditor/BrushStrokeLayer.h"

#include "Utils/BrushStrokePainter.h"

BrushStrokeLayer::BrushStrokeLayer(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void BrushStrokeLayer::setStrokes(const QVariantList &strokes)
{
    m_strokeValues = strokes;
    m_strokes = BrushStroke::listFromValues(strokes);
    emit strokesChanged();
    update();
}

void BrushStrokeLayer::paint(QPainter *painter)
{
    BrushStrokePainter::paint(*painter, m_strokes);
}
