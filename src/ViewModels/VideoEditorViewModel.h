#pragma once

#include "Models/AspectRatioMode.h"
#include "Models/ProjectItem.h"
#include "ViewModels/StudioSheetMode.h"

#include <QList>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QUuid>
#include <QVariantList>
#include <QtQmlIntegration>
#include <functional>
#include <optional>

// The editing session of the video editor: a working copy of one project, the editor's
// transient state (play flag, playhead, selected clip, open studio sheet) and a
// whole-project undo and redo history.
//
// Nothing here writes the project back to the stored list, touches `durationSeconds` or
// `lastModified`, or plays media: `isPlaying` is only a flag and nothing advances
// `currentTime`.
//
// History: every recorded operation pushes the whole project onto an unbounded undo stack
// and empties the redo stack; undo and redo swap whole projects and leave the selection,
// the playhead, the play flag and the open sheet alone. An entry is cheap whatever the
// project's size: it keeps the project's other fields as an implicitly shared copy, and its
// clips only as the few that differ from its neighbour towards the live project (see
// ClipSplice), so a clip edit costs the clips it touched, not a copy of the track.
//
// The selection is deliberately not kept in step with the clips: after an undo it may name
// a clip that no longer exists, and every operation looks the clip up by id and copes.
//
// Studio edits (captions, grading, template title and ratio, sticker overlays) change the
// project without recording: from C++ through `updateProjectWithoutRecording`, from QML by
// writing `project`. A later undo therefore also reverts a studio edit made after the last
// recorded operation.
//
// QML: a screen either receives a session made in C++ or makes one itself with
// `VideoEditorViewModel { project: theProjectItem }`; the project given at creation is the
// one it starts editing, as with the C++ constructor. `selectedClipId` is upper-case UUID
// text ("" for none) and `activeStudio` a StudioSheetMode id (0 for none).
class VideoEditorViewModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(ProjectItem project READ project WRITE setProject NOTIFY projectChanged)
    Q_PROPERTY(bool isPlaying READ isPlaying WRITE setIsPlaying NOTIFY isPlayingChanged)
    Q_PROPERTY(double currentTime READ currentTime WRITE setCurrentTime NOTIFY currentTimeChanged)
    Q_PROPERTY(QString selectedClipId READ selectedClipIdText WRITE setSelectedClipIdText NOTIFY selectedClipIdChanged)
    Q_PROPERTY(int activeStudio READ activeStudioId WRITE setActiveStudioId NOTIFY activeStudioChanged)
    Q_PROPERTY(double totalDuration READ totalDuration NOTIFY projectChanged)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY canUndoChanged)
    Q_PROPERTY(bool canRedo READ canRedo NOTIFY canRedoChanged)
    // The project's clips in track order, each a map of the clip's fields (`id` as upper-case
    // text) plus `effectiveDuration` and `lengthLabel`, that duration as the timeline shows it
    // ("%.1fs").
    Q_PROPERTY(QVariantList clips READ clipValues NOTIFY projectChanged)

public:
    // A session over an empty project, for QML; see componentComplete().
    explicit VideoEditorViewModel(QObject *parent = nullptr);
    // Starts editing a copy of `project` and selects its first clip, if it has one.
    explicit VideoEditorViewModel(const ProjectItem &project, QObject *parent = nullptr);

    const ProjectItem &project() const { return m_project; }
    // A studio's write through its binding: replaces the project without recording.
    void setProject(const ProjectItem &project);
    // The same for C++ callers that change part of the project in place; `edit` receives
    // the live project, and `projectChanged` follows. Records nothing.
    void updateProjectWithoutRecording(const std::function<void(ProjectItem &)> &edit);

    bool isPlaying() const { return m_isPlaying; }
    void setIsPlaying(bool isPlaying);
    double currentTime() const { return m_currentTime; }
    void setCurrentTime(double seconds);

    std::optional<QUuid> selectedClipId() const { return m_selectedClipId; }
    void setSelectedClipId(std::optional<QUuid> clipId);
    QString selectedClipIdText() const;
    // "" clears the selection; text that is not a UUID is ignored.
    void setSelectedClipIdText(const QString &clipId);

    std::optional<StudioSheetMode> activeStudio() const { return m_activeStudio; }
    void setActiveStudio(std::optional<StudioSheetMode> mode);
    int activeStudioId() const;
    // 0 closes the sheet; a number that is no mode's id is ignored.
    void setActiveStudioId(int id);

    // Sum of the clips' effective durations, so clip speeds count.
    double totalDuration() const;
    bool canUndo() const { return !m_undoStack.isEmpty(); }
    bool canRedo() const { return !m_redoStack.isEmpty(); }
    // The histories' depths, and the project that `steps` undos (or redos) from here would
    // bring back, 1 ... depth; for tests and measurements.
    qsizetype undoDepth() const { return m_undoStack.size(); }
    qsizetype redoDepth() const { return m_redoStack.size(); }
    ProjectItem undoSnapshot(qsizetype steps) const;
    ProjectItem redoSnapshot(qsizetype steps) const;

    QVariantList clipValues() const;

    Q_INVOKABLE void togglePlayPause();
    // Moves the playhead to `seconds`, clamped to 0 ... totalDuration. NaN is ignored.
    Q_INVOKABLE void seek(double seconds);
    Q_INVOKABLE void toggleMasterMute();
    // Appends a clip of `duration` seconds, used whole, and selects it. The path is kept as
    // given; whether a file is there is the export's business.
    Q_INVOKABLE void appendClip(const QString &path, const QString &title, double duration);
    // Splits the selected clip at the middle of its used range; the second half gets a new
    // id and the selection. No selected clip: nothing happens and nothing is recorded.
    Q_INVOKABLE void splitSelectedClip();
    // Removes every clip with the selected id and selects the last remaining clip. Records
    // whenever a clip id is selected, even one that no clip has.
    Q_INVOKABLE void deleteSelectedClip();
    // Any factor is stored as given; the durations guard against speeds below 0.1.
    Q_INVOKABLE void setSpeedForSelectedClip(double speed);
    void setAspectRatio(AspectRatioMode mode);
    // The same by the mode's label, for the aspect menu; an unknown label does nothing.
    Q_INVOKABLE void setAspectRatio(const QString &label);
    Q_INVOKABLE void undo();
    Q_INVOKABLE void redo();

    void classBegin() override {}
    // A session made in QML starts, like one made in C++, with the first clip of the project
    // it was created with selected.
    void componentComplete() override;

signals:
    void projectChanged();
    void isPlayingChanged();
    void currentTimeChanged();
    void selectedClipIdChanged();
    void activeStudioChanged();
    void canUndoChanged();
    void canRedoChanged();

private:
    // How one clip list becomes another: the `removeCount` clips from `index` on give way to
    // `inserted`.
    struct ClipSplice
    {
        qsizetype index = 0;
        qsizetype removeCount = 0;
        QList<VideoClip> inserted;
    };
    // A history entry: the project with its clip list left empty, and the splice that turns
    // the clips of its neighbour towards the live project (the live project itself for the
    // top entry) into its own.
    struct HistoryEntry
    {
        ProjectItem rest;
        ClipSplice clips;
    };

    static ClipSplice spliceBetween(const QList<VideoClip> &from, const QList<VideoClip> &to);
    // Applies `splice` to `clips` in place and returns the splice that undoes it.
    static ClipSplice applySplice(QList<VideoClip> &clips, ClipSplice splice);
    static ProjectItem snapshot(const QList<HistoryEntry> &stack, const ProjectItem &live, qsizetype steps);
    // Undo and redo: the top of `from` becomes the live project, the live one the top of `to`.
    void travel(QList<HistoryEntry> &from, QList<HistoryEntry> &to);
    // After an unrecorded write replaced `oldClips`, keeps both tops meaning what they did.
    void rebaseHistory(const QList<VideoClip> &oldClips);

    void selectFirstClip();
    // Runs a recorded operation: `edit` changes the live project, the history keeps what it
    // was before.
    void record(const std::function<void()> &edit);
    // Emits what a change of the project and the histories needs, once the state is final.
    void announceProjectChange(bool couldUndo, bool couldRedo);
    qsizetype indexOfSelectedClip() const;

    ProjectItem m_project;
    bool m_isPlaying = false;
    double m_currentTime = 0;
    std::optional<QUuid> m_selectedClipId;
    std::optional<StudioSheetMode> m_activeStudio;
    QList<HistoryEntry> m_undoStack;
    QList<HistoryEntry> m_redoStack;
};
