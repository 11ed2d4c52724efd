#include "Views/PhotoEditor/FittedImageLayer.h"

#include "Utils/PhotoCanvasRenderer.h"

#include <QPainter>

FittedImageLayer::FittedImageLayer(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void FittedImageLayer::setImage(const QVariant &image)
{
    m_value = image;
    m_upright = image.canConvert<::Image>() ? image.value<::Image>().uprightBitmap() : QImage();
    emit imageChanged();
    emit paintedRectChanged();
    update();
}

void FittedImageLayer::setPadding(double padding)
{
    if (m_padding == padding)
        return;
    m_padding = padding;
    emit paddingChanged();
    emit paintedRectChanged();
    update();
}

QRectF FittedImageLayer::paintedRect() const
{
    if (m_upright.isNull())
        return {};
    return PhotoCanvasRenderer::fittedRect(size(), QSizeF(m_upright.size()), m_padding);
}

void FittedImageLayer::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        emit paintedRectChanged();
}

void FittedImageLayer::paint(QPainter *painter)
{
    if (m_upright.isNull())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(paintedRect(), m_upright);
}
