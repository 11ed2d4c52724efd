/*
 * Records a presentation as two weak links, m_presented on the lower controller and m_presenting
 * on the upper one; present() sets both and takeDownPresented() clears both. Neither link owns its
 * target.
 */
#include "Platform/Presentation/ViewController.h"

#include "Platform/Presentation/PresentationWindow.h"

ViewController::ViewController(QObject *parent) : QObject(parent) {}

ViewController::~ViewController()
{
    // QPointers to this object clear only in ~QObject, which runs later, so the presenter's link
    // is reset by hand before its signal; a listener then reads null.
    if (m_presenting && m_presenting->m_presented == this) {
        m_presenting->m_presented = nullptr;
        emit m_presenting->presentedViewControllerChanged();
    }
    if (m_presented)
        m_presented->m_presenting = nullptr;
}

QString ViewController::title() const
{
    return m_title;
}

void ViewController::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    emit titleChanged();
}

ViewController *ViewController::presentedViewController() const
{
    return m_presented;
}

ViewController *ViewController::presentingViewController() const
{
    return m_presenting;
}

bool ViewController::present(ViewController *controller)
{
    if (!controller || controller == this || m_presented || controller->m_presenting)
        return false;
    // Both links are set before either signal, so listeners see a complete pair.
    m_presented = controller;
    controller->m_presenting = this;
    emit presentedViewControllerChanged();
    emit controller->presentingViewControllerChanged();
    return true;
}

void ViewController::dismiss()
{
    if (m_presented) {
        takeDownPresented();
        return;
    }
    if (m_presenting)
        m_presenting->takeDownPresented();
}

void ViewController::takeDownPresented()
{
    ViewController *presented = m_presented;
    if (!presented)
        return;
    // Recurses first, so the chain comes down from the top. With A presenting B and B presenting
    // C, A clears B's link to C, then its own to B.
    presented->takeDownPresented();
    m_presented = nullptr;
    presented->m_presenting = nullptr;
    emit presentedViewControllerChanged();
    emit presented->presentingViewControllerChanged();
}

PresentationWindow *ViewController::window() const
{
    const ViewController *node = this;
    for (int depth = 0; node && depth < 1000; ++depth) {
        if (node->m_hostWindow)
            return node->m_hostWindow;
        // The presenter is preferred over the container, so a cover is traced through the
        // controller it was shown over.
        node = node->m_presenting ? node->m_presenting.data() : node->m_parent.data();
    }
    return nullptr;
}

ViewController *ViewController::parentViewController() const
{
    return m_parent;
}

void ViewController::setParentViewController(ViewController *parent)
{
    m_parent = parent;
}

void ViewController::setHostWindow(PresentationWindow *window)
{
    m_hostWindow = window;
}
