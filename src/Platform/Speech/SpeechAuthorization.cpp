#include "Platform/Speech/SpeechAuthorization.h"

#include "Platform/Store/KeyValueStore.h"

#include <QJSEngine>

namespace {
const QString kKey = QStringLiteral("Speech/authorizationStatus");
}

SpeechAuthorization::SpeechAuthorization(KeyValueStore *store, QObject *parent) : QObject(parent), m_store(store)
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
    QJSEngine::setObjectOwnership(authorization, QJSEngine::CppOwnership);
    return authorization;
}

KeyValueStore &SpeechAuthorization::store() const
{
    // The standard store can be moved (tests point it at a fresh folder), so it is looked
    // up at each use rather than kept.
    return m_store ? *m_store : KeyValueStore::standard();
}

SpeechAuthorization::Status SpeechAuthorization::status() const
{
    bool ok = false;
    const int stored = store().value(kKey).toInt(&ok);
    if (!ok || stored < notDetermined || stored > authorized)
        return notDetermined;
    return Status(stored);
}

void SpeechAuthorization::requestAuthorization(std::function<void(Status)> completion)
{
    const Status current = status();
    if (current != notDetermined) {
        if (completion)
            completion(current);
        return;
    }
    m_waiting.append(std::move(completion));
    if (m_isPromptShown)
        return;
    m_isPromptShown = true;
    emit isPromptShownChanged();
}

void SpeechAuthorization::answer(bool allowed)
{
    if (!m_isPromptShown)
        return;
    const Status answered = allowed ? authorized : denied;
    store().setValue(kKey, int(answered));
    m_isPromptShown = false;
    emit statusChanged();
    emit isPromptShownChanged();
    const auto waiting = std::exchange(m_waiting, {});
    for (const auto &completion : waiting)
        if (completion)
            completion(answered);
}
