/*
 * Checks an editor session's edits, playhead, selection and undo/redo history by driving it from
 * C++ and from small QML components. Table-driven tests build a named fixture project, put the
 * session into a known state, run an operation, and compare whole projects rather than single
 * fields, so an unwanted change anywhere in the project fails too. A session is created inside
 * each test and none is shared, so the tests don't depend on the order they run in. The history is
 * tested in layers: one edit with its undo and redo, fixed walks, change signals, list sharing,
 * and a seeded random run against a simple model built from whole project copies.
 */
#include "Models/ProjectItem.h"
#include "ViewModels/StudioSheetMode.h"
#include "ViewModels/VideoEditorViewModel.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Fixture clips are named so table rows can say which clip they mean.
struct Fixture
{
    // Tests compare against this untouched copy to show that an undo restored the project
    // completely, so nothing should edit it once a session has been built from it.
    ProjectItem project;
    // Maps a clip name such as "A" to that clip's id. It also holds "ghost", an id that no clip in
    // the project has, for rows that need a stale selection.
    QHash<QString, QUuid> ids;
};

// Each call draws a new id, so two calls with the same name give clips that differ in id. The path
// starts with the name, and makeFixture relies on that first letter to fill its id table. The flag
// after 0.8 is true for "B" alone, so clips mixed up with B show in a comparison.
VideoClip makeClip(const QString &name, double start, double end, double speed = 1)
{
    // Distinct values in every field, so a copy that drops one shows.
    return VideoClip(QUuid::createUuid(), name + QStringLiteral(".mp4"), QStringLiteral("Clip ") + name,
                     10, start, end, speed, 0.8, name == QStringLiteral("B"), false, 0);
}

// Fills the overlays, captions and grading as well as the clips, so that an edit which loses one
// of them fails the whole-project comparisons.
ProjectItem makeProject(QList<VideoClip> clips)
{
    // The lists hold one item each, because an empty list could not show that an edit had dropped
    // its contents.
    const QList<OverlayItem> overlays{OverlayItem(QUuid::createUuid(), OverlayType::sticker,
                                                  QStringLiteral("🔥"), 0, 2, 0.5, 0.5, 1, 0, 1)};
    const QList<CaptionItem> captions{CaptionItem(QUuid::createUuid(), QStringLiteral("Hello there"), 0,
                                                  1500, {}, CaptionStylePreset::kestrin, 0.8)};
    return ProjectItem(QUuid::createUuid(), QStringLiteral("Project 7"),
                       QDateTime(QDate(2026, 3, 1), QTime(9, 30), Qt::UTC), 12,
                       AspectRatioMode::portrait9x16, ExportResolution::fullHD1080p, false,
                       std::move(clips), overlays, captions, ColorGradingModel());
}

// "abc": A [0, 4], B [2, 6], C [1, 3]. "dupes": A [0, 4], B [5, 7], then a second clip with
// A's id, [10, 20]. "single": A [0, 4]. "empty": no clips.
Fixture makeFixture(const QString &name)
{
    // An unknown fixture name falls through every branch and gives a project without clips, the
    // same as "empty". A misspelt name in a table row therefore raises no error here.
    QList<VideoClip> clips;
    if (name == QStringLiteral("abc"))
        clips = {makeClip("A", 0, 4), makeClip("B", 2, 6), makeClip("C", 1, 3)};
    else if (name == QStringLiteral("dupes")) {
        clips = {makeClip("A", 0, 4), makeClip("B", 5, 7), makeClip("A", 10, 20)};
        // makeClip gave the third clip an id of its own, so the duplicate has to be made by hand.
        // This must happen before the project is built, because the id table is filled from the
        // project's clips.
        clips[2].id = clips[0].id;
    } else if (name == QStringLiteral("single"))
        clips = {makeClip("A", 0, 4)};
    Fixture fixture{makeProject(clips), {}};
    // The key is the first character of the path, so "B.mp4" is stored under "B". In "dupes" the
    // key "A" is inserted twice with the same id, so the second insert changes nothing. Clip names
    // must stay one letter long and differ in that letter.
    for (const VideoClip &clip : std::as_const(fixture.project.clips))
        fixture.ids.insert(clip.localPath.left(1), clip.id);
    // Added after the clips and under a longer key, so it cannot replace a clip's entry.
    fixture.ids.insert(QStringLiteral("ghost"), QUuid::createUuid());
    return fixture;
}

// Turns a table cell into an expected or wanted selection. An empty name means no selection, which
// is different from "ghost", a selection that is set but matches no clip.
std::optional<QUuid> idNamed(const Fixture &fixture, const QString &name)
{
    if (name.isEmpty())
        return std::nullopt;
    // A name that is not in the table gives a null QUuid inside a filled optional, not an empty
    // optional, so a misspelt name does not read as "no selection".
    return fixture.ids.value(name);
}

// The editor state that no edit may touch, set away from its defaults.
void setTransientState(VideoEditorViewModel &session)
{
    // Call this after the session is built and before the step under test. The matching check is
    // transientStateKept, and the values in the two must be changed together.
    session.setIsPlaying(true);
    // On the "empty" fixture 1.25 lies past the end of a timeline of length 0. Rows that use that
    // fixture therefore also require that this setter and the edits leave the playhead unclamped,
    // unlike seek().
    session.setCurrentTime(1.25);
    session.setActiveStudio(StudioSheetMode::colorGrading);
}

// The selection is left out on purpose, since deleting, splitting and appending are expected to
// move it. Callers compare it separately.
bool transientStateKept(const VideoEditorViewModel &session)
{
    // The exact comparison of doubles holds because 1.25 has an exact binary form and the value is
    // stored and read back without arithmetic.
    return session.isPlaying() && session.currentTime() == 1.25
        && session.activeStudio() == StudioSheetMode(StudioSheetMode::colorGrading);
}

// Builds the text for failure messages, for example "Clip A[0,4]x1 Clip B[2,6]x1". It shows title,
// range and speed, so when two descriptions look the same the mismatch lies in another field, such
// as an id, or elsewhere in the project.
QString describe(const QList<VideoClip> &clips)
{
    QStringList parts;
    for (const VideoClip &clip : clips)
        parts << QStringLiteral("%1[%2,%3]x%4").arg(clip.title).arg(clip.startTime).arg(clip.endTime).arg(clip.speed);
    return parts.join(QLatin1Char(' '));
}

// One expected clip: a copy of the fixture clip `base` (or the clip that the add button
// appends) with the given range and speed, keeping `base`'s id or bearing a fresh one.
struct ExpectedClip
{
    // A fixture name such as "A", or empty for the clip that Operation::append creates. Fields not
    // listed in this struct are taken over from the base clip unchanged.
    QString base;
    // When set, the id is taken from the edited project, since a generated id cannot be written
    // into a table beforehand.
    bool hasNewId = false;
    double start = 0;
    double end = 0;
    double speed = 1;
};

// Lets a table row name an edit as plain data; perform() turns it into the call. A new value needs
// a case there as well.
enum class Operation { split, remove, speed15, speed0, mute, aspect4x5, aspectSame, append };

// Acts on whatever is selected at the time, so the selection must be set first. The mute, aspect
// ratio and append cases do not depend on it.
void perform(VideoEditorViewModel &session, Operation operation)
{
    switch (operation) {
    case Operation::split: session.splitSelectedClip(); break;
    case Operation::remove: session.deleteSelectedClip(); break;
    case Operation::speed15: session.setSpeedForSelectedClip(1.5); break;
    case Operation::speed0: session.setSpeedForSelectedClip(0); break;
    case Operation::mute: session.toggleMasterMute(); break;
    case Operation::aspect4x5: session.setAspectRatio(AspectRatioMode::portrait4x5); break;
    // The same ratio that makeProject sets, so this edit leaves the project equal to what it was
    // and shows itself in the history alone.
    case Operation::aspectSame: session.setAspectRatio(AspectRatioMode::portrait9x16); break;
    case Operation::append: session.appendClip("sample.mp4", "New Clip", 3.0); break;
    }
}

} // namespace

// Test columns travel through QVariant, which needs these types known to the meta-type system. The
// macro has to stand outside any namespace, and before the first addColumn or QFETCH that uses the
// type.
Q_DECLARE_METATYPE(QList<ExpectedClip>)
Q_DECLARE_METATYPE(Operation)

class TestVideoEditorViewModel : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one named the same plus "_data", which runs first and fills
    // its table. Renaming one of a pair without the other leaves QFETCH with no data to read.
    void creationSelectsFirstClip_data();
    void creationSelectsFirstClip();
    void seekClampsToTimeline_data();
    void seekClampsToTimeline();
    void totalDurationCountsSpeed_data();
    void totalDurationCountsSpeed();
    void playToggleOnlyFlipsTheFlag();
    void operationEditUndoRedo_data();
    void operationEditUndoRedo();
    void walkBackAndForthThroughHistory();
    void newEditAfterUndosDropsRedo();
    void staleSelectionAfterUndoingAppend();
    void studioEditTravelsWithNextUndo_data();
    void studioEditTravelsWithNextUndo();
    void studioEditWithEmptyHistoryStays();
    void emptyHistoriesDoNothing();
    void historyNotifications_data();
    void historyNotifications();
    void snapshotSharesUnchangedLists();
    void historyMatchesWholeSnapshots_data();
    void historyMatchesWholeSnapshots();
    void qmlBindsAndCallsSession();
    void qmlMadeSessionStartsLikeCpp_data();
    void qmlMadeSessionStartsLikeCpp();
    void qmlInputsThatNameNothingAreIgnored_data();
    void qmlInputsThatNameNothingAreIgnored();
    void studioSheetModeIds();
};

void TestVideoEditorViewModel::creationSelectsFirstClip_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("selected");
    QTest::newRow("clips") << "abc" << "A";
    QTest::newRow("no clips") << "empty" << "";
}

// The "no clips" row expects an empty optional rather than a null id, because idNamed() maps the
// empty cell to std::nullopt.
void TestVideoEditorViewModel::creationSelectsFirstClip()
{
    QFETCH(QString, fixture);
    QFETCH(QString, selected);
    const Fixture f = makeFixture(fixture);
    const VideoEditorViewModel session(f.project);

    QVERIFY(session.project() == f.project);
    QCOMPARE(session.selectedClipId(), idNamed(f, selected));
    QCOMPARE(session.isPlaying(), false);
    QCOMPARE(session.currentTime(), 0.0);
    QCOMPARE(session.activeStudio(), std::nullopt);
    QCOMPARE(session.canUndo(), false);
    QCOMPARE(session.canRedo(), false);
}

// Each row starts with the playhead at 1.25, a value no clamped result in the table equals, so a
// seek that did nothing would fail the rows that expect a move.
void TestVideoEditorViewModel::seekClampsToTimeline_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<double>("target");
    QTest::addColumn<double>("expected");
    // "abc" lasts 4 + 4 + 2 = 10 seconds.
    QTest::newRow("inside") << "abc" << 2.5 << 2.5;
    QTest::newRow("negative") << "abc" << -3.0 << 0.0;
    QTest::newRow("beyond the end") << "abc" << 42.0 << 10.0;
    QTest::newRow("exactly the end") << "abc" << 10.0 << 10.0;
    // A project without clips has length 0, so the allowed range shrinks to the single point 0 and
    // both a positive and a negative target land there.
    QTest::newRow("empty project") << "empty" << 3.0 << 0.0;
    QTest::newRow("empty project, negative") << "empty" << -1.0 << 0.0;
    // Every ordered comparison with NaN is false, so a range check alone cannot place it at either
    // end. The row expects the seek to be dropped and the playhead to stay where the test put it.
    QTest::newRow("not a number keeps the playhead") << "abc" << qQNaN() << 1.25;
}

void TestVideoEditorViewModel::seekClampsToTimeline()
{
    QFETCH(QString, fixture);
    QFETCH(double, target);
    QFETCH(double, expected);
    const Fixture f = makeFixture(fixture);
    VideoEditorViewModel session(f.project);
    session.setCurrentTime(1.25);

    session.seek(target);

    QCOMPARE(session.currentTime(), expected);
    QVERIFY(session.project() == f.project);
    // Moving the playhead is not an edit, so it must leave no undo step behind.
    QCOMPARE(session.canUndo(), false);
}

void TestVideoEditorViewModel::totalDurationCountsSpeed_data()
{
    QTest::addColumn<QList<VideoClip>>("clips");
    QTest::addColumn<double>("expected");
    QTest::newRow("none") << QList<VideoClip>{} << 0.0;
    QTest::newRow("double speed") << QList{makeClip("A", 1, 4, 2)} << 1.5;
    // The speed is raised to 0.1 for the division, so 3 seconds become 3 / 0.1 = 30 instead of an
    // infinite length.
    QTest::newRow("speed 0 counts as 0.1") << QList{makeClip("A", 1, 4, 0)} << 30.0;
    // Start and end are both 2, so the range is 0 long and the clip still adds the minimum of 0.1
    // seconds.
    QTest::newRow("empty range counts 0.1") << QList{makeClip("A", 2, 2)} << 0.1;
    // Adding lengths first rounded to one decimal would give 1.3 + 1.3 = 2.6. The true sum is 1.26
    // + 1.26 = 2.52, far enough away for the tolerance below to tell them apart.
    QTest::newRow("exact sum, not rounded labels")
        << QList{makeClip("A", 0, 1.26), makeClip("B", 0, 1.26)} << 2.52;
}

void TestVideoEditorViewModel::totalDurationCountsSpeed()
{
    QFETCH(QList<VideoClip>, clips);
    QFETCH(double, expected);
    const VideoEditorViewModel session(makeProject(clips));
    // Sums and quotients of decimal fractions are not exact in binary, so the test allows an
    // absolute error of 1e-9.
    QVERIFY2(std::abs(session.totalDuration() - expected) < 1e-9,
             qPrintable(QStringLiteral("total %1, expected %2").arg(session.totalDuration()).arg(expected)));
}

void TestVideoEditorViewModel::playToggleOnlyFlipsTheFlag()
{
    const Fixture f = makeFixture("abc");
    VideoEditorViewModel session(f.project);
    // Set before the spies are created, so the signal for this change is not counted among those
    // that toggling might send.
    session.setCurrentTime(3);
    QSignalSpy timeSpy(&session, &VideoEditorViewModel::currentTimeChanged);
    QSignalSpy playSpy(&session, &VideoEditorViewModel::isPlayingChanged);

    session.togglePlayPause();
    QCOMPARE(session.isPlaying(), true);
    session.togglePlayPause();
    QCOMPARE(session.isPlaying(), false);

    QCOMPARE(playSpy.count(), 2);
    // Two toggles must send two play signals and no time signal: starting or stopping playback
    // neither rewinds nor announces the playhead.
    QCOMPARE(timeSpy.count(), 0);
    QCOMPARE(session.currentTime(), 3.0);
    QVERIFY(session.project() == f.project);
    QCOMPARE(session.canUndo(), false);
}

void TestVideoEditorViewModel::operationEditUndoRedo_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("selectedBefore");
    QTest::addColumn<Operation>("operation");
    // Tells whether the operation adds an undo step. It is separate from whether the project
    // changes: deleting with a stale selection and setting the ratio already in use both record
    // with an unchanged project.
    QTest::addColumn<bool>("records");
    // After the operation; for rows that do not record, the fixture's own values.
    QTest::addColumn<QList<ExpectedClip>>("clips");
    QTest::addColumn<QString>("selectedAfter"); // "new": the one clip with a fresh id
    QTest::addColumn<bool>("isMuted");
    QTest::addColumn<AspectRatioMode>("aspectRatio");

    using E = ExpectedClip;
    // These lists repeat the clips of makeFixture by hand and must be kept in step with it. Rows
    // reuse them where the clips are expected to stay as they were.
    const QList<E> abc{{"A", false, 0, 4}, {"B", false, 2, 6}, {"C", false, 1, 3}};
    const QList<E> dupes{{"A", false, 0, 4}, {"B", false, 5, 7}, {"A", false, 10, 20}};
    const auto portrait = AspectRatioMode(AspectRatioMode::portrait9x16);

    // B uses [2, 6], whose middle is (2 + 6) / 2 = 4. The first half keeps B's id and place, and
    // the second half follows directly after it with a new id and becomes the selection.
    QTest::newRow("split halves the used range") << "abc" << "B" << Operation::split << true
        << QList<E>{{"A", false, 0, 4}, {"B", false, 2, 4}, {"B", true, 4, 6}, {"C", false, 1, 3}}
        << "new" << false << portrait;
    // Of the two clips with A's id the first is cut, from [0, 4] into [0, 2] and [2, 4]. The later
    // one at [10, 20] must stay whole.
    QTest::newRow("split takes the first clip with the id") << "dupes" << "A" << Operation::split << true
        << QList<E>{{"A", false, 0, 2}, {"A", true, 2, 4}, {"B", false, 5, 7}, {"A", false, 10, 20}}
        << "new" << false << portrait;
    QTest::newRow("split with no selection") << "abc" << "" << Operation::split << false << abc << ""
        << false << portrait;
    // The selection must remain on the unknown id. An operation that finds no clip is ignored and
    // does not clear or repair the selection.
    QTest::newRow("split with a stale selection") << "abc" << "ghost" << Operation::split << false << abc
        << "ghost" << false << portrait;
    QTest::newRow("split on an empty project") << "empty" << "" << Operation::split << false << QList<E>{}
        << "" << false << portrait;

    // With A gone, its former neighbour B is now first, yet the selection goes to C, the last of
    // the remaining clips.
    QTest::newRow("delete selects the last clip, not a neighbour") << "abc" << "A" << Operation::remove << true
        << QList<E>{{"B", false, 2, 6}, {"C", false, 1, 3}} << "C" << false << portrait;
    QTest::newRow("delete the last clip") << "abc" << "C" << Operation::remove << true
        << QList<E>{{"A", false, 0, 4}, {"B", false, 2, 6}} << "B" << false << portrait;
    // Unlike split and speed, which act on the first match, delete takes away both clips with A's
    // id and leaves B alone.
    QTest::newRow("delete removes every clip with the id") << "dupes" << "A" << Operation::remove << true
        << QList<E>{{"B", false, 5, 7}} << "B" << false << portrait;
    QTest::newRow("delete the only clip leaves no selection") << "single" << "A" << Operation::remove << true
        << QList<E>{} << "" << false << portrait;
    // Delete needs a selection but does not need it to match a clip. It records a step, keeps all
    // three clips, and moves the selection from the unknown id to the last clip, C.
    QTest::newRow("delete with a stale selection records") << "abc" << "ghost" << Operation::remove << true
        << abc << "C" << false << portrait;
    QTest::newRow("delete with no selection") << "abc" << "" << Operation::remove << false << abc << ""
        << false << portrait;

    QTest::newRow("speed") << "abc" << "B" << Operation::speed15 << true
        << QList<E>{{"A", false, 0, 4}, {"B", false, 2, 6, 1.5}, {"C", false, 1, 3}} << "B" << false << portrait;
    // The project keeps the 0 as given. The lower limit of 0.1 belongs to the duration calculation
    // and must not leak into the stored value.
    QTest::newRow("speed 0 is stored") << "abc" << "A" << Operation::speed0 << true
        << QList<E>{{"A", false, 0, 4, 0}, {"B", false, 2, 6}, {"C", false, 1, 3}} << "A" << false << portrait;
    QTest::newRow("speed takes the first clip with the id") << "dupes" << "A" << Operation::speed15 << true
        << QList<E>{{"A", false, 0, 4, 1.5}, {"B", false, 5, 7}, {"A", false, 10, 20}} << "A" << false
        << portrait;
    QTest::newRow("speed with a stale selection") << "abc" << "ghost" << Operation::speed15 << false << abc
        << "ghost" << false << portrait;
    QTest::newRow("speed with no selection") << "empty" << "" << Operation::speed15 << false << QList<E>{}
        << "" << false << portrait;

    QTest::newRow("master mute") << "abc" << "B" << Operation::mute << true << abc << "B" << true << portrait;
    QTest::newRow("aspect ratio") << "abc" << "B" << Operation::aspect4x5 << true << abc << "B" << false
        << AspectRatioMode(AspectRatioMode::portrait4x5);
    // Edited and original project are equal here, so the undo depth of 1 is what shows that the
    // step was recorded.
    QTest::newRow("aspect ratio already set still records") << "abc" << "B" << Operation::aspectSame << true
        << abc << "B" << false << portrait;

    QTest::newRow("append selects the new clip") << "abc" << "A" << Operation::append << true
        << QList<E>{{"A", false, 0, 4}, {"B", false, 2, 6}, {"C", false, 1, 3}, {"", true, 0, 3}} << "new"
        << false << portrait;
    // With no selection beforehand the append still works and selects the clip it adds.
    QTest::newRow("append to an empty project") << "empty" << "" << Operation::append << true
        << QList<E>{{"", true, 0, 3}} << "new" << false << portrait;
}

void TestVideoEditorViewModel::operationEditUndoRedo()
{
    QFETCH(QString, fixture);
    QFETCH(QString, selectedBefore);
    QFETCH(Operation, operation);
    QFETCH(bool, records);
    QFETCH(QList<ExpectedClip>, clips);
    QFETCH(QString, selectedAfter);
    QFETCH(bool, isMuted);
    QFETCH(AspectRatioMode, aspectRatio);

    const Fixture f = makeFixture(fixture);
    VideoEditorViewModel session(f.project);
    // Set before the operation, replacing the first clip that the session selected by itself. An
    // empty cell clears the selection.
    session.setSelectedClipId(idNamed(f, selectedBefore));
    setTransientState(session);

    perform(session, operation);
    // A copy, so that the messages and the search for the new id refer to the state right after
    // the edit even when the session moves on.
    const ProjectItem edited = session.project();

    // The new clip, if any: exactly one, with an id that no fixture clip has.
    std::optional<QUuid> newId;
    // Searches the edited project for ids that the fixture does not know. "ghost" is in the table
    // too, so a clip that took over the stale selection's id would not count as new.
    for (const VideoClip &clip : edited.clips) {
        if (std::find(f.ids.cbegin(), f.ids.cend(), clip.id) == f.ids.cend()) {
            QVERIFY2(!newId, "more than one clip has a fresh id");
            newId = clip.id;
        }
    }

    // Starts from the complete fixture project and replaces what the row describes. Title,
    // overlays, captions and grading thus have to come through the edit unchanged.
    ProjectItem expected = f.project;
    expected.isMuted = isMuted;
    expected.aspectRatio = aspectRatio;
    expected.clips.clear();
    for (const ExpectedClip &e : clips) {
        VideoClip clip;
        if (e.base.isEmpty())
            clip = VideoClip(QUuid(), "sample.mp4", "New Clip", 3, 0, 3, 1, 1, false, false, 0);
        else
            clip = *std::find_if(f.project.clips.cbegin(), f.project.clips.cend(),
                                 [&](const VideoClip &c) { return c.id == f.ids.value(e.base); });
        if (e.hasNewId) {
            // Dereferencing an empty optional is undefined, so a row that expects a new clip must
            // stop here if the edit made none.
            QVERIFY2(newId, "no clip has a fresh id");
            clip.id = *newId;
        }
        // The row's range and speed replace those of the copied clip, including where they are
        // equal, so a row spells out the full result for these three fields.
        clip.startTime = e.start;
        clip.endTime = e.end;
        clip.speed = e.speed;
        expected.clips.append(clip);
    }
    const std::optional<QUuid> expectedSelection = selectedAfter == QStringLiteral("new") ? newId
                                                                                          : idNamed(f, selectedAfter);

    QVERIFY2(edited == expected, qPrintable(QStringLiteral("after the edit: %1, expected %2")
                                                .arg(describe(edited.clips), describe(expected.clips))));
    QCOMPARE(session.selectedClipId(), expectedSelection);
    QVERIFY(transientStateKept(session));
    QCOMPARE(session.canUndo(), records);
    QCOMPARE(session.canRedo(), false);
    // Ignored operations have been checked in full by now. With nothing recorded, the undo and
    // redo steps below would have nothing to travel through.
    if (!records)
        return;
    QCOMPARE(session.undoDepth(), 1);

    session.undo();
    QVERIFY2(session.project() == f.project,
             qPrintable(QStringLiteral("after undo: %1").arg(describe(session.project().clips))));
    // Undo restores the project but not the selection. After an undone split or append the
    // selection therefore names a clip that is no longer in the project.
    QCOMPARE(session.selectedClipId(), expectedSelection);
    QVERIFY(transientStateKept(session));
    QCOMPARE(session.canUndo(), false);
    QCOMPARE(session.canRedo(), true);

    session.redo();
    // The expected project contains the id found after the first edit, so redo has to bring back
    // the very same clip and may not generate another one.
    QVERIFY2(session.project() == expected,
             qPrintable(QStringLiteral("after redo: %1").arg(describe(session.project().clips))));
    QCOMPARE(session.selectedClipId(), expectedSelection);
    QVERIFY(transientStateKept(session));
    QCOMPARE(session.canUndo(), true);
    QCOMPARE(session.canRedo(), false);
}

void TestVideoEditorViewModel::walkBackAndForthThroughHistory()
{
    const Fixture f = makeFixture("abc");
    VideoEditorViewModel session(f.project);
    // Three different kinds of edit follow (a project flag, the clip list and the aspect ratio),
    // so the walk below crosses steps that restore different parts of the project.
    session.toggleMasterMute();
    const ProjectItem muted = session.project();
    session.splitSelectedClip();
    const ProjectItem split = session.project();
    session.setAspectRatio(AspectRatioMode::landscape16x9);
    const ProjectItem landscape = session.project();

    // Each step: undo (true) or redo (false), then the project and both depths it leaves.
    const QList<std::tuple<bool, ProjectItem, int, int>> steps{
        {true, split, 2, 1}, {true, muted, 1, 2}, {false, split, 2, 1}, {true, muted, 1, 2},
        {true, f.project, 0, 3}, {false, muted, 1, 2}, {false, split, 2, 1}, {false, landscape, 3, 0},
    };
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const auto &[isUndo, project, undoDepth, redoDepth] = steps[i];
        isUndo ? session.undo() : session.redo();
        const QByteArray where = "step " + QByteArray::number(i);
        QVERIFY2(session.project() == project, where.constData());
        QVERIFY2(session.undoDepth() == undoDepth, where.constData());
        QVERIFY2(session.redoDepth() == redoDepth, where.constData());
    }
}

void TestVideoEditorViewModel::newEditAfterUndosDropsRedo()
{
    const Fixture f = makeFixture("abc");
    VideoEditorViewModel session(f.project);

    // Both edits are undone again below, which leaves two redo steps for the split to discard.
    session.toggleMasterMute();
    session.setAspectRatio(AspectRatioMode::square1x1);
    session.undo();
    session.undo();
    QCOMPARE(session.redoDepth(), 2);
    session.splitSelectedClip();

    QCOMPARE(session.canRedo(), false);
    QCOMPARE(session.undoDepth(), 1);
    // undoSnapshot counts back from the newest step, so 1 is the project as it stood just before
    // the split.
    QVERIFY(session.undoSnapshot(1) == f.project);
    // The split turned three clips into four. The mute and the square ratio that were undone must
    // not come back with it.
    QCOMPARE(session.project().clips.size(), 4);
    QCOMPARE(session.project().isMuted, false);
    QCOMPARE(session.project().aspectRatio, AspectRatioMode(AspectRatioMode::portrait9x16));

    // Redo has nothing left to bring back.
    const ProjectItem current = session.project();
    session.redo();
    QVERIFY(session.project() == current);
}

void TestVideoEditorViewModel::staleSelectionAfterUndoingAppend()
{
    const Fixture f = makeFixture("abc");
    VideoEditorViewModel session(f.project);
    session.appendClip("sample.mp4", "New Clip", 3.0);
    // The id has to be read before the undo, because afterwards the clip is gone from the project.
    const QUuid appended = session.project().clips.constLast().id;
    session.undo();
    QCOMPARE(session.selectedClipId(), appended);

    // Split and speed find no clip: nothing changes and the redo step survives.
    session.splitSelectedClip();
    // An ignored call must not be treated as a new edit, since a new edit would throw away the
    // redo step that can still bring the appended clip back.
    session.setSpeedForSelectedClip(1.5);
    QVERIFY(session.project() == f.project);
    QCOMPARE(session.undoDepth(), 0);
    QCOMPARE(session.redoDepth(), 1);
    QCOMPARE(session.selectedClipId(), appended);

    // Delete records, removes nothing and moves the selection to the last clip.
    session.deleteSelectedClip();
    QVERIFY(session.project() == f.project);
    QCOMPARE(session.undoDepth(), 1);
    QCOMPARE(session.canRedo(), false);
    QCOMPARE(session.selectedClipId(), f.ids.value("C"));
}

void TestVideoEditorViewModel::studioEditTravelsWithNextUndo_data()
{
    QTest::addColumn<bool>("throughQmlWrite");
    QTest::newRow("in place from C++") << false;
    QTest::newRow("whole project written, as a binding does") << true;
}

// An unrecorded change belongs to the live project and not to any stored step. Undo puts the live
// project, new captions included, on the redo side and returns to the state before the mute, so
// the captions leave with the undo and return with the redo.
void TestVideoEditorViewModel::studioEditTravelsWithNextUndo()
{
    QFETCH(bool, throughQmlWrite);
    const Fixture f = makeFixture("abc");
    VideoEditorViewModel session(f.project);
    const QList<CaptionItem> newCaptions{
        CaptionItem(QUuid::createUuid(), "Welcome to my channel", 0, 1000, {}, CaptionStylePreset::neonGlow, 0.7)};

    session.toggleMasterMute();
    const ProjectItem muted = session.project();
    // Created after the mute, so the count of 1 below stands for the caption change alone.
    QSignalSpy projectSpy(&session, &VideoEditorViewModel::projectChanged);
    if (throughQmlWrite) {
        ProjectItem edited = session.project();
        edited.captions = newCaptions;
        // setProperty writes through the meta-object system, the way QML does, and so reaches the
        // property's setter instead of a direct C++ call.
        QVERIFY(session.setProperty("project", QVariant::fromValue(edited)));
    } else {
        session.updateProjectWithoutRecording([&](ProjectItem &project) { project.captions = newCaptions; });
    }
    QCOMPARE(projectSpy.count(), 1);
    // The depth stays at the one step that the mute recorded: neither way of writing may add a
    // step of its own.
    QCOMPARE(session.undoDepth(), 1);
    ProjectItem mutedWithCaptions = muted;
    mutedWithCaptions.captions = newCaptions;
    QVERIFY(session.project() == mutedWithCaptions);

    session.undo();
    QVERIFY(session.project() == f.project);
    session.redo();
    QVERIFY(session.project() == mutedWithCaptions);
}

// With no recorded step there is nothing for undo to return to, so the unrecorded title remains
// and no redo step appears.
void TestVideoEditorViewModel::studioEditWithEmptyHistoryStays()
{
    const Fixture f = makeFixture("abc");
    VideoEditorViewModel session(f.project);
    session.updateProjectWithoutRecording([](ProjectItem &project) { project.title = "Summer"; });

    session.undo();

    QCOMPARE(session.project().title, QStringLiteral("Summer"));
    QCOMPARE(session.canUndo(), false);
    QCOMPARE(session.canRedo(), false);
}

void TestVideoEditorViewModel::emptyHistoriesDoNothing()
{
    const Fixture f = makeFixture("abc");
    VideoEditorViewModel session(f.project);
    // Done before the spies are attached, so that the signals of this setup are not taken for
    // signals of undo or redo.
    setTransientState(session);
    const auto selected = session.selectedClipId();
    // QSignalSpy cannot be copied, so the vector holds pointers to the spies.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    const QMetaObject &meta = VideoEditorViewModel::staticMetaObject;
    // Walks the meta-object instead of naming signals, so a signal added later is watched without
    // a change here. Starting at methodOffset() leaves out the methods inherited from base
    // classes.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        if (meta.method(i).methodType() == QMetaMethod::Signal)
            spies.push_back(std::make_unique<QSignalSpy>(&session, meta.method(i)));
    }
    // Without this check the test would pass with no spies at all if the loop found no signals.
    QVERIFY(spies.size() >= 7);

    session.undo();
    session.redo();

    for (const auto &spy : spies)
        QVERIFY2(spy->isEmpty(), spy->signal().constData());
    QVERIFY(session.project() == f.project);
    QCOMPARE(session.selectedClipId(), selected);
    QVERIFY(transientStateKept(session));
}

void TestVideoEditorViewModel::historyNotifications_data()
{
    QTest::addColumn<QStringList>("steps");
    // What canUndo / canRedo read inside each of their change signals, in order.
    QTest::addColumn<QList<bool>>("undoSeen");
    QTest::addColumn<QList<bool>>("redoSeen");
    QTest::addColumn<int>("projectChanges");
    QTest::newRow("first edit enables undo") << QStringList{"mute"} << QList{true} << QList<bool>{} << 1;
    QTest::newRow("second edit announces nothing new") << QStringList{"mute", "mute"} << QList{true}
                                                       << QList<bool>{} << 2;
    QTest::newRow("undo to the start") << QStringList{"mute", "undo"} << QList{true, false} << QList{true} << 2;
    QTest::newRow("undo one of two") << QStringList{"mute", "mute", "undo"} << QList{true} << QList{true} << 3;
    QTest::newRow("redo back") << QStringList{"mute", "undo", "redo"} << QList{true, false, true}
                               << QList{true, false} << 3;
    // For redo the same steps read true after the undo and false after the aspect change, which
    // discards the step that was undone. The project changes three times, once per step.
    QTest::newRow("new edit clears redo") << QStringList{"mute", "undo", "aspect"} << QList{true, false, true}
                                          << QList{true, false} << 3;
    QTest::newRow("ignored operations announce nothing") << QStringList{"undo", "redo", "speedOfNone"}
                                                         << QList<bool>{} << QList<bool>{} << 0;
}

void TestVideoEditorViewModel::historyNotifications()
{
    QFETCH(QStringList, steps);
    QFETCH(QList<bool>, undoSeen);
    QFETCH(QList<bool>, redoSeen);
    QFETCH(int, projectChanges);
    // The project has no clips and so no selection, which is what makes "speedOfNone" an ignored
    // call.
    VideoEditorViewModel session(makeFixture("empty").project);
    QList<bool> undoValues, redoValues;
    int projectCount = 0;
    // The value is read inside the handler, so the session must have updated its state before it
    // sends the signal. Counting signals alone would miss one that is sent too early.
    connect(&session, &VideoEditorViewModel::canUndoChanged, this, [&] { undoValues << session.canUndo(); });
    connect(&session, &VideoEditorViewModel::canRedoChanged, this, [&] { redoValues << session.canRedo(); });
    connect(&session, &VideoEditorViewModel::projectChanged, this, [&] { ++projectCount; });

    for (const QString &step : steps) {
        if (step == "mute")
            session.toggleMasterMute();
        else if (step == "aspect")
            session.setAspectRatio(AspectRatioMode::square1x1);
        else if (step == "undo")
            session.undo();
        else if (step == "redo")
            session.redo();
        else if (step == "speedOfNone")
            session.setSpeedForSelectedClip(2);
    }

    QCOMPARE(undoValues, undoSeen);
    QCOMPARE(redoValues, redoSeen);
    QCOMPARE(projectCount, projectChanges);
}

void TestVideoEditorViewModel::snapshotSharesUnchangedLists()
{
    const Fixture f = makeFixture("abc");
    VideoEditorViewModel session(f.project);
    // Two implicitly shared containers with the same constData() address use one buffer. The
    // parameters are const references and constData() never detaches, so the check does not itself
    // cause the copy it looks for.
    const auto sameStorage = [](const auto &a, const auto &b) { return a.constData() == b.constData(); };

    // A project-wide edit copies no list at all.
    session.toggleMasterMute();
    // The snapshot is itself a ProjectItem, and copying it shares its lists, so equal addresses
    // mean that neither the edit nor the snapshot duplicated them.
    const ProjectItem beforeMute = session.undoSnapshot(1);
    QVERIFY(sameStorage(beforeMute.clips, session.project().clips));
    QVERIFY(sameStorage(beforeMute.overlays, session.project().overlays));
    QVERIFY(sameStorage(beforeMute.captions, session.project().captions));
    QVERIFY(sameStorage(beforeMute.colorGrading.masterCurvePoints, session.project().colorGrading.masterCurvePoints));

    // A clip edit changes the clip list and nothing else.
    session.setSpeedForSelectedClip(2);
    const ProjectItem beforeSpeed = session.undoSnapshot(1);
    QVERIFY(!sameStorage(beforeSpeed.clips, session.project().clips));
    QVERIFY(sameStorage(beforeSpeed.overlays, session.project().overlays));
    QVERIFY(sameStorage(beforeSpeed.captions, session.project().captions));
    QVERIFY(sameStorage(beforeSpeed.colorGrading.redCurvePoints, session.project().colorGrading.redCurvePoints));
    QVERIFY(sameStorage(beforeSpeed.title, session.project().title));

    // Undo and redo change the live clips in place: nothing is copied back and forth.
    const VideoClip *liveClips = session.project().clips.constData();
    session.undo();
    QCOMPARE(session.project().clips.constData(), liveClips);
    QVERIFY(session.project().clips == beforeSpeed.clips);
    session.redo();
    QCOMPARE(session.project().clips.constData(), liveClips);

    // A delete of an id that no clip has records, but copies nothing.
    session.setSelectedClipId(QUuid::createUuid());
    session.deleteSelectedClip();
    QVERIFY(sameStorage(session.undoSnapshot(1).clips, session.project().clips));
}

void TestVideoEditorViewModel::historyMatchesWholeSnapshots_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::newRow("seed 1") << 1u;
    QTest::newRow("seed 2") << 2u;
    QTest::newRow("seed 3") << 3u;
}

// A long random mix of recorded edits, undos, redos and unrecorded writes, checked step by
// step against the plainest history there is: whole projects on two stacks.
void TestVideoEditorViewModel::historyMatchesWholeSnapshots()
{
    QFETCH(quint32, seed);
    // A fixed seed gives the same sequence of choices on each run, so a failure at a given step
    // can be repeated.
    QRandomGenerator random(seed);
    QList<VideoClip> clips;
    for (const char *name : {"A", "B", "C", "D", "E", "F"})
        clips.append(makeClip(name, 0, 4));
    ProjectItem live = makeProject(clips);
    VideoEditorViewModel session(live);
    // The model: the last element of each list is the step that undo or redo takes next, and
    // "live" is the project the session should hold.
    QList<ProjectItem> undos, redos;
    // Moves one step between the stacks: the live project goes onto one and the newest project of
    // the other takes its place. An empty source changes nothing, as in the session, and swapping
    // the arguments turns undo into redo.
    const auto travel = [&](QList<ProjectItem> &from, QList<ProjectItem> &to) {
        if (!from.isEmpty()) {
            to.append(live);
            live = from.takeLast();
        }
    };

    for (int step = 0; step < 300; ++step) {
        const QByteArray where = "step " + QByteArray::number(step);
        // Read before the operation, so that the comparison after the switch can tell a recorded
        // edit from an ignored one.
        const qsizetype depth = session.undoDepth();
        const QList<VideoClip> &current = session.project().clips;
        // Callers check for an empty list first, since an empty list has no valid index to draw.
        const auto someIndex = [&] { return qsizetype(random.bounded(int(current.size()))); };
        const int choice = int(random.bounded(12));
        switch (choice) {
        case 0: session.splitSelectedClip(); break;
        case 1: session.deleteSelectedClip(); break;
        // Gives one of 0.5, 1.5, 2.5 and 3.5.
        case 2: session.setSpeedForSelectedClip(0.5 + random.bounded(4)); break;
        case 3: session.appendClip("new.mp4", "New", 2); break;
        case 4: random.bounded(2) ? session.toggleMasterMute() : session.setAspectRatio(AspectRatioMode::square1x1); break;
        case 5:
            travel(undos, redos);
            session.undo();
            break;
        case 6:
            travel(redos, undos);
            session.redo();
            break;
        case 7:
            // Selections made here can become stale through later undos and drops, so the random
            // run also covers edits whose clip no longer exists.
            if (!current.isEmpty())
                session.setSelectedClipId(current.at(someIndex()).id);
            break;
        case 8:
            // A studio renames one clip in place.
            if (!current.isEmpty()) {
                // The index is drawn once and captured, so the model and the session change the
                // same clip. Drawing it inside the lambda would give each of them its own index.
                const qsizetype index = someIndex();
                const auto rename = [&](ProjectItem &project) { project.clips[index].title += "!"; };
                rename(live);
                session.updateProjectWithoutRecording(rename);
            }
            break;
        case 9:
            // A studio drops a clip, or all of them.
            if (!current.isEmpty()) {
                // One draw in four gives -1, which stands for clearing the whole list; the other
                // three drop a single clip. Steps recorded earlier must still undo correctly
                // although the clips they refer to have gone.
                const qsizetype index = random.bounded(4) ? someIndex() : -1;
                const auto drop = [&](ProjectItem &project) {
                    index < 0 ? project.clips.clear() : project.clips.removeAt(index);
                };
                drop(live);
                session.updateProjectWithoutRecording(drop);
            }
            break;
        case 10: {
            // A binding writes a whole project, its clips reversed.
            ProjectItem written = session.project();
            // The non-const begin() detaches the copied list, so the reversal does not touch the
            // session's own clips. The same clips in another order test a history that might rely
            // on positions.
            std::reverse(written.clips.begin(), written.clips.end());
            live = written;
            session.setProject(written);
            break;
        }
        case 11: {
            // A binding writes a whole project sharing the live clips.
            ProjectItem written = session.project();
            // Only the title is changed, so the written project still shares its clip list with
            // the session, in contrast to the reversed list of the case before.
            written.title += "?";
            live = written;
            session.setProject(written);
            break;
        }
        }
        // The operations that may record; whether one did shows in the depth.
        if (choice <= 4 && session.undoDepth() == depth + 1) {
            // The model's live project is still the one from before the edit, so it must be pushed
            // before it is replaced.
            undos.append(live);
            redos.clear();
            // Taken from the session, because splits and appends create ids that the model cannot
            // foresee. This run checks the history, while the results of single edits are checked
            // by operationEditUndoRedo.
            live = session.project();
        }

        QVERIFY2(session.project() == live, where.constData());
        QVERIFY2(session.undoDepth() == undos.size(), where.constData());
        QVERIFY2(session.redoDepth() == redos.size(), where.constData());
        // Compares the whole depth at each step and not just the top, so a damaged older step is
        // found at once instead of when an undo reaches it. Snapshot 1 is the newest: with 3
        // stored projects it matches index 2, and snapshot 3 matches index 0.
        for (qsizetype steps = 1; steps <= undos.size(); ++steps)
            QVERIFY2(session.undoSnapshot(steps) == undos.at(undos.size() - steps), where.constData());
        for (qsizetype steps = 1; steps <= redos.size(); ++steps)
            QVERIFY2(session.redoSnapshot(steps) == redos.at(redos.size() - steps), where.constData());
    }
}

void TestVideoEditorViewModel::qmlBindsAndCallsSession()
{
    const Fixture f = makeFixture("abc");
    VideoEditorViewModel session(f.project);
    QQmlEngine engine;
    // Lets the engine find the Quivenda module among the compiled-in resources.
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml
        import Quivenda
        QtObject {
            required property VideoEditorViewModel session
            readonly property bool undoEnabled: session.canUndo
            readonly property bool redoEnabled: session.canRedo
            readonly property int clipCount: session.clips.length
            readonly property string lastClipId: session.clips.length ? session.clips[session.clips.length - 1].id : ""
            readonly property real lastClipLength: session.clips.length ? session.clips[session.clips.length - 1].effectiveDuration : 0
            readonly property string selected: session.selectedClipId
            readonly property bool gradingOpen: session.activeStudio === StudioSheetMode.colorGrading
            readonly property bool muted: session.project.isMuted
            readonly property string ratio: session.project.aspectRatio
            readonly property real total: session.totalDuration
            function addClip() { session.appendClip("sample.mp4", "New Clip", 3.0) }
            function openStickers() { session.activeStudio = StudioSheetMode.stickers }
            function closeSheet() { session.activeStudio = 0 }
        }
    )", QUrl());
    // The session is a required property, so it has to be supplied at creation. The pointer is
    // declared after the engine and the component and is therefore destroyed before them.
    std::unique_ptr<QObject> view(component.createWithInitialProperties({{"session", QVariant::fromValue(&session)}}));
    // Creation returns null when the QML does not load, and the message then carries the
    // component's own errors.
    QVERIFY2(view, qPrintable(component.errorString()));

    QCOMPARE(view->property("undoEnabled").toBool(), false);
    QCOMPARE(view->property("clipCount").toInt(), 3);
    QCOMPARE(view->property("total").toDouble(), 10.0);
    // QML sees a clip id as upper-case text without braces, so the C++ id is brought into that
    // form first.
    QCOMPARE(view->property("selected").toString(), f.ids.value("A").toString(QUuid::WithoutBraces).toUpper());
    QCOMPARE(view->property("ratio").toString(), QStringLiteral("9:16 (Reels/TikTok)"));

    // Called through the QML function, so this covers both the call into the session and the
    // bindings that must update from its signals. The total grows from 10 to 13 seconds.
    QMetaObject::invokeMethod(view.get(), "addClip");
    QCOMPARE(view->property("clipCount").toInt(), 4);
    QCOMPARE(view->property("undoEnabled").toBool(), true);
    QCOMPARE(view->property("selected").toString(), view->property("lastClipId").toString());
    QCOMPARE(view->property("lastClipLength").toDouble(), 3.0);
    QCOMPARE(view->property("total").toDouble(), 13.0);

    // invokeMethod returns false when the meta-object has no matching method, so these lines check
    // that the calls are open to QML as well as what they do.
    QVERIFY(QMetaObject::invokeMethod(&session, "toggleMasterMute"));
    // The ratio is passed as its label text, and the binding reads the same text back.
    QVERIFY(QMetaObject::invokeMethod(&session, "setAspectRatio", Q_ARG(QString, "4:5 (Post)")));
    QCOMPARE(view->property("muted").toBool(), true);
    QCOMPARE(view->property("ratio").toString(), QStringLiteral("4:5 (Post)"));
    // Takes back the ratio change, which was the latest step, so the label returns to the one the
    // fixture started with.
    QVERIFY(QMetaObject::invokeMethod(&session, "undo"));
    QCOMPARE(view->property("redoEnabled").toBool(), true);
    QCOMPARE(view->property("ratio").toString(), QStringLiteral("9:16 (Reels/TikTok)"));

    session.setActiveStudio(StudioSheetMode::colorGrading);
    QCOMPARE(view->property("gradingOpen").toBool(), true);
    QMetaObject::invokeMethod(view.get(), "openStickers");
    // The write went from QML into the session, so it is read back in C++. The binding on
    // gradingOpen must follow as well.
    QCOMPARE(session.activeStudio(), StudioSheetMode(StudioSheetMode::stickers));
    QCOMPARE(view->property("gradingOpen").toBool(), false);
    // QML writes 0 to close the sheet, which arrives in C++ as an empty optional.
    QMetaObject::invokeMethod(view.get(), "closeSheet");
    QCOMPARE(session.activeStudio(), std::nullopt);
}

void TestVideoEditorViewModel::qmlMadeSessionStartsLikeCpp_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("selected");
    QTest::newRow("clips") << "abc" << "A";
    QTest::newRow("no clips") << "empty" << "";
}

// Here QML creates the session without a project and then assigns one through the property. That
// first assignment must select the first clip and leave no undo step, the same start as the C++
// constructor gives in creationSelectsFirstClip.
void TestVideoEditorViewModel::qmlMadeSessionStartsLikeCpp()
{
    QFETCH(QString, fixture);
    QFETCH(QString, selected);
    const Fixture f = makeFixture(fixture);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml
        import Quivenda
        QtObject {
            required property projectItem start
            property VideoEditorViewModel session: VideoEditorViewModel { project: start }
        }
    )", QUrl());
    std::unique_ptr<QObject> screen(component.createWithInitialProperties({{"start", QVariant::fromValue(f.project)}}));
    QVERIFY2(screen, qPrintable(component.errorString()));
    // A plain pointer to an object that the QML side created, so it is used here only while
    // "screen" is alive.
    auto *session = screen->property("session").value<VideoEditorViewModel *>();
    QVERIFY(session);

    QVERIFY(session->project() == f.project);
    QCOMPARE(session->selectedClipId(), idNamed(f, selected));
    QCOMPARE(session->isPlaying(), false);
    QCOMPARE(session->currentTime(), 0.0);
    QCOMPARE(session->activeStudio(), std::nullopt);
    QCOMPARE(session->canUndo(), false);
    QCOMPARE(session->canRedo(), false);
}

void TestVideoEditorViewModel::qmlInputsThatNameNothingAreIgnored_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    // Valid ids run from 1 to 7, so 8 is the first one past the end. There is no row for 0,
    // because that value is meaningful: it closes the sheet.
    QTest::newRow("studio id 8") << "activeStudio" << QVariant(8);
    QTest::newRow("negative studio id") << "activeStudio" << QVariant(-1);
    QTest::newRow("clip id that is no UUID") << "selectedClipId" << QVariant("clip-1");
    // Labels must match in full and in case; neither a near match nor a prefix may change the
    // ratio.
    QTest::newRow("aspect label in lower case") << "aspectRatio" << QVariant("4:5 (post)");
    QTest::newRow("aspect label cut short") << "aspectRatio" << QVariant("4:5");
}

void TestVideoEditorViewModel::qmlInputsThatNameNothingAreIgnored()
{
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    const Fixture f = makeFixture("abc");
    VideoEditorViewModel session(f.project);
    // Gives the open studio a value other than empty, so an unknown id that closed the sheet
    // instead of being ignored would be noticed.
    setTransientState(session);
    const auto selected = session.selectedClipId();

    // The ratio is set through a method that takes the label, while the other two inputs are
    // properties of the session.
    if (property == "aspectRatio")
        QVERIFY(QMetaObject::invokeMethod(&session, "setAspectRatio", Q_ARG(QString, value.toString())));
    else
        QVERIFY(session.setProperty(property.toUtf8(), value));

    QVERIFY(session.project() == f.project);
    QCOMPARE(session.selectedClipId(), selected);
    QVERIFY(transientStateKept(session));
    // Unlike setting the ratio already in use, which records, an unknown label must leave no undo
    // step.
    QCOMPARE(session.canUndo(), false);
}

void TestVideoEditorViewModel::studioSheetModeIds()
{
    // The position in this list defines the expected id: index 0 has id 1 and index 6 has id 7.
    // Inserting or moving an entry shifts the ids after it, which breaks QML code that passes
    // numbers.
    const QList<StudioSheetMode::Case> inOrder{StudioSheetMode::autoCaptions, StudioSheetMode::colorGrading,
                                               StudioSheetMode::templates, StudioSheetMode::beautyRetouch,
                                               StudioSheetMode::chromaKey, StudioSheetMode::stickers,
                                               StudioSheetMode::export_};
    for (qsizetype i = 0; i < inOrder.size(); ++i) {
        QCOMPARE(StudioSheetMode(inOrder[i]).id(), int(i + 1));
        // Checks the way back too, so that id() and fromId() stay inverse to each other for each
        // listed case.
        QCOMPARE(StudioSheetMode::fromId(int(i + 1)), StudioSheetMode(inOrder[i]));
    }
    // 0 and 8 lie just outside the range on either side. 0 has to stay free, since QML uses it for
    // "no studio open".
    QCOMPARE(StudioSheetMode::fromId(0), std::nullopt);
    QCOMPARE(StudioSheetMode::fromId(8), std::nullopt);
}

// Runs the tests on a QCoreApplication, so no display is needed; the QML in these tests uses
// non-visual objects. The .moc include after it is required because the class with Q_OBJECT is
// declared in a source file.
QTEST_GUILESS_MAIN(TestVideoEditorViewModel)
#include "tst_VideoEditorViewModel.moc"
