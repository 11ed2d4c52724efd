#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

// The app's built-in pictures, painted by our own code rather than stored as files:
// "icon_512" (the app mark, square) and "img_home_hero_banner" (a landscape scene).
// Each is painted at the size asked for, so it is sharp at any scale.
class AssetPictures
{
public:
    AssetPictures() = delete;

    static QStringList names();
    // The picture's own size, the one used when no size is asked for.
    static QSize naturalSize(const QString &name);
    // The picture at `size` (its natural size when empty), corners rounded with a
    // continuous curve of `cornerRadius` (in the picture's pixels; 0 keeps it square).
    // A null image for an unknown name.
    static QImage paint(const QString &name, QSize size = {}, double cornerRadius = 0);
};
