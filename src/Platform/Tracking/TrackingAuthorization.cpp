/*
 * Keeps one process-wide instance over StoredAuthorization, so C++ callers of shared() and the QML
 * singleton from create() see the same status. The base class stores and requests the answer as an
 * int; this class casts it to Status.
 */
#include "Platform/Tracking/TrackingAuthorization.h"

#include <QJSEngine>

TrackingAuthorization::TrackingAuthorization(KeyValueStore *store, QObject *parent)
    : StoredAuthorization(store, QStringLiteral("Tracking/authorizationStatus"), denied, parent)
{
}

TrackingAuthorization &TrackingAuthorization::shared()
{
    static auto *authorization = new TrackingAuthorization(nullptr);
    return *authorization;
}

TrackingAuthorization *TrackingAuthorization::create(QQmlEngine *, QJSEngine *)
{
    TrackingAuthorization *authorization = &shared();
    // Without this the QML engine could take ownership and delete the instance that C++ still
    // uses.
    QJSEngine::setObjectOwnership(authorization, QJSEngine::CppOwnership);
    return authorization;
}

void TrackingAuthorization::requestAuthorization(std::function<void(Status)> completion)
{
    requestStatus([completion = std::move(completion)](int status) {
        if (completion)
            completion(Status(status));
    });
}
