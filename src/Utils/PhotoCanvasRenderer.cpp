/*
 * Fits a picture into a padded area and, for saving, maps strokes from that placement back to the
 * picture's pixels.
 */
#include "Utils/PhotoCanvasRenderer.h"

#include "Utils/BrushStrokePainter.h"

#include <QPainter>

QRectF PhotoCanvasRenderer::fittedRect(QSizeF area, QSizeF picture, double padding)
{
    const QSizeF room(area.width() - 2 * padding, area.height() - 2 * padding);
    if (!(room.width() > 0) || !(room.height() > 0) || picture.isEmpty())
        return {};
    const QSizeF fitted = picture.scaled(room, Qt::KeepAspectRatio);
    return QRectF(QPointF(padding + (room.width() - fitted.width()) / 2, padding + (room.height() - fitted.height()) / 2),
                  fitted);
}

QImage PhotoCanvasRenderer::render(const QImage &picture, const QList<BrushStroke> &strokes, const QRectF &pictureInCanvas)
{
    QImage result = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (result.isNull() || pictureInCanvas.isEmpty())
        return result;
    QPainter painter(&result);
    // Scale is set before translate, so a point is shifted first and scaled second: for a picture
    // shown 200 wide at x = 16 and 1000 pixels wide, canvas x = 116 lands on pixel 500.
    painter.scale(result.width() / pictureInCanvas.width(), result.height() / pictureInCanvas.height());
    painter.translate(-pictureInCanvas.topLeft());
    BrushStrokePainter::paint(painter, strokes);
    return result;
}
