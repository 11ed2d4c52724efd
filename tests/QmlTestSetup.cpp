#include "QmlTestSetup.h"

#include "App/QuivendaApp.h"
#include "Platform/Store/KeyValueStore.h"

#include <QQmlEngine>

void QmlTestSetup::applicationAvailable()
{
    QuivendaApp::configureFonts();
    KeyValueStore::setStandardLocation(m_settingsDir.path());
}

void QmlTestSetup::qmlEngineAvailable(QQmlEngine *engine)
{
    // As in main(): the module's qmldir, with its QML types, is at qrc:/Quivenda/.
    engine->addImportPath(QStringLiteral("qrc:/"));
}
