#include "App/QuivendaApp.h"

#include "App/ScreenRenderOptions.h"
#include "Platform/Media/SampleMedia.h"
#include "Platform/Store/KeyValueStore.h"
#include "Services/AdMobManager.h"
#include "ViewModels/ProjectsViewModel.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QFont>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <cstdio>

QuivendaApp::QuivendaApp(LaunchOptions options, QObject *parent)
    : QObject(parent), m_options(std::move(options))
{
    // The advertising manager's shared instance starts here, before any window exists.
    // Its start returns at once; ads load in the background and the tracking prompt
    // comes 1.2 s later.
    AdMobManager::shared().start();
}

QuivendaApp::~QuivendaApp() = default;

void QuivendaApp::configureApplication()
{
    QGuiApplication::setOrganizationName(QStringLiteral("Quivenda"));
    QGuiApplication::setApplicationName(QStringLiteral("Quivenda"));
    configureFonts();
}

void QuivendaApp::configureFonts()
{
    // Inter Display is Inter with the tighter spacing of the phone's text face, so the
    // screens' lines fit where the phone's do. It lacks colour emoji: mixed texts fall back
    // to the colour font.
    const QString system = QStringLiteral("Inter Display");
    QFont::insertSubstitutions(system, {QStringLiteral("Noto Color Emoji")});
    QGuiApplication::setFont(QFont(system));
}

LaunchOptions QuivendaApp::parseArguments(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption firstFrame(QStringLiteral("exit-after-first-frame"),
                                        QStringLiteral("Report when the first frame is shown, then quit."));
    const QCommandLineOption render(QStringLiteral("render-screens"),
                                    QStringLiteral("Render every screen to PNG files in <folder>, then quit."),
                                    QStringLiteral("folder"));
    parser.addOption(firstFrame);
    parser.addOption(render);
    parser.parse(arguments);
    LaunchOptions options;
    options.exitAfterFirstFrame = parser.isSet(firstFrame);
    options.renderDirectory = parser.value(render);
    return options;
}

bool QuivendaApp::showWindow()
{
    m_engine = std::make_unique<QQmlApplicationEngine>();
    // The module's qmldir, with its QML types, is at qrc:/Quivenda/; Qt 6.4 does not
    // search qrc:/ by itself.
    m_engine->addImportPath(QStringLiteral("qrc:/"));
    ScreenRenderOptions::setOutputDirectory(m_options.renderDirectory);

    const QString root = m_options.renderDirectory.isEmpty()
        ? QStringLiteral("qrc:/Quivenda/App/AppWindow.qml")
        : QStringLiteral("qrc:/Quivenda/App/ScreenRenderer.qml");
    // The root view's project list is decoded while its screens compile.
    ProjectsViewModel::startDecodingStoredList(KeyValueStore::standard());
    m_engine->load(QUrl(root));
    if (m_engine->rootObjects().isEmpty())
        return false;
    if (QQuickWindow *shown = window()) {
        watchFirstFrame(shown);
        prepareSampleMediaAfterFirstFrame(shown);
    }
    return window() != nullptr;
}

QQuickWindow *QuivendaApp::window() const
{
    if (!m_engine || m_engine->rootObjects().isEmpty())
        return nullptr;
    return qobject_cast<QQuickWindow *>(m_engine->rootObjects().constFirst());
}

void QuivendaApp::prepareSampleMediaAfterFirstFrame(QQuickWindow *window)
{
    // Encoding the sample clip takes every core for about a second: not while the first
    // frame is being made.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(window, &QQuickWindow::frameSwapped, this, [connection] {
        QObject::disconnect(*connection);
        SampleMedia::prepareInBackground();
    });
}

void QuivendaApp::watchFirstFrame(QQuickWindow *window)
{
    if (!m_options.exitAfterFirstFrame)
        return;
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(window, &QQuickWindow::frameSwapped, this, [connection] {
        QObject::disconnect(*connection);
        std::fprintf(stderr, "first-frame-epoch-ms %lld\n",
                     static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
        std::fflush(stderr);
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                  Qt::QueuedConnection);
    });
}
