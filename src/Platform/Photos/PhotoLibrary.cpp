/*
 * Copies a video into the library folder under the first free name, on a pool with one thread.
 * addVideo() reads the folder setting on the calling thread and queues copyIntoFolder(), whose
 * future is then awaited. Failures carry code 1 for a missing source, 2 for a folder that cannot
 * be made and 3 for a failed copy.
 */
#include "Platform/Photos/PhotoLibrary.h"

#include "Platform/Store/KeyValueStore.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtConcurrent>
#include <qcorofuture.h>

namespace {

const QString domain = QStringLiteral("PhotoLibrary");

// Takes the future by value so the coroutine frame keeps it alive while suspended.
QCoro::Task<std::optional<ErrorValue>> awaitCopy(QFuture<std::optional<ErrorValue>> copy)
{
    co_return co_await copy;
}

}

PhotoLibrary::PhotoLibrary()
{
    m_copies.setMaxThreadCount(1);
}

PhotoLibrary &PhotoLibrary::shared()
{
    static PhotoLibrary library;
    return library;
}

QString PhotoLibrary::folder() const
{
    // An empty setting counts as absent and leads to the standard folder.
    if (const auto configured = KeyValueStore::standard().string(folderKey); configured && !configured->isEmpty())
        return *configured;
    QString movies = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    if (movies.isEmpty())
        movies = QDir::homePath();
    return QDir(movies).filePath(QStringLiteral("Quivenda"));
}

QCoro::Task<std::optional<ErrorValue>> PhotoLibrary::addVideo(const QString &filePath)
{
    // The lambda holds its own copies of both strings, because it may run after the caller's
    // reference has ended.
    return awaitCopy(QtConcurrent::run(&m_copies, [filePath, folder = folder()] { return copyIntoFolder(filePath, folder); }));
}

std::optional<ErrorValue> PhotoLibrary::copyIntoFolder(const QString &filePath, const QString &folder, QString *copiedPath)
{
    const QFileInfo source(filePath);
    if (!source.isFile())
        return ErrorValue{domain, 1, QStringLiteral("The video %1 does not exist.").arg(filePath)};
    if (!QDir().mkpath(folder))
        return ErrorValue{domain, 2, QStringLiteral("The library folder %1 cannot be made.").arg(folder)};

    const QDir target(folder);
    // Only the last suffix is split off: "trip.day1.mp4" gives "trip.day1" and ".mp4", so its
    // second copy becomes "trip.day1 2.mp4".
    const QString base = source.completeBaseName();
    const QString suffix = source.suffix().isEmpty() ? QString() : QLatin1Char('.') + source.suffix();
    for (int number = 1; number < 100000; ++number) {
        const QString name = number == 1 ? base + suffix : QStringLiteral("%1 %2%3").arg(base).arg(number).arg(suffix);
        const QString candidate = target.filePath(name);
        if (QFileInfo::exists(candidate))
            continue;
        // QFile::copy refuses an existing target, so a name taken meanwhile is never overwritten.
        if (QFile::copy(filePath, candidate)) {
            if (copiedPath)
                *copiedPath = candidate;
            return std::nullopt;
        }
        // A failed copy with the name still free has another cause than a collision, so further
        // numbers would not help. If the name now exists, the loop goes on to the next number.
        if (!QFileInfo::exists(candidate))
            return ErrorValue{domain, 3, QStringLiteral("The video cannot be copied into %1.").arg(folder)};
    }
    return ErrorValue{domain, 3, QStringLiteral("The video cannot be copied into %1.").arg(folder)};
}
