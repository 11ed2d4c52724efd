#pragma once

#include <QQuickImageProvider>

// Serves AssetPictures to QML as image://assets/<name>, with an optional query
// "?radius=<points>" for rounded corners; the radius is scaled to the size requested.
class AssetImageProvider : public QQuickImageProvider
{
public:
    static inline const QString providerId = QStringLiteral("assets");

    AssetImageProvider();
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};
