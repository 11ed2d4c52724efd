#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// Where the screen renderer (the app's --render-screens mode) writes its pictures, the clip
// its export steps use (QUIVENDA_RENDER_CLIP) and the photo its photo studio steps load
// (QUIVENDA_RENDER_PHOTO), each "" when unset; QML reads it as the singleton
// ScreenRenderOptions. No gesture of the app draws strokes or loads a photo, so the renderer
// makes them here.
class ScreenRenderOptions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString outputDirectory READ outputDirectory CONSTANT)
    Q_PROPERTY(QString renderClip READ renderClip CONSTANT)
    Q_PROPERTY(QString renderPhoto READ renderPhoto CONSTANT)

public:
    // The only way to make one: QML builds it here, never with a constructor of its own.
    static ScreenRenderOptions *create(QQmlEngine *, QJSEngine *) { return new ScreenRenderOptions; }

    static void setOutputDirectory(const QString &directory);
    QString outputDirectory() const;
    QString renderClip() const;
    QString renderPhoto() const;

    // A brush stroke through `points` (canvas coordinates).
    Q_INVOKABLE QVariant stroke(const QVariantList &points, const QColor &color, double lineWidth) const;
    // The render photo as the photo studio's image value; undefined when there is none.
    Q_INVOKABLE QVariant photo() const;

private:
    ScreenRenderOptions() = default;
};
