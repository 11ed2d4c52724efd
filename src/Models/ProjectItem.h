#pragma once

#include "Models/AspectRatioMode.h"
#include "Models/CaptionItem.h"
#include "Models/ColorGradingModel.h"
#include "Models/ExportResolution.h"
#include "Models/OverlayItem.h"
#include "Models/VideoClip.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>
#include <QtQmlIntegration>
#include <optional>

// One video project. A plain value: copies are independent, and the lists inside are
// implicitly shared, so snapshotting a whole project (undo) costs O(1) until one changes.
//
// QML sees it as the value type `projectItem` with read-only properties:
//   id (upper-case UUID text, "" for an empty record), title, lastModified (date), durationSeconds,
//   aspectRatio and resolution (their labels), isMuted, clipCount.
// QML never edits a project directly; it hands the value back to a view model.
struct ProjectItem
{
    Q_GADGET
    QML_VALUE_TYPE(projectItem)
    Q_PROPERTY(QString id READ qmlId CONSTANT)
    Q_PROPERTY(QString title READ qmlTitle CONSTANT)
    Q_PROPERTY(QDateTime lastModified READ qmlLastModified CONSTANT)
    Q_PROPERTY(double durationSeconds READ qmlDurationSeconds CONSTANT)
    Q_PROPERTY(QString aspectRatio READ qmlAspectRatio CONSTANT)
    Q_PROPERTY(QString resolution READ qmlResolution CONSTANT)
    Q_PROPERTY(bool isMuted READ qmlIsMuted CONSTANT)
    Q_PROPERTY(int clipCount READ qmlClipCount CONSTANT)

public:
    QUuid id;
    QString title;
    // UTC. When the project was made, or for a duplicate when it was duplicated.
    QDateTime lastModified;
    // Shown in the project lists. Set when the project is made; an editor that changed the
    // clips stores their total (clipsDuration()) here when it closes.
    double durationSeconds = 0;
    AspectRatioMode aspectRatio;
    ExportResolution resolution;
    std::optional<QString> thumbnailPath;
    bool isMuted = false;
    QList<VideoClip> clips;
    QList<OverlayItem> overlays;
    QList<CaptionItem> captions;
    ColorGradingModel colorGrading;

    // An empty record, for containers and QVariant; makers use the full constructor.
    ProjectItem() = default;
    ProjectItem(QUuid id, QString title, QDateTime lastModified, double durationSeconds,
                AspectRatioMode aspectRatio, ExportResolution resolution,
                std::optional<QString> thumbnailPath, bool isMuted, QList<VideoClip> clips,
                QList<OverlayItem> overlays, QList<CaptionItem> captions,
                ColorGradingModel colorGrading);
    // The same, with no thumbnail.
    ProjectItem(QUuid id, QString title, QDateTime lastModified, double durationSeconds,
                AspectRatioMode aspectRatio, ExportResolution resolution, bool isMuted,
                QList<VideoClip> clips, QList<OverlayItem> overlays, QList<CaptionItem> captions,
                ColorGradingModel colorGrading);

    // The clips' effective lengths added up: the length the timeline shows as the total.
    double clipsDuration() const;

    friend bool operator==(const ProjectItem &a, const ProjectItem &b);

private:
    QString qmlId() const;
    QString qmlTitle() const { return title; }
    QDateTime qmlLastModified() const { return lastModified; }
    double qmlDurationSeconds() const { return durationSeconds; }
    QString qmlAspectRatio() const { return aspectRatio.rawValue(); }
    QString qmlResolution() const { return resolution.rawValue(); }
    bool qmlIsMuted() const { return isMuted; }
    int qmlClipCount() const { return int(clips.size()); }
};
