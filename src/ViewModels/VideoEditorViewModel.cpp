#include "ViewModels/VideoEditorViewModel.h"

#include "Utils/UuidText.h"

#include <QVariantMap>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

namespace {

// "%.1fs" as the C library's printf writes it in the "C" locale: an exact tie such as 1.25 goes
// to the even digit ("1.2s"), where Qt's own formatting would round it up. printf itself
// would follow the process locale and write "1,5s" under a German one.
QString lengthLabel(double seconds)
{
    // Room for any double in fixed notation: the largest has 309 digits before the point.
    char text[400];
    const char *end = std::to_chars(text, text + sizeof text, seconds, std::chars_format::fixed, 1).ptr;
    return QString::fromLatin1(text, end - text) + QLatin1Char('s');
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
    // Selects without a signal, since nothing can be connected during construction.
    selectFirstClip();
}

void VideoEditorViewModel::componentComplete()
{
    // QML assigns properties after construction, so the project may have arrived only now. A
    // selection that is already set is kept, and the signal is sent only if a clip was found.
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
    const QList<VideoClip> oldClips = m_project.clips;
    m_project = project;
    rebaseHistory(oldClips);
    emit projectChanged();
}

void VideoEditorViewModel::updateProjectWithoutRecording(const std::function<void(ProjectItem &)> &edit)
{
    const QList<VideoClip> oldClips = m_project.clips;
    edit(m_project);
    rebaseHistory(oldClips);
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
    // Empty text clears the selection, while malformed text leaves it as it is. A well-formed id
    // is accepted without checking that a clip has it.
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
    // Sheet ids start at 1, which leaves 0 free to mean that no sheet is open.
    return m_activeStudio ? m_activeStudio->id() : 0;
}

void VideoEditorViewModel::setActiveStudioId(int id)
{
    if (id == 0) {
        setActiveStudio(std::nullopt);
        return;
    }
    // An id that no sheet has leaves the current sheet in place.
    if (const auto mode = StudioSheetMode::fromId(id))
        setActiveStudio(mode);
}

double VideoEditorViewModel::totalDuration() const
{
    return m_project.clipsDuration();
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
    // Keeps the playhead within the timeline: with a total of 20 seconds, 25 becomes 20 and -3
    // becomes 0. The lower bound is applied last, so an empty project gives 0 for any number.
    double time = std::min(seconds, totalDuration());
    if (time < 0)
        time = 0;
    setCurrentTime(time);
}

void VideoEditorViewModel::toggleMasterMute()
{
    const bool couldUndo = canUndo(), couldRedo = canRedo();
    record([&] { m_project.isMuted = !m_project.isMuted; });
    announceProjectChange(couldUndo, couldRedo);
}

void VideoEditorViewModel::setAspectRatio(AspectRatioMode mode)
{
    const bool couldUndo = canUndo(), couldRedo = canRedo();
    record([&] { m_project.aspectRatio = mode; });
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
    record([&] { m_project.clips.append(clip); });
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
    record([&] {
        m_project.clips[index] = firstHalf;
        m_project.clips.insert(index + 1, secondHalf);
    });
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
    // removeIf looks before it writes, so an id that no clip has leaves the list shared
    // with the copy the history compares against, and the entry holds no clip.
    record([&] { m_project.clips.removeIf([&](const VideoClip &clip) { return clip.id == selected; }); });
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
    record([&] { m_project.clips[index].speed = speed; });
    announceProjectChange(couldUndo, couldRedo);
}

void VideoEditorViewModel::undo()
{
    if (m_undoStack.isEmpty())
        return;
    const bool couldRedo = canRedo();
    travel(m_undoStack, m_redoStack);
    announceProjectChange(true, couldRedo);
}

void VideoEditorViewModel::redo()
{
    if (m_redoStack.isEmpty())
        return;
    const bool couldUndo = canUndo();
    travel(m_redoStack, m_undoStack);
    announceProjectChange(couldUndo, true);
}

ProjectItem VideoEditorViewModel::undoSnapshot(qsizetype steps) const
{
    return snapshot(m_undoStack, m_project, steps);
}

ProjectItem VideoEditorViewModel::redoSnapshot(qsizetype steps) const
{
    return snapshot(m_redoStack, m_project, steps);
}

void VideoEditorViewModel::record(const std::function<void()> &edit)
{
    HistoryEntry entry{m_project, {}};
    entry.rest.clips = {};
    // Shares the clips until the edit writes to them; then the two lists differ only where
    // the edit went, and the entry keeps just that.
    const QList<VideoClip> before = m_project.clips;
    edit();
    entry.clips = spliceBetween(m_project.clips, before);
    m_undoStack.append(std::move(entry));
    m_redoStack.clear();
}

void VideoEditorViewModel::travel(QList<HistoryEntry> &from, QList<HistoryEntry> &to)
{
    HistoryEntry top = from.takeLast();
    ProjectItem restored = std::move(top.rest);
    restored.clips = std::move(m_project.clips);
    m_project.clips = {};
    ClipSplice back = applySplice(restored.clips, std::move(top.clips));
    to.append(HistoryEntry{std::move(m_project), std::move(back)});
    m_project = std::move(restored);
}

void VideoEditorViewModel::rebaseHistory(const QList<VideoClip> &oldClips)
{
    const QList<VideoClip> &clips = m_project.clips;
    if (oldClips.size() == clips.size() && (clips.isEmpty() || oldClips.constData() == clips.constData()))
        return;
    for (QList<HistoryEntry> *stack : {&m_undoStack, &m_redoStack}) {
        if (stack->isEmpty())
            continue;
        ClipSplice &top = stack->last().clips;
        QList<VideoClip> topClips = oldClips;
        applySplice(topClips, std::move(top));
        top = spliceBetween(clips, topClips);
    }
}

VideoEditorViewModel::ClipSplice VideoEditorViewModel::spliceBetween(const QList<VideoClip> &from,
                                                                     const QList<VideoClip> &to)
{
    if (from.size() == to.size() && from.constData() == to.constData())
        return {};
    const qsizetype shorter = std::min(from.size(), to.size());
    qsizetype prefix = 0;
    while (prefix < shorter && from.at(prefix) == to.at(prefix))
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && from.at(from.size() - 1 - suffix) == to.at(to.size() - 1 - suffix))
        ++suffix;
    return {prefix, from.size() - prefix - suffix, to.mid(prefix, to.size() - prefix - suffix)};
}

VideoEditorViewModel::ClipSplice VideoEditorViewModel::applySplice(QList<VideoClip> &clips, ClipSplice splice)
{
    const qsizetype insertCount = splice.inserted.size();
    ClipSplice back{splice.index, insertCount, {}};
    if (splice.index == 0 && splice.removeCount == clips.size()) {
        back.inserted = std::move(clips);
        clips = std::move(splice.inserted);
        return back;
    }
    back.inserted = clips.mid(splice.index, splice.removeCount);
    const qsizetype overwritten = std::min(splice.removeCount, insertCount);
    if (insertCount > splice.removeCount)
        clips.insert(splice.index + overwritten, insertCount - splice.removeCount, VideoClip());
    else if (splice.removeCount > insertCount)
        clips.remove(splice.index + overwritten, splice.removeCount - insertCount);
    for (qsizetype i = 0; i < insertCount; ++i)
        clips[splice.index + i] = splice.inserted.at(i);
    return back;
}

ProjectItem VideoEditorViewModel::snapshot(const QList<HistoryEntry> &stack, const ProjectItem &live, qsizetype steps)
{
    Q_ASSERT(steps >= 1 && steps <= stack.size());
    QList<VideoClip> clips = live.clips;
    for (qsizetype i = 0; i < steps; ++i)
        applySplice(clips, stack.at(stack.size() - 1 - i).clips);
    ProjectItem result = stack.at(stack.size() - steps).rest;
    result.clips = std::move(clips);
    return result;
}

void VideoEditorViewModel::announceProjectChange(bool couldUndo, bool couldRedo)
{
    // Expects the project and both stacks to be in their final state. The undo and redo signals go
    // out only when a flag flips: a second edit in a row sends just projectChanged.
    emit projectChanged();
    if (canUndo() != couldUndo)
        emit canUndoChanged();
    if (canRedo() != couldRedo)
        emit canRedoChanged();
}

qsizetype VideoEditorViewModel::indexOfSelectedClip() const
{
    // Gives -1 both for no selection and for an id that no clip has, for example after undoing the
    // append that selected it. Splitting and speed changes then stop before recording anything.
    if (!m_selectedClipId)
        return -1;
    const QList<VideoClip> &clips = m_project.clips;
    const auto found = std::find_if(clips.cbegin(), clips.cend(),
                                    [&](const VideoClip &clip) { return clip.id == *m_selectedClipId; });
    return found == clips.cend() ? -1 : qsizetype(found - clips.cbegin());
}
