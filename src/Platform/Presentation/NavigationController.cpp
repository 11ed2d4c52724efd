/*
 * Keeps the stack in guarded pointers, so a controller destroyed elsewhere becomes null in m_stack
 * instead of dangling. Reading goes through viewControllers(), which leaves out such nulls, while
 * the changing methods edit m_stack itself and then emit viewControllersChanged().
 */
#include "Platform/Presentation/NavigationController.h"

NavigationController::NavigationController(QObject *parent) : ViewController(parent) {}

QList<ViewController *> NavigationController::viewControllers() const
{
    QList<ViewController *> controllers;
    for (const auto &controller : m_stack)
        if (controller)
            controllers.append(controller);
    return controllers;
}

void NavigationController::setViewControllers(const QList<ViewController *> &controllers)
{
    // A list obtained from viewControllers() can be passed back in, because it is separate from
    // m_stack and survives the clearing.
    m_stack.clear();
    for (ViewController *controller : controllers) {
        if (!controller)
            continue;
        controller->setParentViewController(this);
        m_stack.append(controller);
    }
    emit viewControllersChanged();
}

void NavigationController::pushViewController(ViewController *controller)
{
    if (!controller)
        return;
    // The parent is set before the signal, so listeners already find the controller attached.
    controller->setParentViewController(this);
    m_stack.append(controller);
    emit viewControllersChanged();
}

void NavigationController::popViewController()
{
    if (m_stack.isEmpty())
        return;
    m_stack.removeLast();
    emit viewControllersChanged();
}

ViewController *NavigationController::topViewController() const
{
    // Uses the filtered list, so if the last controller was destroyed the nearest live one below
    // it is returned.
    const auto controllers = viewControllers();
    return controllers.isEmpty() ? nullptr : controllers.constLast();
}

ViewController *NavigationController::visibleViewController() const
{
    if (ViewController *presented = presentedViewController())
        return presented;
    return topViewController();
}
