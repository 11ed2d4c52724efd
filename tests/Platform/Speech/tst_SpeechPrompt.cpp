/*
 * Shows the speech permission prompt in a real window and answers it with a mouse click. A request
 * for authorization makes the prompt visible and leaves the callback waiting. The click stores the
 * answer, runs the callback and hides the prompt again. Each row starts with a new settings
 * folder, because the authorization object is shared by the whole process and would otherwise
 * already have an answer.
 */
#include "Platform/Speech/SpeechAuthorization.h"
#include "Platform/Store/KeyValueStore.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Items a Repeater makes are children of the scene, not of the Repeater's QObject.
QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    // Searches depth first, starting with the item itself, and returns the first match or null
    // when no item has the name.
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = findItem(child, name))
            return found;
    return nullptr;
}
}

// The speech permission prompt in the window: it comes up while a request waits, each
// button stores its answer and completes the request; drawn light and dark to
// build/tests/screens/speech-prompt-*.png.
class TestSpeechPrompt : public QObject
{
    Q_OBJECT
private slots:
    // Set before any window is made, so the text in the saved pictures uses this font.
    void initTestCase() { QGuiApplication::setFont(QFont(QStringLiteral("Inter"))); }

    void answers_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("answer");
        QTest::newRow("light, OK") << false << "allowSpeechButton" << int(SpeechAuthorization::authorized);
        QTest::newRow("dark, Don't Allow") << true << "denySpeechButton" << int(SpeechAuthorization::denied);
    }

    void answers()
    {
        QFETCH(bool, dark);
        QFETCH(QString, button);
        QFETCH(int, answer);
        QTemporaryDir settings;
        KeyValueStore::setStandardLocation(settings.path());
        SpeechAuthorization &authorization = SpeechAuthorization::shared();
        // In the second row this also shows that the shared object follows the new store and does
        // not keep the answer from the first row.
        QCOMPARE(authorization.status(), SpeechAuthorization::notDetermined);

        QQuickView view;
        view.engine()->addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(view.engine());
        component.setData(QByteArrayLiteral("import QtQuick\nimport Quivenda\n"
                                            "Rectangle { width: 390; height: 844; property bool dark\n"
                                            "  color: SemanticColors.systemBackground\n"
                                            "  Component.onCompleted: SemanticColors.dark = dark\n"
                                            "  SpeechPrompt { anchors.fill: parent } }"),
                          QUrl());
        // The initial property is set before Component.onCompleted runs, so the colours switch to
        // the row's scheme in time. Being declared after the view, the scene is destroyed before
        // the view and its engine.
        std::unique_ptr<QObject> root(component.createWithInitialProperties({{QStringLiteral("dark"), dark}}));
        QVERIFY2(root, qPrintable(component.errorString()));
        view.setContent(QUrl(), &component, root.get());
        view.show();
        // Grabbing the picture and clicking both need a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // The prompt is looked up as a direct child of the root, with an empty name that matches
        // any object.
        auto *prompt = view.rootObject()->findChild<QQuickItem *>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(prompt);
        QVERIFY(!prompt->isVisible());

        std::optional<SpeechAuthorization::Status> completed;
        // The prompt has to appear within this call, since the next line checks it without
        // waiting, while the callback must not have run yet.
        authorization.requestAuthorization([&](SpeechAuthorization::Status status) { completed = status; });
        QVERIFY(prompt->isVisible());
        QVERIFY(!completed);
        // Saving an image does not create missing folders.
        QDir().mkpath(QStringLiteral(QUIVENDA_TEST_BINARY_DIR "/screens"));
        QVERIFY(view.grabWindow().save(QStringLiteral(QUIVENDA_TEST_BINARY_DIR "/screens/speech-prompt-%1.png")
                                           .arg(dark ? "dark" : "light")));

        QQuickItem *target = findItem(view.rootObject(), button);
        QVERIFY(target);
        // Clicks the middle of the button: for a button 100 wide and 40 high that is (50, 20) in
        // its own coordinates, mapped to the scene. The scene fills the view, so scene and window
        // positions agree.
        QTest::mouseClick(&view, Qt::LeftButton, {}, target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
        // The click is handled before mouseClick returns, so the answer is compared at once.
        QCOMPARE(completed, std::optional(SpeechAuthorization::Status(answer)));
        QCOMPARE(int(authorization.status()), answer);
        QVERIFY(!prompt->isVisible());
        // Asked again, the stored answer comes back at once.
        completed.reset();
        authorization.requestAuthorization([&](SpeechAuthorization::Status status) { completed = status; });
        QCOMPARE(completed, std::optional(SpeechAuthorization::Status(answer)));
        QVERIFY(!prompt->isVisible());
    }
};

QTEST_MAIN(TestSpeechPrompt)
#include "tst_SpeechPrompt.moc"
