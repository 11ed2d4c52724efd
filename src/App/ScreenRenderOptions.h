#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Where the screen renderer (the app's --render-screens mode) writes its pictures; QML
// reads it as the singleton ScreenRenderOptions.
class ScreenRenderOptions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString outputDirectory READ outputDirectory CONSTANT)

public:
    using QObject::QObject;

    static void setOutputDirectory(const QString &directory);
    QString outputDirectory() const;
};
