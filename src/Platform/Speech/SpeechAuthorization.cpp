/*
 * Gives C++ and QML the same permission object and hands the base class's integer status to
 * callers as a Status.
 */
#include "Platform/Speech/SpeechAuthorization.h"

#include <QJSEngine>

SpeechAuthorization::SpeechAuthorization(KeyValueStore *store, QObject *parent)
    : StoredAuthorization(store, QStringLiteral("Speech/authorizationStatus"), denied, parent)
{
}

SpeechAuthorization &SpeechAuthorization::shared()
{
    static auto *authorization = new SpeechAuthorization(nullptr);
    return *authorization;
}

SpeechAuthorization *SpeechAuthorization::create(QQmlEngine *, QJSEngine *)
{
    SpeechAuthorization *authorization = &shared();
    // Without this the QML engine would own the shared object and could delete it while C++ still
    // uses it.
    QJSEngine::setObjectOwnership(authorization, QJSEngine::CppOwnership);
    return authorization;
}

void SpeechAuthorization::requestAuthorization(std::function<void(Status)> completion)
{
    requestStatus([completion = std::move(completion)](int status) {
        if (completion)
            completion(Status(status));
    });
}
