#pragma once

#include "Utils/ErrorValue.h"

#include <QCoroTask>
#include <QString>
#include <QThreadPool>
#include <optional>

// The user's library of videos on a desktop: a "Quivenda" folder under the Movies (Videos)
// location. Adding a video copies the file there under a name that is not taken yet.
class PhotoLibrary
{
public:
    // The settings key of the library folder (a path); when absent the standard folder is used.
    static inline const QString folderKey = QStringLiteral("quivenda_photo_library_folder");

    static PhotoLibrary &shared();

    // The folder new videos go to, from the standard key-value store. Main thread only.
    QString folder() const;

    // Copies the file into the folder (made when missing) on a worker thread; none on success,
    // else why it failed. Copies never overwrite: a taken name gets " 2", " 3"... before its suffix.
    QCoro::Task<std::optional<ErrorValue>> addVideo(const QString &filePath);

    // The copy itself, synchronously; the path of the new file or the error.
    static std::optional<ErrorValue> copyIntoFolder(const QString &filePath, const QString &folder, QString *copiedPath = nullptr);

private:
    PhotoLibrary();

    // One copy at a time, so two additions never pick the same free name.
    QThreadPool m_copies;
};
