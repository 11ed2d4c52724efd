#pragma once

#include "Platform/Presentation/ViewController.h"

#include <QList>

// Tabs: a row of controllers, one of them selected.
class TabBarController : public ViewController
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<ViewController *> viewControllers READ viewControllers WRITE setViewControllers NOTIFY viewControllersChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedIndexChanged)

public:
    explicit TabBarController(QObject *parent = nullptr);

    QList<ViewController *> viewControllers() const;
    void setViewControllers(const QList<ViewController *> &controllers);

    int selectedIndex() const;
    void setSelectedIndex(int index);
    // The controller of the selected tab; none when the index names no tab.
    ViewController *selectedViewController() const;

signals:
    void viewControllersChanged();
    void selectedIndexChanged();

private:
    QList<QPointer<ViewController>> m_tabs;
    int m_selectedIndex = 0;
};
