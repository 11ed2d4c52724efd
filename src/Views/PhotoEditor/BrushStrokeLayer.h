#pragma once

#include "Models/BrushStroke.h"

#include <QList>
#include <QQuickPaintedItem>
#include <QVariantList>

// The photo canvas's top layer: the session's brush strokes, in the item's own
// coordinates, drawn as the saved photo draws them.
class BrushStrokeLayer : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // brushStroke values; anything else in the list is skipped.
    Q_PROPERTY(QVariantList strokes READ strokes WRITE setStrokes NOTIFY strokesChanged)

public:
    explicit BrushStrokeLayer(QQuickItem *parent = nullptr);

    QVariantList strokes() const { return m_strokeValues; }
    void setStrokes(const QVariantList &strokes);

    void paint(QPainter *painter) override;

signals:
    void strokesChanged();

private:
    QVariantList m_strokeValues;
    QList<BrushStroke> m_strokes;
};
