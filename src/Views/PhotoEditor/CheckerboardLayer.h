#pragma once

#include <QQuickPaintedItem>

// The transparency checkerboard, white with grey cells, filling the item.
class CheckerboardLayer : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit CheckerboardLayer(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;
};
