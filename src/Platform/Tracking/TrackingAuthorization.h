#pragma once

#include "Platform/Store/StoredAuthorization.h"

#include <QtQml/qqmlregistration.h>
#include <functional>

class QJSEngine;
class QQmlEngine;

// Whether the user lets the app use their activity for ads. The answer is kept in the settings store (key
// Tracking/authorizationStatus); while it is not determined, a request raises the prompt that
// TrackingPrompt.qml draws in the app's window.
class TrackingAuthorization : public StoredAuthorization
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)

public:
    enum Status { notDetermined = 0, restricted = 1, denied = 2, authorized = 3 };
    Q_ENUM(Status)

    // store: where the answer is kept; none means the app's standard store. No default
    // constructor: QML must take the shared instance from create(), not make its own.
    explicit TrackingAuthorization(KeyValueStore *store, QObject *parent = nullptr);

    static TrackingAuthorization &shared();
    static TrackingAuthorization *create(QQmlEngine *, QJSEngine *);

    Status status() const { return Status(storedStatus()); }
    void requestAuthorization(std::function<void(Status)> completion);
};
