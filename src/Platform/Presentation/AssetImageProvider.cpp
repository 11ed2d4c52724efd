/*
 * Splits the requested id into a picture name and a query, settles the pixel size and lets
 * AssetPictures paint at that size.
 */
#include "Platform/Presentation/AssetImageProvider.h"

#include "Platform/Presentation/AssetPictures.h"

#include <QUrlQuery>

AssetImageProvider::AssetImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QImage AssetImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    const qsizetype queryStart = id.indexOf(QLatin1Char('?'));
    // Without a query queryStart is -1, and left(-1) returns the whole id.
    const QString name = id.left(queryStart);
    const QUrlQuery query(queryStart >= 0 ? id.mid(queryStart + 1) : QString());
    const QSize natural = AssetPictures::naturalSize(name);
    if (size)
        *size = natural;
    if (natural.isEmpty())
        return {};

    // A side that is not given follows the natural proportions: the 1200 by 1500 banner asked for
    // at width 600 gets height 600 * 1500 / 1200 = 750.
    QSize target = requestedSize;
    if (target.width() <= 0 && target.height() <= 0)
        target = natural;
    else if (target.width() <= 0)
        target.setWidth(qRound(double(target.height()) * natural.width() / natural.height()));
    else if (target.height() <= 0)
        target.setHeight(qRound(double(target.width()) * natural.height() / natural.width()));

    // The radius is given in points of the displayed frame, `frame` wide.
    const double radius = query.queryItemValue(QStringLiteral("radius")).toDouble();
    const double frame = query.queryItemValue(QStringLiteral("frame")).toDouble();
    // Radius 20 on an 84-point frame, painted 168 pixels wide, gives scale 2 and a 40-pixel
    // radius.
    const double scale = frame > 0 ? target.width() / frame : 1.0;
    return AssetPictures::paint(name, target, radius * scale);
}
