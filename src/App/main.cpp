#include <QFont>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(QuivendaPlugin)

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("Quivenda"));
    QGuiApplication::setApplicationName(QStringLiteral("Quivenda"));
    // Inter lacks colour emoji; let mixed texts fall back to the colour font.
    QFont::insertSubstitutions(QStringLiteral("Inter"), {QStringLiteral("Noto Color Emoji")});
    QGuiApplication::setFont(QFont(QStringLiteral("Inter")));

    QQmlApplicationEngine engine;
    // The module's qmldir lives at qrc:/Quivenda/; Qt 6.4 does not search qrc:/ by itself,
    // and without the qmldir only the C++ types of the module would be found.
    engine.addImportPath(QStringLiteral("qrc:/"));
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
                     [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/Quivenda/App/AppWindow.qml")));
    return app.exec();
}
