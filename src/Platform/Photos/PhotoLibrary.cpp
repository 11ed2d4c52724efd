#include "Platform/Photos/PhotoLibrary.h"

#include "Platform/Store/KeyValueStore.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtConcurrent>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <qcorofuture.h>

namespace {

const QString domain = QStringLiteral("PhotoLibrary");

QCoro::Task<Result<QString>> awaitMove(QFuture<Result<QString>> move)
{
    co_return co_await move;
}

ErrorValue notMoved(const QString &folder, const QString &reason)
{
    return ErrorValue{domain, 3, QStringLiteral("The video cannot be moved into %1: %2.").arg(folder, reason)};
}

enum class Placed { done, nameTaken, failed };

// Across file systems a rename is refused; the copy goes through a temporary file in the
// folder, so a name taken meanwhile is never overwritten and a failed copy leaves nothing.
Placed copyThenRemove(const QString &filePath, const QString &target, QString *reason)
{
    QFile source(filePath);
    if (source.copy(target)) {
        QFile::remove(filePath);
        return Placed::done;
    }
    if (QFileInfo::exists(target))
        return Placed::nameTaken;
    *reason = source.errorString();
    return Placed::failed;
}

Placed place(const QString &filePath, const QString &target, QString *reason)
{
    const QByteArray from = QFile::encodeName(filePath);
    const QByteArray to = QFile::encodeName(target);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return Placed::done;
    const int error = errno;
    if (error == EEXIST)
        return Placed::nameTaken;
    // EINVAL: the file system cannot refuse to overwrite in a rename.
    if (error == EXDEV || error == EINVAL)
        return copyThenRemove(filePath, target, reason);
    *reason = qt_error_string(error);
    return Placed::failed;
}

}

PhotoLibrary::PhotoLibrary()
{
    m_moves.setMaxThreadCount(1);
}

PhotoLibrary &PhotoLibrary::shared()
{
    static PhotoLibrary library;
    return library;
}

QString PhotoLibrary::folder() const
{
    if (const auto configured = KeyValueStore::standard().string(folderKey); configured && !configured->isEmpty())
        return *configured;
    QString movies = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    if (movies.isEmpty())
        movies = QDir::homePath();
    return QDir(movies).filePath(QStringLiteral("Quivenda"));
}

QCoro::Task<Result<QString>> PhotoLibrary::addVideo(const QString &filePath)
{
    return awaitMove(QtConcurrent::run(&m_moves, [filePath, folder = folder()] { return moveIntoFolder(filePath, folder); }));
}

Result<QString> PhotoLibrary::moveIntoFolder(const QString &filePath, const QString &folder)
{
    const QFileInfo source(filePath);
    if (!source.isFile())
        return ErrorValue{domain, 1, QStringLiteral("The video %1 does not exist.").arg(filePath)};
    if (!QDir().mkpath(folder))
        return ErrorValue{domain, 2, QStringLiteral("The library folder %1 cannot be made.").arg(folder)};

    const QDir target(folder);
    const QString base = source.completeBaseName();
    const QString suffix = source.suffix().isEmpty() ? QString() : QLatin1Char('.') + source.suffix();
    for (int number = 1; number < 100000; ++number) {
        const QString name = number == 1 ? base + suffix : QStringLiteral("%1 %2%3").arg(base).arg(number).arg(suffix);
        const QString candidate = target.filePath(name);
        if (QFileInfo::exists(candidate))
            continue;
        QString reason;
        switch (place(filePath, candidate, &reason)) {
        case Placed::done:
            return candidate;
        case Placed::nameTaken:
            continue;
        case Placed::failed:
            return notMoved(folder, reason);
        }
    }
    return notMoved(folder, qt_error_string(EEXIST));
}
