/*
 * Keeps one permission's answer in the store and gathers the requests that arrive before there is
 * one. The first such request raises the prompt, later ones join its queue, and answer() stores
 * the status and then completes them all.
 */
#include "Platform/Store/StoredAuthorization.h"

#include "Platform/Store/KeyValueStore.h"

StoredAuthorization::StoredAuthorization(KeyValueStore *store, QString key, int deniedStatus, QObject *parent)
    : QObject(parent), m_store(store), m_key(std::move(key)), m_deniedStatus(deniedStatus)
{
}

KeyValueStore &StoredAuthorization::store() const
{
    // The standard store can be moved (tests point it at a fresh folder), so it is looked
    // up at each use rather than kept.
    return m_store ? *m_store : KeyValueStore::standard();
}

int StoredAuthorization::storedStatus() const
{
    bool ok = false;
    const int stored = store().value(m_key).toInt(&ok);
    // A missing, non-numeric or out-of-range value counts as not determined: a stored 7 makes the
    // next request raise the prompt again.
    if (!ok || stored < notDeterminedStatus || stored > authorizedStatus)
        return notDeterminedStatus;
    return stored;
}

void StoredAuthorization::requestStatus(std::function<void(int)> completion)
{
    const int current = storedStatus();
    if (current != notDeterminedStatus) {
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

void StoredAuthorization::answer(bool allowed)
{
    if (!m_isPromptShown)
        return;
    const int answered = allowed ? authorizedStatus : m_deniedStatus;
    // Stored before any signal or completion, so code that they run and that asks for the status
    // finds the answer there.
    store().setValue(m_key, answered);
    m_isPromptShown = false;
    emit statusChanged();
    emit isPromptShownChanged();
    // The queue is emptied first, so a completion that makes a new request can't alter the list
    // being walked.
    const auto waiting = std::exchange(m_waiting, {});
    for (const auto &completion : waiting)
        if (completion)
            completion(answered);
}
