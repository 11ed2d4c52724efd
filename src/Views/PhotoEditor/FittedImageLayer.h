#pragma once

#include "Platform/Imaging/Image.h"

#include <QQuickPaintedItem>
#include <QVariant>
#include <optional>

// Shows a photo (an Image value, upright) scaled to fit inside the item less a padding
// on every side, aspect kept and centred; nothing while it holds no image.
class FittedImageLayer : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant image READ image WRITE setImage NOTIFY imageChanged)
    Q_PROPERTY(double padding READ padding WRITE setPadding NOTIFY paddingChanged)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY imageChanged)
    // Where the image is drawn, in the item's coordinates; empty while there is none.
    Q_PROPERTY(QRectF paintedRect READ paintedRect NOTIFY paintedRectChanged)

public:
    explicit FittedImageLayer(QQuickItem *parent = nullptr);

    QVariant image() const { return m_value; }
    void setImage(const QVariant &image);
    double padding() const { return m_padding; }
    void setPadding(double padding);
    bool hasImage() const { return !m_upright.isNull(); }
    QRectF paintedRect() const;

    void paint(QPainter *painter) override;

signals:
    void imageChanged();
    void paddingChanged();
    void paintedRectChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    QVariant m_value;
    QImage m_upright;
    double m_padding = 0;
};
