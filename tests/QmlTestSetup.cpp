#include "QmlTestSetup.h"

#include "Platform/Store/KeyValueStore.h"

#include <QFont>
#include <QGuiApplication>

void QmlTestSetup::applicationAvailable()
{
    QFont::insertSubstitutions(QStringLiteral("Inter"), {QStringLiteral("Noto Color Emoji")});
    QGuiApplication::setFont(QFont(QStringLiteral("Inter")));
    KeyValueStore::setStandardLocation(m_settingsDir.path());
}

void QmlTestSetup::qmlEngineAvailable(QQmlEngine *)
{
}
