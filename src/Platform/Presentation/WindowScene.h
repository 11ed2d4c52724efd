#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class PresentationWindow;

// A connected scene of the app. Only window scenes hold windows.
class Scene : public QObject
{
    Q_OBJECT
public:
    explicit Scene(QObject *parent = nullptr);
    virtual bool isWindowScene() const;
};

// A scene holding windows, in the order they were added.
class WindowScene : public Scene
{
    Q_OBJECT
public:
    explicit WindowScene(QObject *parent = nullptr);
    ~WindowScene() override;

    bool isWindowScene() const override;
    QList<PresentationWindow *> windows() const;
    void addWindow(PresentationWindow *window);
    void removeWindow(PresentationWindow *window);

private:
    QList<QPointer<PresentationWindow>> m_windows;
};
