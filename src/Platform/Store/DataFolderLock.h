#pragma once

#include <QString>
#include <memory>

// Keeps one running app per data folder: two apps on the same data would each write their
// whole project list from memory, and one's projects would be lost. The lock is an advisory
// lock on a file in the folder, so the system lets it go when the app ends in any way,
// kill -9 and crashes included.
class DataFolderLock
{
public:
    enum class Outcome { held, heldElsewhere, unavailable };

    // Takes the lock on `folder`, making the folder when it does not exist yet. `unavailable`
    // when the lock file can't be made (a read-only folder, which no app can write anyway).
    static Outcome claim(const QString &folder, std::unique_ptr<DataFolderLock> &lock);

    ~DataFolderLock();
    DataFolderLock(const DataFolderLock &) = delete;
    DataFolderLock &operator=(const DataFolderLock &) = delete;

    static inline const QString fileName = QStringLiteral("Quivenda.lock");

private:
    explicit DataFolderLock(int descriptor) : m_descriptor(descriptor) {}
    int m_descriptor;
};
