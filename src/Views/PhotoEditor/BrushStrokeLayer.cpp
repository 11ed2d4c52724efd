#include "Views/PhotoEditor/BrushStrokeLayer.h"

#include "Utils/BrushStrokePainter.h"

BrushStrokeLayer::BrushStrokeLayer(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void BrushStrokeLayer::setStrokes(const QVariantList &strokes)
{
    m_strokeValues = strokes;
    m_strokes.clear();
    for (const QVariant &stroke : strokes) {
        if (stroke.canConvert<BrushStroke>())
            m_strokes.append(stroke.value<BrushStroke>());
    }
    emit strokesChanged();
    update();
}

void BrushStrokeLayer::paint(QPainter *painter)
{
    BrushStrokePainter::paint(*painter, m_strokes);
}
