/*
 * Finds the controller on top by starting at the key window's root and walking down the
 * presentation tree. presentOnTop() hands the result of that walk to ViewController::present(),
 * while dismissPresented() works upward, from a controller to its presenter. Scenes and the main
 * scene are held through QPointer, so one destroyed elsewhere drops out by itself. With no window
 * scene connected the walk has no start, and presentOnTop() returns false.
 */
#include "Platform/Presentation/PresentationApplication.h"

#include "Platform/Presentation/NavigationController.h"
#include "Platform/Presentation/PresentationWindow.h"
#include "Platform/Presentation/TabBarController.h"
#include "Platform/Presentation/WindowScene.h"

#include <QJSEngine>

PresentationApplication::PresentationApplication(QObject *parent) : QObject(parent) {}

PresentationApplication &PresentationApplication::shared()
{
    // Allocated once and not deleted, so objects torn down during static destruction can still
    // reach it.
    static auto *application = new PresentationApplication(nullptr);
    return *application;
}

PresentationApplication *PresentationApplication::create(QQmlEngine *, QJSEngine *)
{
    PresentationApplication *application = &shared();
    // Without this the QML engine would take ownership of the returned singleton and delete the
    // shared instance along with itself.
    QJSEngine::setObjectOwnership(application, QJSEngine::CppOwnership);
    return application;
}

bool PresentationApplication::presentOnTop(ViewController *controller)
{
    ViewController *top = topViewController();
    return top && top != controller && top->present(controller);
}

void PresentationApplication::dismissPresented(ViewController *controller)
{
    if (!controller)
        return;
    // Goes through the presenter because controller->dismiss() cuts above the controller when it
    // presents something. With A presenting B and B presenting C, B->dismiss() removes C alone;
    // A->dismiss() removes C and then B.
    if (ViewController *presenter = controller->presentingViewController())
        presenter->dismiss();
}

QList<Scene *> PresentationApplication::connectedScenes() const
{
    QList<Scene *> scenes;
    for (const auto &scene : m_scenes)
        if (scene)
            scenes.append(scene);
    return scenes;
}

void PresentationApplication::connectScene(Scene *scene)
{
    if (scene && !connectedScenes().contains(scene))
        m_scenes.append(scene);
}

void PresentationApplication::disconnectScene(Scene *scene)
{
    m_scenes.removeIf([scene](const QPointer<Scene> &held) { return !held || held == scene; });
}

WindowScene *PresentationApplication::mainScene()
{
    if (!m_mainScene) {
        m_mainScene = new WindowScene(this);
        connectScene(m_mainScene);
    }
    return m_mainScene;
}

ViewController *PresentationApplication::keyWindowRoot() const
{
    QList<WindowScene *> windowScenes;
    for (Scene *scene : connectedScenes())
        if (scene->isWindowScene())
            windowScenes.append(static_cast<WindowScene *>(scene));
    // Scenes are searched in connection order and the first key window ends the search, even when
    // its root is null.
    for (WindowScene *scene : std::as_const(windowScenes))
        for (PresentationWindow *window : scene->windows())
            if (window->isKeyWindow())
                return window->rootViewController();
    if (windowScenes.isEmpty())
        return nullptr;
    // The fallback looks at the first window scene alone; if that has no windows, later scenes are
    // not tried.
    const QList<PresentationWindow *> firstSceneWindows = windowScenes.constFirst()->windows();
    return firstSceneWindows.isEmpty() ? nullptr : firstSceneWindows.constFirst()->rootViewController();
}

ViewController *PresentationApplication::topViewController(ViewController *base) const
{
    ViewController *controller = base ? base : keyWindowRoot();
    // Each step moves strictly down the tree; the bound only guards a cycle built by mistake.
    for (int depth = 0; controller && depth < 10000; ++depth) {
        // Containers are asked for their content first, and an empty one falls through to the
        // presentation check. A navigation controller showing S, with S presenting P, is walked as
        // navigation, S, P.
        if (auto *navigation = qobject_cast<NavigationController *>(controller)) {
            if (ViewController *visible = navigation->visibleViewController()) {
                controller = visible;
                continue;
            }
        }
        if (auto *tabs = qobject_cast<TabBarController *>(controller)) {
            if (ViewController *selected = tabs->selectedViewController()) {
                controller = selected;
                continue;
            }
        }
        if (ViewController *presented = controller->presentedViewController()) {
            controller = presented;
            continue;
        }
        return controller;
    }
    return controller;
}
