/*
 * Starts the application against a temporary settings directory, checks its first window, and
 * checks command-line parsing with a table of rows. Qt Test runs initTestCase before the other
 * slots, which is what puts the redirected store in place before an application is built.
 */
#include "App/QuivendaApp.h"
#include "Platform/Store/KeyValueStore.h"

#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

class TestAppWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_settings.isValid());
        KeyValueStore::setStandardLocation(m_settings.path());
    }

    void opensPhoneShapedWindowWithTheRootView()
    {
        QuivendaApp app;
        QVERIFY(app.showWindow());
        QQuickWindow *window = app.window();
        QVERIFY(window);
        QCOMPARE(window->size(), QSize(390, 844));
        // A shown window reaches the screen asynchronously, so the grab has to wait for exposure.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(!window->grabWindow().isNull());
        // Nothing at start-up writes the store: the sample list and the theme are read only.
        QVERIFY(!KeyValueStore::standard().contains(QStringLiteral("quivenda_saved_projects_v5")));
        QVERIFY(!KeyValueStore::standard().contains(QStringLiteral("quivenda_theme_mode")));
    }

    // Supplies the rows; the slot of the same name without the suffix runs once for each.
    void readsItsOptionsFromTheCommandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("exitAfterFirstFrame");
        QTest::addColumn<QString>("renderDirectory");
        QTest::newRow("none") << QStringList{"quivenda"} << false << QString();
        QTest::newRow("first frame") << QStringList{"quivenda", "--exit-after-first-frame"} << true << QString();
        // The directory is a separate argument following its option.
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

private:
    // A member, so the directory lasts for all the tests and is deleted with the test object.
    QTemporaryDir m_settings;
};

QTEST_MAIN(TestAppWindow)
#include "tst_AppWindow.moc"
