/*
 * Builds the image addresses that AssetImageProvider takes apart again, so the query keys "radius"
 * and "frame" must match on both sides. create() installs that provider once per engine, which
 * then owns it.
 */
#include "Platform/Presentation/AssetCatalog.h"

#include "Platform/Presentation/AssetImageProvider.h"
#include "Platform/Presentation/AssetPictures.h"

#include <QQmlEngine>

AssetCatalog *AssetCatalog::create(QQmlEngine *qmlEngine, QJSEngine *)
{
    if (qmlEngine && !qmlEngine->imageProvider(AssetImageProvider::providerId))
        qmlEngine->addImageProvider(AssetImageProvider::providerId, new AssetImageProvider);
    return new AssetCatalog;
}

bool AssetCatalog::contains(const QString &name) const
{
    return AssetPictures::names().contains(name);
}

QString AssetCatalog::source(const QString &name, double cornerRadius, double frameWidth) const
{
    QString address = QStringLiteral("image://%1/%2").arg(AssetImageProvider::providerId, name);
    // A radius has a meaning only relative to its frame width, so unless both are positive the
    // address carries no query.
    if (cornerRadius > 0 && frameWidth > 0)
        address += QStringLiteral("?radius=%1&frame=%2").arg(cornerRadius).arg(frameWidth);
    return address;
}
