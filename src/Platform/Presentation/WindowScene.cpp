/*
 * Keeps the window list and each window's scene pointer in agreement, so both should be changed
 * through addWindow() and removeWindow(). Windows are held weakly and are not owned; windows()
 * skips destroyed ones, and removeWindow() purges them.
 */
#include "Platform/Presentation/WindowScene.h"

#include "Platform/Presentation/PresentationWindow.h"

Scene::Scene(QObject *parent) : QObject(parent) {}

bool Scene::isWindowScene() const
{
    return false;
}

WindowScene::WindowScene(QObject *parent) : Scene(parent) {}

WindowScene::~WindowScene()
{
    for (const auto &window : std::as_const(m_windows))
        if (window)
            window->setWindowScene(nullptr);
}

bool WindowScene::isWindowScene() const
{
    return true;
}

QList<PresentationWindow *> WindowScene::windows() const
{
    QList<PresentationWindow *> windows;
    for (const auto &window : m_windows)
        if (window)
            windows.append(window);
    return windows;
}

void WindowScene::addWindow(PresentationWindow *window)
{
    if (!window || windows().contains(window))
        return;
    // Leaving the previous scene first keeps a window from being listed in two scenes.
    if (WindowScene *previous = window->windowScene())
        previous->removeWindow(window);
    m_windows.append(window);
    window->setWindowScene(this);
}

void WindowScene::removeWindow(PresentationWindow *window)
{
    m_windows.removeIf([window](const QPointer<PresentationWindow> &held) {
        return !held || held == window;
    });
    // A window that now belongs to another scene keeps that pointer.
    if (window && window->windowScene() == this)
        window->setWindowScene(nullptr);
}
