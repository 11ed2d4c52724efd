#pragma once

#include "Utils/ErrorValue.h"

#include <QSize>
#include <QString>
#include <optional>

// The app's own sample media. A clip path that is not absolute names a file in the sample-media
// folder: the timeline's add-clip button appends the bare name "sample.mp4", and that file is
// one the app draws and encodes itself, the first time it is needed or when the app starts,
// whichever comes first. Nothing here is fetched or shipped from elsewhere.
//
// Thread-safe: the export reads tracks on worker threads, and the clip may be written from the
// background task started at launch at the same time; one writer runs at a time and a reader
// waits for it.
class SampleMedia
{
public:
    static inline const QString sampleClipName = QStringLiteral("sample.mp4");
    // The sample clip: 3 s of portrait picture without sound.
    static constexpr QSize sampleClipSize{720, 1280};
    static constexpr int sampleClipFrameRate = 30;
    static constexpr int sampleClipFrameCount = 90;

    // "sample-media" in the app's data folder (AppDataFolder), unless setFolder() chose another.
    static QString folder();
    // Points the folder elsewhere (tests use a folder of their own); "" restores the default.
    static void setFolder(const QString &folder);

    // An absolute path as it is; any other path taken inside folder().
    static QString resolvedPath(const QString &path);

    // When `filePath` is the sample clip's path in folder() and no file is there yet, writes it
    // and returns only when it is complete; the error when that fails. Any other path: nothing.
    static std::optional<ErrorValue> makeIfMissing(const QString &filePath);
    // Makes the sample clip on a worker thread, so the first export does not wait for it.
    static void prepareInBackground();

    // Draws and encodes the sample clip into `filePath`, replacing any file there only once the
    // new one is complete.
    static std::optional<ErrorValue> writeSampleClip(const QString &filePath);
};
