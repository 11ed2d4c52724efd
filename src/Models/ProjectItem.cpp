/*
 * Builds, measures and compares project records. Both constructors end in the same member
 * initialisation, and equality covers the stored fields, going through the lists element by
 * element. The total clip length is worked out on demand from the clips.
 */
#include "Models/ProjectItem.h"

#include "Models/ListEquality.h"
#include "Utils/UuidText.h"

ProjectItem::ProjectItem(QUuid id, QString title, QDateTime lastModified, double durationSeconds,
                         AspectRatioMode aspectRatio, ExportResolution resolution,
                         std::optional<QString> thumbnailPath, bool isMuted,
                         QList<VideoClip> clips, QList<OverlayItem> overlays,
                         QList<CaptionItem> captions, ColorGradingModel colorGrading)
    : id(id)
    , title(std::move(title))
    , lastModified(std::move(lastModified))
    , durationSeconds(durationSeconds)
    , aspectRatio(aspectRatio)
    , resolution(resolution)
    , thumbnailPath(std::move(thumbnailPath))
    , isMuted(isMuted)
    , clips(std::move(clips))
    , overlays(std::move(overlays))
    , captions(std::move(captions))
    , colorGrading(std::move(colorGrading))
{
}

// Delegates with no thumbnail path, so a new field needs initialising only in the constructor
// above.
ProjectItem::ProjectItem(QUuid id, QString title, QDateTime lastModified, double durationSeconds,
                         AspectRatioMode aspectRatio, ExportResolution resolution, bool isMuted,
                         QList<VideoClip> clips, QList<OverlayItem> overlays,
                         QList<CaptionItem> captions, ColorGradingModel colorGrading)
    : ProjectItem(id, std::move(title), std::move(lastModified), durationSeconds, aspectRatio,
                  resolution, std::nullopt, isMuted, std::move(clips), std::move(overlays),
                  std::move(captions), std::move(colorGrading))
{
}

QString ProjectItem::qmlId() const
{
    // An empty record (say, from an out-of-range row) reads as no id at all.
    if (id.isNull())
        return QString();
    return uuidText(id);
}

// Adds up the clips on each call and neither reads nor updates durationSeconds, so the two can
// differ. Clips of 2.5 and 4 seconds give 6.5; no clips give 0.
double ProjectItem::clipsDuration() const
{
    double total = 0;
    for (const VideoClip &clip : clips)
        total += clip.effectiveDuration();
    return total;
}

// Ids inside the lists and the grading count too, so two projects with separately made default
// gradings differ, while a copy normally equals its source. A NaN durationSeconds makes a project
// unequal even to itself. No thumbnail path differs from an empty one.
bool operator==(const ProjectItem &a, const ProjectItem &b)
{
    return a.id == b.id && a.title == b.title && a.lastModified == b.lastModified
        && a.durationSeconds == b.durationSeconds && a.aspectRatio == b.aspectRatio
        && a.resolution == b.resolution && a.thumbnailPath == b.thumbnailPath
        && a.isMuted == b.isMuted && elementsEqual(a.clips, b.clips)
        && elementsEqual(a.overlays, b.overlays) && elementsEqual(a.captions, b.captions)
        && a.colorGrading == b.colorGrading;
}
