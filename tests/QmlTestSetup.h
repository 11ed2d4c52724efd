#pragma once

#include <QObject>
#include <QTemporaryDir>

class QQmlEngine;

// Prepares every Qt Quick Test: the app's fonts, and a key-value store in a fresh
// temporary folder so no test sees the user's settings or another test's.
class QmlTestSetup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable();
    void qmlEngineAvailable(QQmlEngine *engine);

private:
    QTemporaryDir m_settingsDir;
};
