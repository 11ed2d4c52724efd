#include "ViewModels/VideoEditorViewModel.h"

#include "Utils/UuidText.h"

#include <QVariantMap>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace {

// "%.1fs" through the C library, as the platform formats it: an exact tie such as 1.25 goes to
// the even digit ("1.2s"), where Qt's own formatting would round it up.
QString lengthLabel(double seconds)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.1fs", seconds);
    return QString::fromLatin1(text);
}

QVariantMap clipValue(const VideoClip &clip)
{
    return {
        {QStringLiteral("id"), uuidText(clip.id)},
        {QStringLiteral("localPath"), clip.localPath},
        {QStringLiteral("title"), clip.title},
        {QStringLiteral("sourceDuration"), clip.sourceDuration},
        {QStringLiteral("startTime"), clip.startTime},
        {QStringLiteral("endTime"), clip.endTime},
        {QStringLiteral("speed"), clip.speed},
        {QStringLiteral("volume"), clip.volume},
        {QStringLiteral("isMuted"), clip.isMuted},
        {QStringLiteral("isReversed"), clip.isReversed},
        {QStringLiteral("rotationAngle"), clip.rotationAngle},
        {QStringLiteral("effectiveDuration"), clip.effectiveDuration()},
        {QStringLiteral("lengthLabel"), lengthLabel(clip.effectiveDuration())},
    };
}

} // namespace

VideoEditorViewModel::VideoEditorViewModel(QObject *parent)
    : VideoEditorViewModel(ProjectItem(), parent)
{
}

VideoEditorViewModel::VideoEditorViewModel(const ProjectItem &project, QObject *parent)
    : QObject(parent)
    , m_project(project)
{
    selectFirstClip();
}

void VideoEditorViewModel::componentComplete()
{
    if (!m_selectedClipId) {
        selectFirstClip();
        if (m_selectedClipId)
            emit selectedClipIdChanged();
    }
}

void VideoEditorViewModel::selectFirstClip()
{
    if (!m_project.clips.isEmpty())
        m_selectedClipId = m_project.clips.constFirst().id;
}

void VideoEditorViewModel::setProject(const ProjectItem &project)
{
    m_project = project;
    emit projectChanged();
}

void VideoEditorViewModel::updateProjectWithoutRecording(const std::function<void(ProjectItem &)> &edit)
{
    edit(m_project);
    emit projectChanged();
}

void VideoEditorViewModel::setIsPlaying(bool isPlaying)
{
    if (m_isPlaying == isPlaying)
        return;
    m_isPlaying = isPlaying;
    emit isPlayingChanged();
}

void VideoEditorViewModel::setCurrentTime(double seconds)
{
    if (m_currentTime == seconds)
        return;
    m_currentTime = seconds;
    emit currentTimeChanged();
}

void VideoEditorViewModel::setSelectedClipId(std::optional<QUuid> clipId)
{
    if (m_selectedClipId == clipId)
        return;
    m_selectedClipId = clipId;
    emit selectedClipIdChanged();
}

QString VideoEditorViewModel::selectedClipIdText() const
{
    return m_selectedClipId ? uuidText(*m_selectedClipId) : QString();
}

void VideoEditorViewModel::setSelectedClipIdText(const QString &clipId)
{
    if (clipId.isEmpty()) {
        setSelectedClipId(std::nullopt);
        return;
    }
    const QUuid id = QUuid::fromString(clipId);
    // fromString gives the null UUID for malformed text; no clip is ever made with it.
    if (id.isNull())
        return;
    setSelectedClipId(id);
}

void VideoEditorViewModel::setActiveStudio(std::optional<StudioSheetMode> mode)
{
    if (m_activeStudio == mode)
        return;
    m_activeStudio = mode;
    emit activeStudioChanged();
}

int VideoEditorViewModel::activeStudioId() const
{
    return m_activeStudio ? m_activeStudio->id() : 0;
}

void VideoEditorViewModel::setActiveStudioId(int id)
{
    if (id == 0) {
        setActiveStudio(std::nullopt);
        return;
    }
    if (const auto mode = StudioSheetMode::fromId(id))
        setActiveStudio(mode);
}

double VideoEditorViewModel::totalDuration() const
{
    double total = 0;
    for (const VideoClip &clip : m_project.clips)
        total += clip.effectiveDuration();
    return total;
}

QVariantList VideoEditorViewModel::clipValues() const
{
    QVariantList values;
    values.reserve(m_project.clips.size());
    for (const VideoClip &clip : m_project.clips)
        values.append(clipValue(clip));
    return values;
}

void VideoEditorViewModel::togglePlayPause()
{
    setIsPlaying(!m_isPlaying);
}

void VideoEditorViewModel::seek(double seconds)
{
    // A NaN would survive both comparisons below and leave the playhead unreadable.
    if (std::isnan(seconds))
        return;
    double time = std::min(seconds, totalDuration());
    if (time < 0)
        time = 0;
    setCurrentTime(time);
}

void VideoEditorViewModel::toggleMasterMute()
{
    const bool couldUndo = canUndo(), couldRedo = canRedo();
    recordUndo();
    m_project.isMuted = !m_project.isMuted;
    announceProjectChange(couldUndo, couldRedo);
}

void VideoEditorViewModel::setAspectRatio(AspectRatioMode mode)
{
    const bool couldUndo = canUndo(), couldRedo = canRedo();
    recordUndo();
    m_project.aspectRatio = mode;
    announceProjectChange(couldUndo, couldRedo);
}

void VideoEditorViewModel::setAspectRatio(const QString &label)
{
    if (const auto mode = AspectRatioMode::fromRawValue(label))
        setAspectRatio(*mode);
}

void VideoEditorViewModel::appendClip(const QString &path, const QString &title, double duration)
{
    // Built field by field: the clip initialiser would turn a duration of 0 or below into
    // "to the end of the source", and here the end is exactly the given duration.
    VideoClip clip;
    clip.id = QUuid::createUuid();
    clip.localPath = path;
    clip.title = title;
    clip.sourceDuration = duration;
    clip.startTime = 0;
    clip.endTime = duration;
    clip.speed = 1;
    clip.volume = 1;
    clip.isMuted = false;
    clip.isReversed = false;
    clip.rotationAngle = 0;

    const bool couldUndo = canUndo(), couldRedo = canRedo();
    recordUndo();
    m_project.clips.append(clip);
    m_selectedClipId = clip.id;
    announceProjectChange(couldUndo, couldRedo);
    emit selectedClipIdChanged();
}

void VideoEditorViewModel::splitSelectedClip()
{
    const qsizetype index = indexOfSelectedClip();
    if (index < 0)
        return;

    const VideoClip original = m_project.clips.at(index);
    const double middle = (original.endTime + original.startTime) * 0.5;
    VideoClip firstHalf = original;
    firstHalf.endTime = middle;
    VideoClip secondHalf = firstHalf;
    secondHalf.id = QUuid::createUuid();
    secondHalf.startTime = middle;
    secondHalf.endTime = original.endTime;

    const bool couldUndo = canUndo(), couldRedo = canRedo();
    recordUndo();
    m_project.clips[index] = firstHalf;
    m_project.clips.insert(index + 1, secondHalf);
    m_selectedClipId = secondHalf.id;
    announceProjectChange(couldUndo, couldRedo);
    emit selectedClipIdChanged();
}

void VideoEditorViewModel::deleteSelectedClip()
{
    if (!m_selectedClipId)
        return;
    const QUuid selected = *m_selectedClipId;

    const bool couldUndo = canUndo(), couldRedo = canRedo();
    recordUndo();
    // removeIf looks before it writes, so an id that no clip has leaves the list shared
    // with the snapshot just taken.
    m_project.clips.removeIf([&](const VideoClip &clip) { return clip.id == selected; });
    const std::optional<QUuid> previous = m_selectedClipId;
    m_selectedClipId = m_project.clips.isEmpty() ? std::nullopt
                                                 : std::optional(m_project.clips.constLast().id);
    announceProjectChange(couldUndo, couldRedo);
    if (m_selectedClipId != previous)
        emit selectedClipIdChanged();
}

void VideoEditorViewModel::setSpeedForSelectedClip(double speed)
{
    const qsizetype index = indexOfSelectedClip();
    if (index < 0)
        return;

    const bool couldUndo = canUndo(), couldRedo = canRedo();
    recordUndo();
    m_project.clips[index].speed = speed;
    announceProjectChange(couldUndo, couldRedo);
}

void VideoEditorViewModel::undo()
{
    if (m_undoStack.isEmpty())
        return;
    const bool couldRedo = canRedo();
    ProjectItem snapshot = m_undoStack.takeLast();
    m_redoStack.append(std::move(m_project));
    m_project = std::move(snapshot);
    announceProjectChange(true, couldRedo);
}

void VideoEditorViewModel::redo()
{
    if (m_redoStack.isEmpty())
        return;
    const bool couldUndo = canUndo();
    ProjectItem next = m_redoStack.takeLast();
    m_undoStack.append(std::move(m_project));
    m_project = std::move(next);
    announceProjectChange(couldUndo, true);
}

void VideoEditorViewModel::recordUndo()
{
    m_undoStack.append(m_project);
    m_redoStack.clear();
}

void VideoEditorViewModel::announceProjectChange(bool couldUndo, bool couldRedo)
{
    emit projectChanged();
    if (canUndo() != couldUndo)
        emit canUndoChanged();
    if (canRedo() != couldRedo)
        emit canRedoChanged();
}

qsizetype VideoEditorViewModel::indexOfSelectedClip() const
{
    if (!m_selectedClipId)
        return -1;
    const QList<VideoClip> &clips = m_project.clips;
    const auto found = std::find_if(clips.cbegin(), clips.cend(),
                                    [&](const VideoClip &clip) { return clip.id == *m_selectedClipId; });
    return found == clips.cend() ? -1 : qsizetype(found - clips.cbegin());
}
