#pragma once

#include "Platform/Store/StoredAuthorization.h"

#include <QtQml/qqmlregistration.h>
#include <functional>

class QJSEngine;
class QQmlEngine;

// Whether the user lets the app recognise the speech in their videos. The answer is kept in the settings store (key
// Speech/authorizationStatus); while it is not determined, a request raises the prompt that
// SpeechPrompt.qml draws in the app's window.
class SpeechAuthorization : public StoredAuthorization
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)

public:
    enum Status { notDetermined = 0, denied = 1, restricted = 2, authorized = 3 };
    Q_ENUM(Status)

    // store: where the answer is kept; none means the app's standard store. No default
    // constructor: QML must take the shared instance from create(), not make its own.
    explicit SpeechAuthorization(KeyValueStore *store, QObject *parent = nullptr);

    static SpeechAuthorization &shared();
    static SpeechAuthorization *create(QQmlEngine *, QJSEngine *);

    Status status() const { return Status(storedStatus()); }
    void requestAuthorization(std::function<void(Status)> completion);
};
