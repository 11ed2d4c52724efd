/*
 * Lets many requests share one prompt: requestAuthorization() answers from the store when a status
 * is settled, otherwise it queues the callback and raises the prompt if it is not up; answer()
 * saves the choice, lowers the prompt and runs the queue. The status is read from the store each
 * time, not cached.
 */
#include "Platform/Tracking/TrackingAuthorization.h"

#include "Platform/Store/KeyValueStore.h"

#include <QJSEngine>

namespace {
const QString kKey = QStringLiteral("Tracking/authorizationStatus");
}

TrackingAuthorization::TrackingAuthorization(KeyValueStore *store, QObject *parent)
    : QObject(parent), m_store(store)
{
}

TrackingAuthorization &TrackingAuthorization::shared()
{
    static auto *tracking = new TrackingAuthorization(nullptr);
    return *tracking;
}

TrackingAuthorization *TrackingAuthorization::create(QQmlEngine *, QJSEngine *)
{
    TrackingAuthorization *tracking = &shared();
    QJSEngine::setObjectOwnership(tracking, QJSEngine::CppOwnership);
    return tracking;
}

KeyValueStore &TrackingAuthorization::store() const
{
    // The standard store can be moved (tests point it at a fresh folder), so it is looked
    // up at each use rather than kept.
    return m_store ? *m_store : KeyValueStore::standard();
}

TrackingAuthorization::Status TrackingAuthorization::status() const
{
    bool ok = false;
    const int stored = store().value(kKey).toInt(&ok);
    // A missing, non-numeric or out-of-range value, such as 7, counts as not determined, so the
    // next request prompts again.
    if (!ok || stored < notDetermined || stored > authorized)
        return notDetermined;
    return Status(stored);
}

bool TrackingAuthorization::isPromptShown() const
{
    return m_isPromptShown;
}

int TrackingAuthorization::promptCount() const
{
    return m_promptCount;
}

void TrackingAuthorization::requestAuthorization(std::function<void(Status)> completion)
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
    ++m_promptCount;
    emit isPromptShownChanged();
}

void TrackingAuthorization::answer(bool allowed)
{
    // A second press after the prompt is down changes nothing.
    if (!m_isPromptShown)
        return;
    const Status answered = allowed ? authorized : denied;
    // Saved before the signals, so listeners that read status() get the new answer.
    store().setValue(kKey, int(answered));
    m_isPromptShown = false;
    emit statusChanged();
    emit isPromptShownChanged();
    // The queue is emptied before the callbacks run, so one that makes another request cannot
    // alter the list being iterated.
    const auto waiting = std::exchange(m_waiting, {});
    for (const auto &completion : waiting)
        if (completion)
            completion(answered);
}
