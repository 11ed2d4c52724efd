#pragma once

#include "Models/ExportResolution.h"
#include "Models/ProjectItem.h"
#include "Utils/ErrorValue.h"
#include "Utils/Result.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QtQmlIntegration>
#include <memory>
#include <optional>

class AssetExportSession;

// Turns one project into an MPEG-4 file in the temporary folder and moves it into the photo
// library, publishing its state for the export sheet. Lives on the main thread; the media
// work runs on worker threads. One export at a time: callers do not start a second while
// `isExporting` is true.
class VideoExportEngine : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isExporting READ isExporting NOTIFY isExportingChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    // Empty while there is none.
    Q_PROPERTY(QUrl exportedUrl READ exportedUrlOrEmpty NOTIFY exportedUrlChanged)
    // Empty while there is none.
    Q_PROPERTY(QString errorMessage READ errorMessageOrEmpty NOTIFY errorMessageChanged)

public:
    static inline const QString errorDomain = QStringLiteral("QuivendaExport");

    explicit VideoExportEngine(QObject *parent = nullptr);
    ~VideoExportEngine() override;

    bool isExporting() const { return m_isExporting; }
    double progress() const { return m_progress; }
    std::optional<QUrl> exportedUrl() const { return m_exportedUrl; }
    std::optional<QString> errorMessage() const { return m_errorMessage; }

    // Composes the project's clips, in order, into one portrait movie at the resolution's size
    // and 60 frames a second, and moves it into the photo library. A clip's range ends at the
    // end of its file's picture at the latest. Returns the library file's address, or the
    // error: "QuivendaExport" 400, 500, 501, 502, or the media layer's or the photo library's
    // own error (when no clip had a picture, with a message that names the first file that
    // could not be used and why). A movie the library refused stays in the temporary folder,
    // and `errorMessage` says where. An engine deleted mid-export cancels it; the caller then
    // gets 502.
    QCoro::Task<Result<QUrl>> exportProject(ProjectItem project, ExportResolution resolution);

    // For QML: starts exportProject with the resolution given by its label ("720p HD",
    // "1080p Full HD", "4K Ultra HD") and announces the outcome through exportFinished.
    // False, with nothing started, for an unknown label.
    Q_INVOKABLE bool startExport(const ProjectItem &project, const QString &resolutionLabel);

signals:
    void isExportingChanged();
    void progressChanged();
    void exportedUrlChanged();
    void errorMessageChanged();
    // The end of an export started by startExport.
    void exportFinished(bool succeeded);

private:
    QUrl exportedUrlOrEmpty() const { return m_exportedUrl.value_or(QUrl()); }
    QString errorMessageOrEmpty() const { return m_errorMessage.value_or(QString()); }
    void setIsExporting(bool value);
    void setProgress(double value);
    void setErrorMessage(std::optional<QString> value);
    void startProgressTimer();
    void stopProgressTimer();
    static ErrorValue exportError(int code);

    bool m_isExporting = false;
    double m_progress = 0;
    std::optional<QUrl> m_exportedUrl;
    std::optional<QString> m_errorMessage;
    std::unique_ptr<AssetExportSession> m_exportSession;
    QPointer<QTimer> m_progressTimer;
};
