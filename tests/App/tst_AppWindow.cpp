#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QtTest>

class TestAppWindow : public QObject
{
    Q_OBJECT
private slots:
    void opensPhoneShapedWindow()
    {
        QQmlApplicationEngine engine;
        engine.load(QUrl(QStringLiteral("qrc:/Quivenda/App/AppWindow.qml")));
        QCOMPARE(engine.rootObjects().size(), 1);
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
        QVERIFY(window);
        QCOMPARE(window->size(), QSize(390, 844));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(!window->grabWindow().isNull());
    }
};

QTEST_MAIN(TestAppWindow)
#include "tst_AppWindow.moc"
