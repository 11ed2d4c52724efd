/*
 * Runs the database on a thread of its own and passes it work through a map of pending entries
 * guarded by one mutex. Callers add entries and wake the thread, which takes the whole map as one
 * batch, writes it with the mutex released, and puts back what was not written. One condition
 * variable wakes the thread; the other tells waiting callers that loading or an attempt has ended.
 */
#include "Platform/Store/StoreWriter.h"

StoreWriter::StoreWriter(const QString &databasePath, std::function<void(const QString &)> onFailure)
    : m_onFailure(std::move(onFailure))
{
    // Started in the body, once every member is initialised, because run() uses them at once. The
    // path is captured by copy.
    m_thread = std::thread([this, databasePath] { run(databasePath); });
    std::unique_lock lock(m_mutex);
    m_settled.wait(lock, [this] { return m_isLoaded; });
}

StoreWriter::~StoreWriter()
{
    {
        const std::lock_guard lock(m_mutex);
        m_isStopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void StoreWriter::write(const QString &key, std::shared_ptr<const StoreEntry> entry)
{
    {
        const std::lock_guard lock(m_mutex);
        m_pending.insert(key, std::move(entry));
        m_isAttemptWanted = true;
    }
    m_wake.notify_one();
}

std::optional<QString> StoreWriter::waitForPendingWrites()
{
    std::unique_lock lock(m_mutex);
    if (!m_pending.isEmpty())
        m_isAttemptWanted = true;
    m_wake.notify_one();
    // Done when nothing waits, or when the last attempt failed and nothing new came since.
    m_settled.wait(lock, [this] {
        // A batch being written is no longer in m_pending, so an empty map alone doesn't mean that
        // everything is on disk.
        return !m_isWriting && (m_pending.isEmpty() || !m_isAttemptWanted);
    });
    if (m_pending.isEmpty())
        return std::nullopt;
    return m_lastFailure;
}

void StoreWriter::run(const QString &databasePath)
{
    // Made, used and destroyed on this thread, as StoreDatabase requires.
    StoreDatabase database(databasePath);
    {
        StoreDatabase::Contents contents = database.load();
        const std::lock_guard lock(m_mutex);
        m_loaded = std::move(contents);
        m_isLoaded = true;
    }
    m_settled.notify_all();

    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_isStopping || (m_isAttemptWanted && !m_pending.isEmpty()); });
        if (m_isStopping)
            break;
        const Pending batch = std::exchange(m_pending, {});
        // Cleared before the write, so a write() during the transaction asks for another round.
        // Entries put back after a failure don't set it, which keeps a lasting failure from
        // looping without pause.
        m_isAttemptWanted = false;
        m_isWriting = true;
        lock.unlock();
        // Entries may run their producers here, so callers of write() aren't held up by that work
        // or by the disk.
        const std::optional<StoreDatabase::WriteFailure> failure = database.write(resolve(batch));
        lock.lock();
        m_isWriting = false;
        m_lastFailure = failure ? std::optional<QString>(failure->reason) : std::nullopt;
        if (failure) {
            // Newer writes of the same keys win over the failed ones.
            for (auto write = batch.cbegin(); write != batch.cend(); ++write) {
                // No refused keys means the whole transaction failed. With a batch of a, b and c
                // and only b refused, a and c are on disk and b alone goes back; with none named,
                // all three do.
                const bool wasWritten = !failure->refusedKeys.isEmpty() && !failure->refusedKeys.contains(write.key());
                if (!wasWritten && !m_pending.contains(write.key()))
                    m_pending.insert(write.key(), write.value());
            }
        }
        m_settled.notify_all();
        lock.unlock();
        // Called with the mutex released, so the callback can call write() without a deadlock.
        if (failure)
            m_onFailure(failure->reason);
        // Also true after a partly refused batch, since its other values were committed.
        if (!failure || !failure->refusedKeys.isEmpty())
            database.checkpoint();
        lock.lock();
    }
    m_settled.notify_all();
}

QHash<QString, std::optional<QVariant>> StoreWriter::resolve(const Pending &batch)
{
    QHash<QString, std::optional<QVariant>> changes;
    changes.reserve(batch.size());
    for (auto write = batch.cbegin(); write != batch.cend(); ++write)
        changes.insert(write.key(), write.value() ? write.value()->value() : std::nullopt);
    return changes;
}
