/*
 * Checks the app's window inside the test process, and checks quitting, lost files and locking
 * with child processes. The same binary plays two parts: started with --run-editing-app it runs
 * the app with a scripted user, otherwise it runs the tests, which start it again or start the app
 * beside it. Parent and editing child keep in step by lines on standard input and output, where
 * "edited" means the project is stored and its mute is not. Children share a data folder through
 * the environment, and the parent reads that folder once they have ended.
 */
#include "App/QuivendaApp.h"
#include "Models/RecordJson.h"
#include "Platform/Store/DataFolderLock.h"
#include "Platform/Store/KeyValueStore.h"
#include "ViewModels/ProjectsViewModel.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>
#include <QTimer>
#include <csignal>
#include <iostream>
#include <string>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

Q_IMPORT_QML_PLUGIN(QuivendaPlugin)

namespace {

// build/tests/tst_AppWindow, beside build/src/quivenda.
QString appPath()
{
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../src/quivenda"));
}

// Starts from the parent's own environment, so that display and library settings reach the child,
// then overrides the data folder and the network mode.
QProcessEnvironment environmentFor(const QString &dataFolder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUIVENDA_SETTINGS_DIR"), dataFolder);
    environment.insert(QStringLiteral("QUIVENDA_NETWORK"), QStringLiteral("offline"));
    return environment;
}

// A missing key and a list that doesn't decode both come back empty, so a test tells failure by
// the size it expects.
QList<ProjectItem> storedProjects(const QString &dataFolder)
{
    const KeyValueStore store(QDir(dataFolder).filePath(KeyValueStore::databaseFileName));
    const std::optional<QByteArray> bytes = store.data(ProjectsViewModel::storageKey);
    if (!bytes)
        return {};
    return RecordJson::decode<QList<ProjectItem>>(*bytes).value_or(QList<ProjectItem>());
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether some process holds the data folder's lock.
bool isHeld(const QString &dataFolder)
{
    // Opened without O_CREAT, so asking doesn't create the lock file; a file that isn't there yet
    // counts as not held.
    const int descriptor = ::open(QFile::encodeName(QDir(dataFolder).filePath(DataFolderLock::fileName)).constData(),
                                  O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    // A shared lock is refused while another process has the exclusive one, and LOCK_NB makes the
    // refusal immediate. If the lock is granted instead, the close below gives it back.
    const bool held = ::flock(descriptor, LOCK_SH | LOCK_NB) != 0;
    ::close(descriptor);
    return held;
}

// Through the visual tree, where a repeater's items hang.
QQuickItem *itemNamed(QQuickItem *from, const QString &name)
{
    if (from->objectName() == name)
        return from;
    // Depth first in child order, so the first match wins when several items carry the same name.
    for (QQuickItem *child : from->childItems()) {
        if (QQuickItem *found = itemNamed(child, name))
            return found;
    }
    return nullptr;
}

QQuickItem *itemNamed(QQuickWindow *window, const QString &name)
{
    return itemNamed(window->contentItem(), name);
}

bool tap(QQuickWindow *window, const QString &name)
{
    QQuickItem *item = itemNamed(window, name);
    // isVisible() is also false when an ancestor is hidden, so an item on a hidden screen is not
    // tapped.
    if (!item || !item->isVisible())
        return false;
    // The click goes to the window, so the centre is taken in scene coordinates: a 40 by 20 item
    // at (100, 50), unscaled, is clicked at (120, 60). A true result says the click was sent, not
    // that the item reacted.
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    return true;
}

// Waits for the parent to take the database away, closes the window, says whether the window
// stayed, then answers the alert with Quit Anyway.
int closeOnceTheFileIsGone(QQuickWindow *window)
{
    std::string line;
    // Blocks before the event loop starts, so the file is already gone when the close is handled.
    std::getline(std::cin, line);
    QMetaObject::invokeMethod(
        window,
        [window] {
            window->close();
            // Gives the alert 600 ms to appear. The window is the timer's context object, so the
            // callback is dropped if the window is destroyed first.
            QTimer::singleShot(600, window, [window] {
                QQuickItem *alert = itemNamed(window, QStringLiteral("quitFailureAlert"));
                const QString message = alert ? alert->property("message").toString() : QString();
                std::printf("%s %s\n", window->isVisible() ? "kept" : "gone", qPrintable(message));
                // Standard output is a pipe here and therefore buffered; without the flush the
                // parent would not get its line while the child goes on running.
                std::fflush(stdout);
                tap(window, QStringLiteral("alertButton_Quit Anyway"));
            });
        },
        Qt::QueuedConnection);
    return QCoreApplication::exec();
}

// The app as main() runs it, with a user who makes a new project, mutes it in the editor and
// says so on standard output; then the window is closed, or the parent ends the process.
int runEditingApp(const QString &how)
{
    QuivendaApp::configureApplication();
    QuivendaApp app;
    // Each step that can fail returns its own exit code, 3 to 6, which shows how far the script
    // got.
    if (!app.showWindow())
        return 3;
    QQuickWindow *window = app.window();
    if (!QTest::qWaitForWindowExposed(window) || !tap(window, QStringLiteral("tile_New Video")))
        return 4;
    // The mute button belongs to the editor, which needs time to open after the tap.
    QTest::qWait(600);
    if (!tap(window, QStringLiteral("trackMute")))
        return 5;
    QTest::qWait(50);
    // The new project is on disk; the mute is only in the editor.
    if (!KeyValueStore::standard().waitForPendingWrites())
        return 6;
    // The parent acts as soon as it reads this line, so it must come after the pending writes are
    // done.
    std::printf("edited\n");
    std::fflush(stdout);
    if (how == QLatin1String("lost-file"))
        return closeOnceTheFileIsGone(window);
    // The parent passes "signal" here: the loop then runs until the signal arrives.
    if (how != QLatin1String("close"))
        return QCoreApplication::exec();
    // How long the window takes to let go: keeping the editor's work and writing it.
    QElapsedTimer quitting;
    // Written to standard error to keep standard output for the lines the parent reads. The timer
    // is captured by reference, which holds because this function doesn't return before the event
    // loop ends.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&quitting] {
        std::fprintf(stderr, "from the close to the end of the event loop: %.1f ms\n", quitting.nsecsElapsed() / 1e6);
    });
    // Closed once the event loop runs, which the app's quitting needs.
    QMetaObject::invokeMethod(
        window,
        [window, &quitting] {
            quitting.start();
            window->close();
        },
        Qt::QueuedConnection);
    return QCoreApplication::exec();
}

} // namespace

class TestAppWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_settings.isValid());
        // Set before the first test asks for the standard store, so the window opened in this
        // process works on an empty folder instead of the user's settings.
        KeyValueStore::setStandardLocation(m_settings.path());
    }

    void opensPhoneShapedWindowWithTheRootView()
    {
        QuivendaApp app;
        QVERIFY(app.showWindow());
        QQuickWindow *window = app.window();
        QVERIFY(window);
        QCOMPARE(window->size(), QSize(390, 844));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(!window->grabWindow().isNull());
        // Nothing at start-up writes the store: the sample list and the theme are read only.
        QVERIFY(!KeyValueStore::standard().contains(QStringLiteral("quivenda_saved_projects_v5")));
        QVERIFY(!KeyValueStore::standard().contains(QStringLiteral("quivenda_theme_mode")));
    }

    void readsItsOptionsFromTheCommandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("exitAfterFirstFrame");
        QTest::addColumn<QString>("renderDirectory");
        QTest::newRow("none") << QStringList{"quivenda"} << false << QString();
        QTest::newRow("first frame") << QStringList{"quivenda", "--exit-after-first-frame"} << true << QString();
        // The directory is the argument after the option, not joined to it with an equals sign.
        QTest::newRow("render") << QStringList{"quivenda", "--render-screens", "/tmp/x"} << false << QStringLiteral("/tmp/x");
        QTest::newRow("unknown options are ignored") << QStringList{"quivenda", "--platform-thing"} << false << QString();
    }

    void readsItsOptionsFromTheCommandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, exitAfterFirstFrame);
        QFETCH(QString, renderDirectory);
        const LaunchOptions options = QuivendaApp::parseArguments(arguments);
        QCOMPARE(options.exitAfterFirstFrame, exitAfterFirstFrame);
        QCOMPARE(options.renderDirectory, renderDirectory);
    }

    void editsInTheOpenEditorAreKeptWhenTheAppQuits_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("signal");
        // Signal 0 stands for sending none: this child closes its own window.
        QTest::newRow("the window closed") << "close" << 0;
        QTest::newRow("terminated") << "signal" << int(SIGTERM);
        QTest::newRow("Ctrl+C in its terminal") << "signal" << int(SIGINT);
        QTest::newRow("its terminal gone") << "signal" << int(SIGHUP);
    }

    void editsInTheOpenEditorAreKeptWhenTheAppQuits()
    {
        QFETCH(QString, how);
        QFETCH(int, signal);
        QTemporaryDir data;
        QProcess app;
        app.setProcessEnvironment(environmentFor(data.path()));
        // The child's timings go straight to the test's own error output, while its standard
        // output stays readable here.
        app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        app.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--run-editing-app"), how});
        QVERIFY(app.waitForStarted());
        QElapsedTimer clock;
        // Ends on a complete line or on the child's death, so a child that fails early leads to a
        // failed comparison below and not to an endless wait.
        while (!app.canReadLine() && app.state() == QProcess::Running)
            app.waitForReadyRead(100);
        QCOMPARE(app.readLine(), QByteArray("edited\n"));
        clock.start();
        if (signal)
            ::kill(pid_t(app.processId()), signal);
        QVERIFY(app.waitForFinished(30000));
        qInfo("from the quit to the end of the process: %lld ms", clock.elapsed());
        // A signal left to its default action would show as CrashExit; NormalExit with code 0
        // means the app turned it into an ordinary quit.
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);

        // What the next launch reads: the new project, muted, dated after it was made.
        const QList<ProjectItem> stored = storedProjects(data.path());
        // The folder started empty, so the second entry comes from the list the app begins with;
        // the new project stands first.
        QCOMPARE(stored.size(), 2);
        QCOMPARE(stored.first().title, QStringLiteral("Project 2"));
        QVERIFY(stored.first().isMuted);
    }

    void changesThatCantBeWrittenAtQuitAreToldBeforeTheWindowGoes()
    {
        QTemporaryDir data;
        const QString database = QDir(data.path()).filePath(KeyValueStore::databaseFileName);
        QProcess app;
        app.setProcessEnvironment(environmentFor(data.path()));
        app.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--run-editing-app"), QStringLiteral("lost-file")});
        QVERIFY(app.waitForStarted());
        while (!app.canReadLine() && app.state() == QProcess::Running)
            app.waitForReadyRead(100);
        QCOMPARE(app.readLine(), QByteArray("edited\n"));
        // Renaming leaves the child's open descriptor valid, but its path no longer leads to a
        // file.
        QVERIFY(QFile::rename(database, data.filePath("elsewhere.db")));
        // The write-ahead log may not exist at this moment, so the result isn't checked.
        QFile::rename(database + "-wal", data.filePath("elsewhere.db-wal"));
        // The child waits for a line, whatever it says.
        app.write("go\n");
        while (!app.canReadLine() && app.state() == QProcess::Running)
            app.waitForReadyRead(100);
        const QString answer = QString::fromUtf8(app.readLine());
        // "kept" shows that the window was still there 600 ms after the close; the rest of the
        // line is the alert's message.
        QVERIFY2(answer.startsWith(QStringLiteral("kept the file %1 has been moved").arg(QDir::toNativeSeparators(database)))
                     && answer.contains("If you quit now"),
                 qPrintable(answer));
        QVERIFY(app.waitForFinished(30000));
        QCOMPARE(app.exitCode(), 0);
        const QString said = QString::fromUtf8(app.readAllStandardError());
        QVERIFY2(said.contains("Quivenda couldn't save your changes: the file"), qPrintable(said));
        // Quitting anyway must not leave a new database at the old path.
        QVERIFY(!QFileInfo::exists(database));
    }

    void aSecondAppOnTheSameDataSaysSoAndLeavesItAlone_data()
    {
        QTest::addColumn<int>("firstEndsBy");
        QTest::newRow("the first one ends normally") << int(SIGTERM);
        QTest::newRow("the first one killed") << int(SIGKILL);
    }

    void aSecondAppOnTheSameDataSaysSoAndLeavesItAlone()
    {
        QFETCH(int, firstEndsBy);
        QTemporaryDir data;
        {
            // The inner scope closes the store before its bytes are read and before the first app
            // opens the same file.
            KeyValueStore store(QDir(data.path()).filePath(KeyValueStore::databaseFileName));
            ProjectsViewModel(store).createNewProject(AspectRatioMode::portrait9x16);
        }
        const QString database = QDir(data.path()).filePath(KeyValueStore::databaseFileName);
        const QByteArray before = contentsOf(database);

        QProcess first;
        first.setProcessEnvironment(environmentFor(data.path()));
        first.start(appPath(), {});
        QVERIFY(first.waitForStarted());
        // Waiting for the lock settles which app is first; started too early, the second one could
        // take the folder.
        QTRY_VERIFY_WITH_TIMEOUT(isHeld(data.path()), 20000);

        QProcess second;
        second.setProcessEnvironment(environmentFor(data.path()));
        second.start(appPath(), {QStringLiteral("--exit-after-first-frame")});
        QVERIFY(second.waitForFinished(30000));
        const QString said = QString::fromUtf8(second.readAllStandardError());
        // The second app still shows a frame, and reports both on standard error.
        QVERIFY2(said.contains(QStringLiteral("Quivenda is already open with the data in %1")
                                   .arg(QDir::toNativeSeparators(data.path())))
                     && said.contains("first-frame-epoch-ms"),
                 qPrintable(said));
        QCOMPARE(second.exitCode(), 1);
        // Compared byte for byte, so even a write that leaves the projects the same would fail.
        QCOMPARE(contentsOf(database), before);
        QVERIFY(first.state() == QProcess::Running);

        ::kill(pid_t(first.processId()), firstEndsBy);
        // After SIGKILL the app runs no clean-up; the kernel drops the lock as it closes the
        // process's descriptors.
        QVERIFY(first.waitForFinished(30000));
        // The folder is free again, however the first one ended.
        QProcess third;
        third.setProcessEnvironment(environmentFor(data.path()));
        third.start(appPath(), {QStringLiteral("--exit-after-first-frame")});
        QVERIFY(third.waitForFinished(30000));
        QVERIFY2(third.exitCode() == 0, third.readAllStandardError().constData());
        // One project made at the top of this test and one the list began with, neither lost nor
        // doubled.
        QCOMPARE(storedProjects(data.path()).size(), 2);
    }

private:
    QTemporaryDir m_settings;
};

int main(int argc, char *argv[])
{
    // Both parts of the binary need the application object, so it is made before the choice
    // between them.
    QGuiApplication application(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--run-editing-app") == 0)
        return runEditingApp(QString::fromLatin1(argv[2]));
    TestAppWindow test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_AppWindow.moc"
