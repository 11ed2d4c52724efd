#pragma once

#include "Utils/ErrorValue.h"
#include "Utils/Result.h"

#include <QCoroTask>
#include <QImage>
#include <QString>
#include <QThreadPool>
#include <optional>

// The user's library on a desktop: videos go to a "Quivenda" folder under the Movies
// (Videos) location, photos to one under the Pictures location. Adding copies or writes
// the file there under a name that is not taken yet.
class PhotoLibrary
{
public:
    // The settings key of the video folder (a path); when absent the standard folder is used.
    static inline const QString folderKey = QStringLiteral("quivenda_photo_library_folder");
    // The same for the photo folder.
    static inline const QString picturesFolderKey = QStringLiteral("quivenda_photo_library_pictures_folder");

    static PhotoLibrary &shared();

    // The folder new videos go to, from the standard key-value store. Main thread only.
    QString folder() const;
    // The folder new photos go to, likewise.
    QString picturesFolder() const;

    // Copies the file into the folder (made when missing) on a worker thread; none on success,
    // else why it failed. Copies never overwrite: a taken name gets " 2", " 3"... before its suffix.
    QCoro::Task<std::optional<ErrorValue>> addVideo(const QString &filePath);

    // The copy itself, synchronously; the path of the new file or the error.
    static std::optional<ErrorValue> copyIntoFolder(const QString &filePath, const QString &folder, QString *copiedPath = nullptr);

    // Writes the image as "<baseName>.png" into the photo folder (made when missing) on a
    // worker thread; the new file's path, or why it failed. Like videos, photos never
    // overwrite, and a failed write leaves no partial file behind.
    QCoro::Task<Result<QString>> addPhoto(QImage image, QString baseName);

    // The write itself, synchronously.
    static Result<QString> writePngIntoFolder(const QImage &image, const QString &baseName, const QString &folder);

private:
    PhotoLibrary();

    // One addition at a time, so two never pick the same free name.
    QThreadPool m_copies;
};
