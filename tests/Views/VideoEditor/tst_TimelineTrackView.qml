import QtQuick
import QtTest
import Quivenda

// The timeline on a real session in a 390-wide window: times, play flag, lanes, mute, cards
// and their labels, and the playhead.
Item {
    id: window
    width: 390
    height: 200

    ProjectsViewModel { id: projects }

    VideoEditorViewModel {
        id: session
        project: projects.createNewProject(projects.portrait9x16Label)
    }

    TimelineTrackView {
        id: timeline
        anchors.fill: parent
        viewModel: session
    }

    SignalSpy { id: addClip; target: timeline; signalName: "addClipRequested" }

    TestCase {
        name: "TimelineTrackView"
        when: windowShown

        function init() {
            session.project = projects.projectAt(0)
            session.selectedClipId = ""
            session.isPlaying = false
            session.activeStudio = 0
            addClip.clear()
            while (session.canUndo)
                session.undo()
        }

        // Positioners lay out at the next frame; wait for it before tapping by place.
        function settleLayout() {
            wait(50)
        }

        function cards() {
            const repeater = findChild(timeline, "clipCardRepeater")
            const list = []
            for (let i = 0; i < repeater.count; ++i)
                list.push(repeater.itemAt(i))
            return list
        }

        function outlined(card) {
            return findChild(card, "clipCardOutline").visible
        }

        function test_anEmptyTrackShowsZeroTimesAndOnlyTheAddButton() {
            compare(findChild(timeline, "currentTimeText").text, "00:00.00")
            compare(findChild(timeline, "totalTimeText").text, "00:00.00")
            compare(findChild(timeline, "currentTimeText").font.family, Fonts.monospaced)
            compare(cards().length, 0)
            verify(findChild(timeline, "trackAddClip").visible)
        }

        function test_theAddButtonOnlyAsksTheEditor() {
            mouseClick(findChild(timeline, "trackAddClip"))
            compare(addClip.count, 1)
            compare(session.clips.length, 0)
        }

        function test_cardsAreLabelledWithTheirLength_data() {
            return [
                { tag: "3 s at speed 2", duration: 3, speed: 2, label: "1.5s" },
                { tag: "speed 0 counts as 0.1", duration: 3, speed: 0, label: "30.0s" },
                { tag: "an empty range counts as 0.1 s", duration: 0, speed: 1, label: "0.1s" },
                { tag: "a tie goes to the even digit", duration: 1.25, speed: 1, label: "1.2s" },
                { tag: "3 s as added", duration: 3, speed: 1, label: "3.0s" },
            ]
        }

        function test_cardsAreLabelledWithTheirLength(data) {
            session.appendClip("sample.mp4", "New Clip", data.duration)
            if (data.speed !== 1)
                session.setSpeedForSelectedClip(data.speed)
            compare(findChild(cards()[0], "clipLength").text, data.label)
        }

        function test_theTotalIsTheSumOfExactLengths() {
            session.appendClip("sample.mp4", "New Clip", 1.26)
            session.appendClip("sample.mp4", "New Clip", 1.26)
            compare(cards().map(card => findChild(card, "clipLength").text), ["1.3s", "1.3s"])
            compare(findChild(timeline, "totalTimeText").text, "00:02.52")
        }

        function test_aTappedCardIsSelectedAndOutlined() {
            session.appendClip("sample.mp4", "A", 3)
            session.appendClip("sample.mp4", "B", 3)
            settleLayout()
            let [first, second] = cards()
            verify(!outlined(first))
            verify(outlined(second), "the session selects the clip it adds")
            mouseClick(first)
            compare(session.selectedClipId, session.clips[0].id)
            settleLayout()
            ;[first, second] = cards()
            verify(outlined(first))
            verify(!outlined(second))
            mouseClick(first)
            compare(session.selectedClipId, session.clips[0].id)
            verify(outlined(cards()[0]))
            // Selecting records nothing: one undo takes back the second clip, not a selection.
            session.undo()
            compare(session.clips.length, 1)
        }

        function test_aSelectionNamingNoClipOutlinesNothing() {
            session.appendClip("sample.mp4", "A", 3)
            session.selectedClipId = "00000000-0000-0000-0000-000000000001"
            verify(!outlined(cards()[0]))
        }

        function test_muteTwiceLeavesTheFlagAndRecordsTwice() {
            const mute = findChild(timeline, "trackMute")
            mouseClick(mute)
            verify(session.project.isMuted)
            compare(findChild(mute, "trackMuteSymbol").name, "speaker.slash.fill")
            mouseClick(mute)
            verify(!session.project.isMuted)
            compare(findChild(mute, "trackMuteSymbol").name, "speaker.wave.2.fill")
            session.undo()
            verify(session.project.isMuted)
            session.undo()
            verify(!session.project.isMuted)
            verify(!session.canUndo)
        }

        function test_playShowsPauseAndChangesNothingElse() {
            session.appendClip("sample.mp4", "A", 3)
            const playhead = findChild(timeline, "playhead").x
            mouseClick(findChild(timeline, "playButton"))
            verify(session.isPlaying)
            compare(findChild(timeline, "playSymbol").name, "pause.fill")
            compare(session.currentTime, 0)
            compare(findChild(timeline, "playhead").x, playhead)
            mouseClick(findChild(timeline, "playButton"))
            compare(findChild(timeline, "playSymbol").name, "play.fill")
        }

        function test_lanesOpenTheirStudios_data() {
            return [
                { tag: "music does nothing", title: "Tap to add music", mode: 0 },
                { tag: "subtitle opens auto captions", title: "Tap to add subtitle", mode: StudioSheetMode.autoCaptions },
                { tag: "sticker opens stickers", title: "Tap to add sticker / overlay", mode: StudioSheetMode.stickers },
            ]
        }

        function test_lanesOpenTheirStudios(data) {
            mouseClick(findChild(timeline, "lane_" + data.title))
            compare(session.activeStudio, data.mode)
            verify(!session.canUndo)
        }

        function test_thePlayheadStandsAtHalfTheWindowWidth() {
            session.appendClip("sample.mp4", "A", 3)
            const playhead = findChild(timeline, "playhead")
            compare(playhead.mapToItem(timeline, 0, 0).x, 195)
            compare(playhead.width, 2)
            compare(playhead.height, findChild(timeline, "trackArea").height)
        }
    }
}
