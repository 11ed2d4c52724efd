#pragma once

#include "Utils/ErrorValue.h"
#include "Utils/Result.h"

#include <QCoroTask>
#include <QString>
#include <QThreadPool>
#include <optional>

// The user's library of videos on a desktop: a "Quivenda" folder under the Movies (Videos)
// location. Adding a video moves the file there under a name that is not taken yet, so a
// finished export leaves no second copy behind.
class PhotoLibrary
{
public:
    // The settings key of the library folder (a path); when absent the standard folder is used.
    static inline const QString folderKey = QStringLiteral("quivenda_photo_library_folder");

    static PhotoLibrary &shared();

    // The folder new videos go to, from the standard key-value store. Main thread only.
    QString folder() const;

    // Moves the file into the folder (made when missing) on a worker thread: renamed when both
    // are on one file system, else copied and the original removed. Gives the library's file,
    // or why it failed, the original then left where it was. Never overwrites: a taken name
    // gets " 2", " 3"... before its suffix.
    QCoro::Task<Result<QString>> addVideo(const QString &filePath);

    // The move itself, synchronously.
    static Result<QString> moveIntoFolder(const QString &filePath, const QString &folder);

private:
    PhotoLibrary();

    // One move at a time, so two additions never pick the same free name.
    QThreadPool m_moves;
};
