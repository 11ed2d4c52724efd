/*
 * Ties a root controller to a scene and keeps the links in step: changing the root moves the host
 * window pointer from the old controller to the new one, and destruction leaves the scene and
 * releases the root. A window built by QML joins the main scene in componentComplete(), after its
 * properties are set, unless it already has a scene. Being key is a flag on each window;
 * setKeyWindow() changes this one alone, and makeKey() clears the others.
 */
#include "Platform/Presentation/PresentationWindow.h"

#include "Platform/Presentation/PresentationApplication.h"
#include "Platform/Presentation/ViewController.h"
#include "Platform/Presentation/WindowScene.h"

PresentationWindow::PresentationWindow(QObject *parent) : QObject(parent) {}

PresentationWindow::~PresentationWindow()
{
    if (m_scene)
        m_scene->removeWindow(this);
    if (m_root)
        m_root->setHostWindow(nullptr);
}

ViewController *PresentationWindow::rootViewController() const
{
    return m_root;
}

void PresentationWindow::setRootViewController(ViewController *controller)
{
    if (m_root == controller)
        return;
    if (m_root)
        m_root->setHostWindow(nullptr);
    m_root = controller;
    if (m_root)
        m_root->setHostWindow(this);
    emit rootViewControllerChanged();
}

bool PresentationWindow::isKeyWindow() const
{
    return m_isKey;
}

void PresentationWindow::setKeyWindow(bool isKey)
{
    if (m_isKey == isKey)
        return;
    m_isKey = isKey;
    emit isKeyWindowChanged();
}

void PresentationWindow::makeKey()
{
    auto &application = PresentationApplication::shared();
    for (Scene *scene : application.connectedScenes())
        if (scene->isWindowScene())
            for (PresentationWindow *window : static_cast<WindowScene *>(scene)->windows())
                if (window != this)
                    window->setKeyWindow(false);
    // A scene that is not connected was missed by the loop above, so this window's own scene is
    // covered separately.
    if (m_scene)
        for (PresentationWindow *window : m_scene->windows())
            if (window != this)
                window->setKeyWindow(false);
    setKeyWindow(true);
}

WindowScene *PresentationWindow::windowScene() const
{
    return m_scene;
}

void PresentationWindow::setWindowScene(WindowScene *scene)
{
    m_scene = scene;
}

void PresentationWindow::classBegin() {}

void PresentationWindow::componentComplete()
{
    if (!m_scene)
        PresentationApplication::shared().mainScene()->addWindow(this);
}
