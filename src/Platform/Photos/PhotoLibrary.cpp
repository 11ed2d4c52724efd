/*
 * Adds videos and photos to library folders under names that are still free. The two asynchronous
 * methods look up the folder on the calling thread, then queue a static worker function on a pool
 * of one thread. Both workers report failures as error values and share placeUnderFreeName(),
 * which leaves the copy or rename itself to the caller's function.
 */
#include "Platform/Photos/PhotoLibrary.h"

#include "Platform/Store/KeyValueStore.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QtConcurrent>
#include <qcorofuture.h>

namespace {

const QString domain = QStringLiteral("PhotoLibrary");

// Takes the future by value, so the coroutine keeps its own copy while it is suspended.
template<class T>
QCoro::Task<T> awaitWork(QFuture<T> work)
{
    co_return co_await work;
}

QString folderUnder(QStandardPaths::StandardLocation location, const QString &configuredKey)
{
    // An empty setting counts as absent. When the platform names no standard location, the home
    // directory takes its place.
    if (const auto configured = KeyValueStore::standard().string(configuredKey); configured && !configured->isEmpty())
        return *configured;
    QString standard = QStandardPaths::writableLocation(location);
    if (standard.isEmpty())
        standard = QDir::homePath();
    return QDir(standard).filePath(QStringLiteral("Quivenda"));
}

// The outcome of one attempt: taken moves on to the next number, failed ends the search.
enum class Placing { placed, taken, failed };

// Offers "base.suffix", then "base 2.suffix", "base 3.suffix"... to place() until it
// places the file there; the path it took, or none when placing failed outright.
template<class Place>
std::optional<QString> placeUnderFreeName(const QDir &target, const QString &base, const QString &suffix, Place place)
{
    for (int number = 1; number < 100000; ++number) {
        const QString name = number == 1 ? base + suffix : QStringLiteral("%1 %2%3").arg(base).arg(number).arg(suffix);
        const QString candidate = target.filePath(name);
        if (QFileInfo::exists(candidate))
            continue;
        // The check above merely skips names known to be taken. Another program may still create
        // the file before place() runs, so place() has the final say.
        switch (place(candidate)) {
        case Placing::placed:
            return candidate;
        case Placing::failed:
            return std::nullopt;
        case Placing::taken:
            break;
        }
    }
    return std::nullopt;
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
    return folderUnder(QStandardPaths::MoviesLocation, folderKey);
}

QString PhotoLibrary::picturesFolder() const
{
    return folderUnder(QStandardPaths::PicturesLocation, picturesFolderKey);
}

QCoro::Task<std::optional<ErrorValue>> PhotoLibrary::addVideo(const QString &filePath)
{
    // The folder is read here, while the lambda is built, because the settings belong to the main
    // thread. The worker gets copies and touches no member. The copy is queued by this call
    // itself, before the task is awaited.
    return awaitWork(QtConcurrent::run(&m_copies, [filePath, folder = folder()] { return copyIntoFolder(filePath, folder); }));
}

QCoro::Task<Result<QString>> PhotoLibrary::addPhoto(QImage image, QString baseName)
{
    return awaitWork(QtConcurrent::run(&m_copies, [image = std::move(image), baseName = std::move(baseName),
                                                   folder = picturesFolder()] {
        return writePngIntoFolder(image, baseName, folder);
    }));
}

std::optional<ErrorValue> PhotoLibrary::copyIntoFolder(const QString &filePath, const QString &folder, QString *copiedPath)
{
    const QFileInfo source(filePath);
    // A directory is refused here as well as a missing path.
    if (!source.isFile())
        return ErrorValue{domain, 1, QStringLiteral("The video %1 does not exist.").arg(filePath)};
    if (!QDir().mkpath(folder))
        return ErrorValue{domain, 2, QStringLiteral("The library folder %1 cannot be made.").arg(folder)};

    // Only the last suffix is split off: "trip.day1.mp4" gives "trip.day1" and ".mp4", so its
    // second copy becomes "trip.day1 2.mp4". A name without a suffix gets no dot.
    const QString suffix = source.suffix().isEmpty() ? QString() : QLatin1Char('.') + source.suffix();
    const auto copied = placeUnderFreeName(QDir(folder), source.completeBaseName(), suffix, [&](const QString &candidate) {
        // QFile::copy refuses an existing target, so a name taken meanwhile is never overwritten.
        if (QFile::copy(filePath, candidate))
            return Placing::placed;
        // A refused copy does not tell why. If the candidate exists now, the name was taken and
        // the next one is tried; otherwise the folder or the source is at fault and more names
        // would not help.
        return QFileInfo::exists(candidate) ? Placing::taken : Placing::failed;
    });
    if (!copied)
        return ErrorValue{domain, 3, QStringLiteral("The video cannot be copied into %1.").arg(folder)};
    if (copiedPath)
        *copiedPath = *copied;
    return std::nullopt;
}

Result<QString> PhotoLibrary::writePngIntoFolder(const QImage &image, const QString &baseName, const QString &folder)
{
    QByteArray png;
    QBuffer buffer(&png);
    // Encoded in memory before the folder is touched, so an image that cannot be encoded leaves
    // nothing on disk.
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return ErrorValue{domain, 4, QStringLiteral("The photo could not be turned into a PNG file.")};
    if (!QDir().mkpath(folder))
        return ErrorValue{domain, 2, QStringLiteral("The folder %1 could not be made.").arg(folder)};

    const ErrorValue notWritten{domain, 3, QStringLiteral("The photo could not be written to the folder %1.").arg(folder)};
    // Written in full under a hidden name first, so the photo's own name never holds a
    // partial file.
    QTemporaryFile partial(QDir(folder).filePath(QStringLiteral(".quivenda-photo-XXXXXX")));
    // The flush matters: writes are buffered, and a full disk may show only when the bytes go out.
    // On this return the temporary file removes itself.
    if (!partial.open() || partial.write(png) != png.size() || !partial.flush())
        return notWritten;
    // Temporary files are private to their owner; a photo in the library is not.
    partial.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    partial.close();
    // The hidden file lies in the target folder itself, so the rename stays within one file
    // system.
    const auto written = placeUnderFreeName(QDir(folder), baseName, QStringLiteral(".png"), [&](const QString &candidate) {
        // QFile::rename refuses an existing target, so a name taken meanwhile is never overwritten.
        if (QFile::rename(partial.fileName(), candidate))
            return Placing::placed;
        return QFileInfo::exists(candidate) ? Placing::taken : Placing::failed;
    });
    if (!written)
        return notWritten;
    // The hidden name is gone; nothing is left for the temporary file to remove.
    partial.setAutoRemove(false);
    return *written;
}
