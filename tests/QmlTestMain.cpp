/*
 * Starts the Qt Quick tests, with QmlTestSetup preparing application and engine.
 */
#include "QmlTestSetup.h"

#include <QtQml/QQmlExtensionPlugin>
#include <QtQuickTest/quicktest.h>

Q_IMPORT_QML_PLUGIN(QuivendaPlugin)

QUICK_TEST_MAIN_WITH_SETUP(quivenda, QmlTestSetup)
