#include "QmlTestSetup.h"

#include "Platform/Store/KeyValueStore.h"

#include <QFont>
#include <QGuiApplication>
#include <QQmlEngine>

void QmlTestSetup::applicationAvailable()
{
    QFont::insertSubstitutions(QStringLiteral("Inter"), {QStringLiteral("Noto Color Emoji")});
    QGuiApplication::setFont(QFont(QStringLiteral("Inter")));
    KeyValueStore::setStandardLocation(m_settingsDir.path());
}

void QmlTestSetup::qmlEngineAvailable(QQmlEngine *engine)
{
    // As in main(): the module's qmldir, with its QML types, is at qrc:/Quivenda/.
    engine->addImportPath(QStringLiteral("qrc:/"));
}
