#pragma once

#include "Platform/Store/StoreDatabase.h"
#include "Platform/Store/StoreEntry.h"

#include <QHash>
#include <QString>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// The store's own thread: it owns the database and makes the writes handed to it durable,
// in order, while the caller goes on. Writes that wait are kept by key, so a later write
// of a key replaces a waiting one; all that waits goes into the next transaction. A
// failed transaction keeps its writes (behind any newer ones) and is tried again at the
// next write and at waitForPendingWrites(); when the database refused only some values,
// only those wait for the next try.
class StoreWriter
{
public:
    // Opens and reads the database on the new thread and returns once it has been read.
    // `onFailure` is called on the store thread with the reason for the user.
    StoreWriter(const QString &databasePath, std::function<void(const QString &)> onFailure);
    // Ends the thread; what still waits is dropped, so call waitForPendingWrites() first.
    ~StoreWriter();
    StoreWriter(const StoreWriter &) = delete;
    StoreWriter &operator=(const StoreWriter &) = delete;

    const StoreDatabase::Contents &loaded() const { return m_loaded; }

    // Null removes the key.
    void write(const QString &key, std::shared_ptr<const StoreEntry> entry);
    // Blocks until every write handed over so far is on disk (none), or the attempt to
    // write it has failed (the reason).
    std::optional<QString> waitForPendingWrites();

private:
    using Pending = QHash<QString, std::shared_ptr<const StoreEntry>>;
    void run(const QString &databasePath);
    static QHash<QString, std::optional<QVariant>> resolve(const Pending &batch);

    std::function<void(const QString &)> m_onFailure;
    StoreDatabase::Contents m_loaded;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_settled;
    bool m_isLoaded = false;
    Pending m_pending;
    bool m_isAttemptWanted = false;
    bool m_isWriting = false;
    std::optional<QString> m_lastFailure;
    bool m_isStopping = false;
    std::thread m_thread;
};
