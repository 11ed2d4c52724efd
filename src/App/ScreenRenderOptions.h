#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Where the screen renderer (the app's --render-screens mode) writes its pictures, and the
// clip its export steps use (QUIVENDA_RENDER_CLIP, "" when unset); QML reads it as the
// singleton ScreenRenderOptions.
class ScreenRenderOptions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString outputDirectory READ outputDirectory CONSTANT)
    Q_PROPERTY(QString renderClip READ renderClip CONSTANT)

public:
    using QObject::QObject;

    static void setOutputDirectory(const QString &directory);
    QString outputDirectory() const;
    QString renderClip() const;
};
