#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class Scene;
class ViewController;
class WindowScene;

// The app's connected scenes, and the walk that finds the controller on top: the one
// from which full-screen content is presented. Main thread only.
class PresentationApplication : public QObject
{
    Q_OBJECT
public:
    explicit PresentationApplication(QObject *parent = nullptr);

    // The running app's application; its main window scene is connected from the start.
    static PresentationApplication &shared();

    QList<Scene *> connectedScenes() const;
    void connectScene(Scene *scene);
    void disconnectScene(Scene *scene);
    // The window scene that windows declared in QML join; made on first use.
    WindowScene *mainScene();

    // The root controller of the key window (or, with no key window, of the first window
    // of the first window scene), followed down through a navigation controller's
    // visible controller, a tab bar controller's selected one and presented controllers.
    // With a base, the walk starts there instead. None when no window has a root.
    ViewController *topViewController(ViewController *base = nullptr) const;

private:
    ViewController *keyWindowRoot() const;

    QList<QPointer<Scene>> m_scenes;
    QPointer<WindowScene> m_mainScene;
};
