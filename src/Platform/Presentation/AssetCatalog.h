#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The built-in pictures for QML (singleton `Assets`): Assets.source("icon_512", 20, 84)
// gives the image address of the picture with corners of radius 20 on an 84-point frame.
// Making the singleton registers the picture provider on its engine, so nothing else
// has to set it up.
class AssetCatalog : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Assets)
    QML_SINGLETON

public:
    // The only way QML makes it (no public constructor, so the engine cannot bypass it).
    static AssetCatalog *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    Q_INVOKABLE bool contains(const QString &name) const;
    Q_INVOKABLE QString source(const QString &name, double cornerRadius = 0, double frameWidth = 0) const;

private:
    AssetCatalog() = default;
};
