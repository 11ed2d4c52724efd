#pragma once

#include "Platform/Media/AssetTrack.h"
#include "Platform/Media/MediaType.h"
#include "Utils/Result.h"

#include <QCoroTask>
#include <QList>
#include <QString>

// A media file opened by path. Nothing is read until its tracks are loaded.
class MediaAsset
{
public:
    // A path that is not absolute names a file of the app's sample media (SampleMedia).
    explicit MediaAsset(const QString &path);

    QString filePath() const { return m_filePath; }

    // The file's tracks of one kind, read on a worker thread; the awaiting coroutine resumes
    // on its own thread. Fails when the file is missing or unreadable; a readable file with no
    // track of that kind gives an empty list.
    QCoro::Task<Result<QList<AssetTrack>>> loadTracks(MediaType type) const;

    // The same, synchronously, for code that is already off the main thread.
    static Result<QList<AssetTrack>> readTracks(const QString &filePath, MediaType type);

private:
    QString m_filePath;
};
