#include "App/QuivendaApp.h"

#include "App/ScreenRenderOptions.h"
#include "Platform/Media/SampleMedia.h"
#include "Platform/Store/DataFolderLock.h"
#include "Platform/Store/KeyValueStore.h"
#include "Services/AdMobManager.h"
#include "ViewModels/ProjectsViewModel.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kQuitSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The pipe that turns a quit signal into an event of the main loop.
int quitSignalPipe[2] = {-1, -1};

void onQuitSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(quitSignalPipe[1], &byte, 1);
}

} // namespace

QuivendaApp::QuivendaApp(LaunchOptions options, QObject *parent)
    : QObject(parent), m_options(std::move(options))
{
    // Before anything reads or writes the data folder (the advertising manager's start
    // reads the store): an app that finds the folder in use leaves it alone.
    m_isDataFolderInUse = DataFolderLock::claim(KeyValueStore::standardFolder(), m_dataFolderLock)
        == DataFolderLock::Outcome::heldElsewhere;
    if (m_isDataFolderInUse)
        return;
    // The advertising manager's shared instance starts here, before any window exists.
    // Its start returns at once; ads load in the background and the tracking prompt
    // comes 1.2 s later.
    AdMobManager::shared().start();
}

QuivendaApp::~QuivendaApp()
{
    // With the window gone, a quit signal ends the process again.
    if (m_hasQuitSignalHandlers) {
        for (const int signal : kQuitSignals)
            std::signal(signal, SIG_DFL);
    }
}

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
    // parse(), unlike process(), does not end the program on an unknown option. Without
    // --render-screens the value is an empty string, which showWindow() takes as a normal run.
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

    if (m_isDataFolderInUse)
        return showDataFolderInUse(KeyValueStore::standardFolder());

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
        closeOnQuitSignals(shown);
    }
    return window() != nullptr;
}

bool QuivendaApp::showDataFolderInUse(const QString &folder)
{
    const QString shown = QDir::toNativeSeparators(folder);
    std::fprintf(stderr, "Quivenda is already open with the data in %s; this one quits and changes nothing there.\n",
                 qUtf8Printable(shown));
    m_exitCode = 1;
    m_engine->setInitialProperties({{QStringLiteral("folder"), shown}});
    m_engine->load(QUrl(QStringLiteral("qrc:/Quivenda/App/DataFolderInUseWindow.qml")));
    if (QQuickWindow *shownWindow = window())
        watchFirstFrame(shownWindow);
    return window() != nullptr;
}

void QuivendaApp::closeOnQuitSignals(QQuickWindow *window)
{
    // A terminal's Ctrl+C, a logout or `kill` ends the app the way closing its window does,
    // so the root view keeps the open editor's work and writes what waits first.
    if (quitSignalPipe[0] < 0 && ::pipe2(quitSignalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto *notifier = new QSocketNotifier(quitSignalPipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, window, [window] {
        char bytes[16];
        while (::read(quitSignalPipe[0], bytes, sizeof bytes) > 0) {
        }
        window->close();
    });
    struct sigaction action{};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kQuitSignals)
        sigaction(signal, &action, nullptr);
    m_hasQuitSignalHandlers = true;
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
    *connection = connect(window, &QQuickWindow::frameSwapped, this, [this, connection] {
        QObject::disconnect(*connection);
        std::fprintf(stderr, "first-frame-epoch-ms %lld\n",
                     static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
        std::fflush(stderr);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [code = m_exitCode] { QCoreApplication::exit(code); },
            Qt::QueuedConnection);
    });
}
