#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <memory>

class DataFolderLock;
class QQmlApplicationEngine;
class QQuickWindow;

// Options of the app, read from the command line.
struct LaunchOptions {
    // Print the time of the first frame shown (milliseconds since the Unix epoch, on
    // standard error) and quit. Start-up measurements use this.
    bool exitAfterFirstFrame = false;
    // Render every screen to PNG files in this folder and quit (empty: run normally).
    QString renderDirectory;
};

// The app itself: made once at launch, after the QGuiApplication. Its constructor starts
// what must run for the whole session and nothing else (it loads no data and waits for
// nothing); showWindow() then takes the data folder for this app alone, starts decoding the
// stored project list off the main thread and builds the one window, whose root view makes
// the project list and the theme setting. SIGINT, SIGTERM and SIGHUP close that window, as
// its close button does, so every ordinary way of quitting keeps the user's work.
class QuivendaApp : public QObject
{
    Q_OBJECT

public:
    explicit QuivendaApp(LaunchOptions options = LaunchOptions(), QObject *parent = nullptr);
    ~QuivendaApp() override;

    // The application-wide set-up that precedes the app: names, fonts.
    static void configureApplication();
    // The app's faces: the system face and its colour-emoji fallback. The QML tests use it too.
    static void configureFonts();
    static LaunchOptions parseArguments(const QStringList &arguments);

    // Builds the window showing the root view. False when the window could not be made.
    // When another app holds the data folder, shows instead a window that says so and
    // touches nothing there; the app then ends with exitCode() 1.
    bool showWindow();
    int exitCode() const { return m_exitCode; }
    // The window showWindow() made, or null.
    QQuickWindow *window() const;

private:
    void watchFirstFrame(QQuickWindow *window);
    void prepareSampleMediaAfterFirstFrame(QQuickWindow *window);
    bool showDataFolderInUse(const QString &folder);
    void closeOnQuitSignals(QQuickWindow *window);

    LaunchOptions m_options;
    std::unique_ptr<DataFolderLock> m_dataFolderLock;
    bool m_isDataFolderInUse = false;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    int m_exitCode = 0;
    bool m_hasQuitSignalHandlers = false;
};
