#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class PresentationWindow;

// One node of the app's presentation tree: a screen, or a cover or sheet shown over one.
// The QML presentations keep the tree in step with what is on screen, so full-screen
// content (ads) can be presented above whatever is on top. Main thread only.
class ViewController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(ViewController *presentedViewController READ presentedViewController NOTIFY presentedViewControllerChanged)
    Q_PROPERTY(ViewController *presentingViewController READ presentingViewController NOTIFY presentingViewControllerChanged)

public:
    explicit ViewController(QObject *parent = nullptr);
    ~ViewController() override;

    QString title() const;
    void setTitle(const QString &title);

    ViewController *presentedViewController() const;
    ViewController *presentingViewController() const;

    // Shows controller over this one. Fails (false) when this one already presents
    // something, when controller is this one or is already shown somewhere.
    Q_INVOKABLE bool present(ViewController *controller);
    // Takes down what this controller presents (and everything above it); called on a
    // presented controller that presents nothing, takes down that controller itself.
    Q_INVOKABLE void dismiss();

    // The window whose tree holds this controller, if any.
    PresentationWindow *window() const;

    // Set by containers (navigation, tab bar) and windows as they take a controller in.
    ViewController *parentViewController() const;
    void setParentViewController(ViewController *parent);
    void setHostWindow(PresentationWindow *window);

signals:
    void titleChanged();
    void presentedViewControllerChanged();
    void presentingViewControllerChanged();

private:
    void takeDownPresented();

    QString m_title;
    QPointer<ViewController> m_presented;
    QPointer<ViewController> m_presenting;
    QPointer<ViewController> m_parent;
    QPointer<PresentationWindow> m_hostWindow;
};
