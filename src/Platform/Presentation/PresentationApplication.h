#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;
class Scene;
class ViewController;
class WindowScene;

// The app's connected scenes, and the walk that finds the controller on top: the one
// from which full-screen content is presented. QML's covers and sheets present and
// dismiss their controllers through the shared instance. Main thread only.
class PresentationApplication : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // No default constructor: QML must take the shared instance from create().
    explicit PresentationApplication(QObject *parent);

    // The running app's application; its main window scene is connected from the start.
    static PresentationApplication &shared();
    static PresentationApplication *create(QQmlEngine *, QJSEngine *);

    QList<Scene *> connectedScenes() const;
    void connectScene(Scene *scene);
    void disconnectScene(Scene *scene);
    // The window scene that windows declared in QML join; made on first use.
    WindowScene *mainScene();

    // The root controller of the key window (or, with no key window, of the first window
    // of the first window scene), followed down through a navigation controller's
    // visible controller, a tab bar controller's selected one and presented controllers.
    // With a base, the walk starts there instead. None when no window has a root.
    Q_INVOKABLE ViewController *topViewController(ViewController *base = nullptr) const;

    // Presents controller over the controller now on top; false when nothing is on top or
    // the top refuses it.
    Q_INVOKABLE bool presentOnTop(ViewController *controller);
    // Takes controller down, with whatever it presents in turn.
    Q_INVOKABLE void dismissPresented(ViewController *controller);

private:
    ViewController *keyWindowRoot() const;

    QList<QPointer<Scene>> m_scenes;
    QPointer<WindowScene> m_mainScene;
};
