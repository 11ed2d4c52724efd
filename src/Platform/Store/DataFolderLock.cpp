/*
 * Holds an exclusive flock on a file in the data folder through an open descriptor, which the lock
 * object owns and closes.
 */
#include "Platform/Store/DataFolderLock.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

DataFolderLock::Outcome DataFolderLock::claim(const QString &folder, std::unique_ptr<DataFolderLock> &lock)
{
    // An flock belongs to one open of the file, so a lock still held here would refuse the new one
    // even within this process.
    lock.reset();
    QDir().mkpath(folder);
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(fileName));
    // Without O_CLOEXEC a started program would inherit the descriptor and could keep the lock
    // after the app ends.
    const int descriptor = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0)
        return Outcome::unavailable;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // Saved first because close() may change errno.
        const int error = errno;
        ::close(descriptor);
        return error == EWOULDBLOCK ? Outcome::heldElsewhere : Outcome::unavailable;
    }
    lock.reset(new DataFolderLock(descriptor));
    return Outcome::held;
}

DataFolderLock::~DataFolderLock()
{
    ::close(m_descriptor);
}
