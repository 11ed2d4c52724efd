#pragma once

#include "Platform/Media/ExportPreset.h"
#include "Platform/Media/MutableComposition.h"
#include "Platform/Media/VideoComposition.h"
#include "Utils/ErrorValue.h"

#include <QCoroTask>
#include <QObject>
#include <QPromise>
#include <QString>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

// Exports a composition into one movie file on worker threads. Made and driven on one thread
// (the main thread in the app); status, error and progress can be read there at any time.
class AssetExportSession : public QObject
{
    Q_OBJECT
public:
    enum class Status { waiting, exporting, completed, failed, cancelled };
    enum class FileType { mpeg4 };

    // A session over a copy of the composition as it is now; none when this machine has no
    // H.264 or AAC encoder.
    static std::unique_ptr<AssetExportSession> create(const MutableComposition &composition, ExportPreset preset);
    // Waits for a running export to end (after cancelling it).
    ~AssetExportSession() override;

    void setOutputPath(const QString &path) { m_outputPath = path; }
    QString outputPath() const { return m_outputPath; }
    void setOutputFileType(FileType type) { m_fileType = type; }
    void setVideoComposition(const VideoComposition &composition) { m_videoComposition = composition; }
    // Puts the movie's index at the front of the file, so playback can start while it downloads.
    void setShouldOptimizeForNetworkUse(bool optimize) { m_optimizeForNetwork = optimize; }
    ExportPreset preset() const { return m_preset; }

    // Starts the export and resumes the caller, on this session's thread, when it has ended,
    // or once the session has been destroyed (the export then ends as cancelled, and the
    // caller must not touch the session). A session exports once; a later call returns at
    // once and leaves the status as it is.
    QCoro::Task<> exportAsynchronously();
    // Stops a running export; it ends as cancelled and leaves no file.
    void cancelExport();

    Status status() const { return m_status; }
    // Why the export failed or was cancelled; none otherwise.
    std::optional<ErrorValue> error() const;
    // Fraction of the export done, 0 to 1.
    float progress() const { return m_progress; }

private:
    AssetExportSession(const MutableComposition &composition, ExportPreset preset);
    void start();
    void end(std::optional<ErrorValue> error);

    MutableComposition m_composition;
    ExportPreset m_preset;
    QString m_outputPath;
    std::optional<FileType> m_fileType;
    std::optional<VideoComposition> m_videoComposition;
    bool m_optimizeForNetwork = false;

    std::atomic<Status> m_status{Status::waiting};
    std::atomic<float> m_progress{0};
    std::atomic<bool> m_cancelled{false};
    mutable std::mutex m_errorMutex;
    std::optional<ErrorValue> m_error;
    std::thread m_worker;
    // Finished when the export ends or the session goes: a wait on it always ends, where a
    // wait on a signal of a destroyed session would never be resumed nor freed.
    QPromise<void> m_ended;
};
