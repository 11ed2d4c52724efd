#include "App/ScreenRenderOptions.h"

#include <QDir>

namespace {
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
