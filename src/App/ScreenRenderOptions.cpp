#include "App/ScreenRenderOptions.h"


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
}

QString ScreenRenderOptions::outputDirectory() const
{
    return directory();
}
