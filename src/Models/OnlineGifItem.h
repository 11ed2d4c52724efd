#pragma once

#include <QString>

// One GIF as the GIF search service hands it out: its identifier, two addresses and its
// pixel size. A plain value compared field by field.
struct OnlineGifItem
{
    QString id;
    QString previewUrl;
    QString fullUrl;
    qint64 width = 0;
    qint64 height = 0;

    OnlineGifItem() = default;
    OnlineGifItem(QString id, QString previewUrl, QString fullUrl, qint64 width, qint64 height)
        : id(std::move(id)), previewUrl(std::move(previewUrl)), fullUrl(std::move(fullUrl)),
          width(width), height(height) {}

    friend bool operator==(const OnlineGifItem &a, const OnlineGifItem &b)
    {
        return a.id == b.id && a.previewUrl == b.previewUrl && a.fullUrl == b.fullUrl
            && a.width == b.width && a.height == b.height;
    }
};
