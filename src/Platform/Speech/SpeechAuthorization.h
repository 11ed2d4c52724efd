#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>

class KeyValueStore;
class QJSEngine;
class QQmlEngine;

// Whether the user lets the app recognise the speech in their videos. The answer is kept
// in the settings store (key Speech/authorizationStatus, 0 to 3). A request while the
// status is not determined raises the prompt that SpeechPrompt.qml draws in the app's
// window; the user's answer completes it. Main thread only.
class SpeechAuthorization : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(bool isPromptShown READ isPromptShown NOTIFY isPromptShownChanged)

public:
    enum Status { notDetermined = 0, denied = 1, restricted = 2, authorized = 3 };
    Q_ENUM(Status)

    // store: where the answer is kept; none means the app's standard store. No default
    // constructor: QML must take the shared instance from create(), not make its own.
    explicit SpeechAuthorization(KeyValueStore *store, QObject *parent = nullptr);

    static SpeechAuthorization &shared();
    static SpeechAuthorization *create(QQmlEngine *, QJSEngine *);

    Status status() const;
    bool isPromptShown() const { return m_isPromptShown; }

    // Completes at once with the stored status unless it is not determined; then shows the
    // prompt and completes with the user's answer. Requests made while the prompt is up
    // wait for the same answer.
    void requestAuthorization(std::function<void(Status)> completion);

    // The prompt's buttons.
    Q_INVOKABLE void answer(bool allowed);

signals:
    void statusChanged();
    void isPromptShownChanged();

private:
    KeyValueStore &store() const;

    KeyValueStore *m_store;
    bool m_isPromptShown = false;
    QList<std::function<void(Status)>> m_waiting;
};
