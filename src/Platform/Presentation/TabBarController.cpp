/*
 * Keeps the tabs as weak pointers and an index into them, making itself the parent of each
 * controller it is given.
 */
#include "Platform/Presentation/TabBarController.h"

TabBarController::TabBarController(QObject *parent) : ViewController(parent) {}

QList<ViewController *> TabBarController::viewControllers() const
{
    QList<ViewController *> controllers;
    for (const auto &controller : m_tabs)
        controllers.append(controller.data());
    return controllers;
}

void TabBarController::setViewControllers(const QList<ViewController *> &controllers)
{
    m_tabs.clear();
    for (ViewController *controller : controllers) {
        if (controller)
            controller->setParentViewController(this);
        // Null entries keep their place so that indexes stay aligned: with tabs A, null, C, index
        // 2 still selects C.
        m_tabs.append(controller);
    }
    emit viewControllersChanged();
}

int TabBarController::selectedIndex() const
{
    return m_selectedIndex;
}

void TabBarController::setSelectedIndex(int index)
{
    if (m_selectedIndex == index)
        return;
    // Stored without a range check; selectedViewController() does the checking.
    m_selectedIndex = index;
    emit selectedIndexChanged();
}

ViewController *TabBarController::selectedViewController() const
{
    if (m_selectedIndex < 0 || m_selectedIndex >= m_tabs.size())
        return nullptr;
    return m_tabs.at(m_selectedIndex);
}
