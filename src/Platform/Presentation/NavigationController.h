#pragma once

#include "Platform/Presentation/ViewController.h"

#include <QList>

// A stack of controllers, the last one on top (a navigation stack's screens).
class NavigationController : public ViewController
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<ViewController *> viewControllers READ viewControllers WRITE setViewControllers NOTIFY viewControllersChanged)

public:
    explicit NavigationController(QObject *parent = nullptr);

    QList<ViewController *> viewControllers() const;
    void setViewControllers(const QList<ViewController *> &controllers);
    Q_INVOKABLE void pushViewController(ViewController *controller);
    Q_INVOKABLE void popViewController();

    // The last controller of the stack; none when the stack is empty.
    ViewController *topViewController() const;
    // What the user sees of this stack: a controller this one presents, else the top of
    // the stack; none when the stack is empty and nothing is presented.
    ViewController *visibleViewController() const;

signals:
    void viewControllersChanged();

private:
    QList<QPointer<ViewController>> m_stack;
};
