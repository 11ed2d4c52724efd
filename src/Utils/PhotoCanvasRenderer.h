#pragma once

#include "Models/BrushStroke.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>

// Where the photo canvas places its picture, and the saved photo: the picture at its own
// resolution with the canvas's strokes over it.
class PhotoCanvasRenderer
{
public:
    PhotoCanvasRenderer() = delete;

    // The platform's standard padding around fitted content, in points.
    static constexpr double standardPadding = 16;

    // The picture scaled to fit inside the area less the padding on every side, aspect
    // kept, centred. Empty when nothing fits.
    static QRectF fittedRect(QSizeF area, QSizeF picture, double padding = standardPadding);

    // The picture with the strokes drawn over it, at the picture's pixel size. Strokes
    // are in canvas points; pictureInCanvas is where the canvas showed the picture, so a
    // stroke lands on the pixels it covered on screen (width scaled alike). What lay
    // outside the picture is cut off.
    static QImage render(const QImage &picture, const QList<BrushStroke> &strokes, const QRectF &pictureInCanvas);
};
