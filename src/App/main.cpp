/*
 * Runs the app from set-up to exit code; the QGuiApplication is declared first so that it outlives
 * the QuivendaApp.
 */
#include "App/QuivendaApp.h"

#include <QGuiApplication>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(QuivendaPlugin)

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    QuivendaApp::configureApplication();
    QuivendaApp app(QuivendaApp::parseArguments(application.arguments()));
    if (!app.showWindow())
        return 1;
    const int code = application.exec();
    // A non-zero event loop code wins over the app's own.
    return code != 0 ? code : app.exitCode();
}
