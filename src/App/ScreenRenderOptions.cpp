/*
 * Keeps the render folder in one process-wide string and reads the clip and photo paths from the
 * environment on each call.
 */
#include "App/ScreenRenderOptions.h"

#include "Models/BrushStroke.h"
#include "Platform/Imaging/Image.h"

#include <QDir>
#include <QImageReader>

namespace {
// Shared by the static setter and the QML singleton, so the folder can be set before QML makes the
// object. QML sees a CONSTANT property, so bindings do not follow later changes.
QString &directory()
{
    static QString value;
    return value;
}
} // namespace

void ScreenRenderOptions::setOutputDirectory(const QString &folder)
{
    directory() = folder;
    if (!folder.isEmpty())
        QDir().mkpath(folder);
}

QString ScreenRenderOptions::outputDirectory() const
{
    return directory();
}

QString ScreenRenderOptions::renderClip() const
{
    return qEnvironmentVariable("QUIVENDA_RENDER_CLIP");
}

QString ScreenRenderOptions::renderPhoto() const
{
    return qEnvironmentVariable("QUIVENDA_RENDER_PHOTO");
}

QVariant ScreenRenderOptions::stroke(const QVariantList &points, const QColor &color, double lineWidth) const
{
    return QVariant::fromValue(BrushStroke::through(points, color, lineWidth));
}

QVariant ScreenRenderOptions::photo() const
{
    QImageReader reader(renderPhoto());
    // Applies the orientation stored in the file's metadata, which read() otherwise ignores.
    reader.setAutoTransform(true);
    const QImage bitmap = reader.read();
    return bitmap.isNull() ? QVariant() : QVariant::fromValue(Image(bitmap));
}
