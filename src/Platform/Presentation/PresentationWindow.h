#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include "Platform/Presentation/ViewController.h"

class WindowScene;

// A window of the presentation tree: its root controller and whether it is the key
// window (the one taking input). Declared in QML, it joins the app's main scene by itself.
class PresentationWindow : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(ViewController *rootViewController READ rootViewController WRITE setRootViewController NOTIFY rootViewControllerChanged)
    Q_PROPERTY(bool isKeyWindow READ isKeyWindow WRITE setKeyWindow NOTIFY isKeyWindowChanged)

public:
    explicit PresentationWindow(QObject *parent = nullptr);
    ~PresentationWindow() override;

    ViewController *rootViewController() const;
    void setRootViewController(ViewController *controller);

    bool isKeyWindow() const;
    void setKeyWindow(bool isKey);
    // Makes this the key window and every other window of its scenes' application not.
    Q_INVOKABLE void makeKey();

    WindowScene *windowScene() const;
    void setWindowScene(WindowScene *scene);

    void classBegin() override;
    void componentComplete() override;

signals:
    void rootViewControllerChanged();
    void isKeyWindowChanged();

private:
    QPointer<ViewController> m_root;
    QPointer<WindowScene> m_scene;
    bool m_isKey = false;
};
