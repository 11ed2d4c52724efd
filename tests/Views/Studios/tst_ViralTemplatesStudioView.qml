import QtQuick
import QtTest
import Quivenda

// The templates studio over a session on the sample project: its three cards, a card's
// two writes and close, and "Cancel".
Item {
    id: window
    width: 390
    height: 844

    ProjectsViewModel { id: projects }

    Component {
        id: sessionComponent
        VideoEditorViewModel { project: projects.projectAt(0) }
    }
    Component {
        id: studioComponent
        ViralTemplatesStudioView { anchors.fill: parent }
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        name: "ViralTemplatesStudioView"
        when: windowShown

        property VideoEditorViewModel session
        property ViralTemplatesStudioView studio
        property SignalSpy dismissals
        property SignalSpy changes

        function init() {
            session = createTemporaryObject(sessionComponent, window)
            studio = createTemporaryObject(studioComponent, window, { viewModel: session })
            dismissals = createTemporaryObject(spyComponent, window, { target: studio, signalName: "dismissRequested" })
            changes = createTemporaryObject(spyComponent, window, { target: session, signalName: "projectChanged" })
            waitForRendering(studio)
        }

        function card(id) {
            const found = findChild(studio, "templateCard_" + id)
            verify(found, "no card for " + id)
            return found
        }

        function test_cardsShowTheBuiltInTemplatesInTwoColumns() {
            const expected = [
                ["tpl_speed_beat", "🔥 Reels & TikTok", "Viral Beat Drop", "6 Clips", "12s"],
                ["tpl_cinematic_travel", "🔥 Cinematic Vlog", "Golden Hour Film", "5 Clips", "15s"],
                ["tpl_aesthetic_vlog", "🔥 Story & Shorts", "Daily Mini Diary", "4 Clips", "9s"]
            ]
            for (const row of expected) {
                const c = card(row[0])
                compare([findChild(c, "badgeText").text, findChild(c, "titleText").text,
                         findChild(c, "clipsText").text, findChild(c, "durationText").text], row.slice(1))
            }
            const grid = findChild(studio, "templateGrid")
            const at = id => card(id).mapToItem(grid, 0, 0)
            compare(at("tpl_speed_beat").y, at("tpl_cinematic_travel").y)
            verify(at("tpl_cinematic_travel").x > at("tpl_speed_beat").x)
            compare(at("tpl_aesthetic_vlog").x, at("tpl_speed_beat").x)
            verify(at("tpl_aesthetic_vlog").y >= at("tpl_speed_beat").y + card("tpl_speed_beat").height + 16 - 0.5)
            compare(studio.title, "Viral Reel Templates")
        }

        function test_cardTapWritesTitleAndAspectThenCloses_data() {
            return [
                { tag: "Viral Beat Drop", id: "tpl_speed_beat", title: "Viral Beat Drop" },
                { tag: "Golden Hour Film", id: "tpl_cinematic_travel", title: "Golden Hour Film" },
                { tag: "Daily Mini Diary", id: "tpl_aesthetic_vlog", title: "Daily Mini Diary" }
            ]
        }

        function test_cardTapWritesTitleAndAspectThenCloses(data) {
            session.setAspectRatio("16:9 (YouTube)")
            changes.clear()
            const clipCount = session.project.clipCount
            const duration = session.project.durationSeconds
            mouseClick(card(data.id))
            compare(session.project.title, data.title)
            compare(session.project.aspectRatio, "9:16 (Reels/TikTok)")
            compare(session.project.clipCount, clipCount)
            compare(session.project.durationSeconds, duration)
            compare(changes.count, 2)
            compare(dismissals.count, 1)
        }

        function test_templateWriteIsNotAnUndoStep() {
            verify(!session.canUndo)
            mouseClick(card("tpl_cinematic_travel"))
            verify(!session.canUndo)
            session.undo()
            compare(session.project.title, "Golden Hour Film")
        }

        function test_cancelClosesWithoutAChange() {
            const before = session.project
            mouseClick(findChild(studio, "cancelButton"))
            compare(dismissals.count, 1)
            compare(changes.count, 0)
            compare(session.project.title, before.title)
            compare(session.project.aspectRatio, before.aspectRatio)
        }

        function test_pressedCardShrinks() {
            const c = card("tpl_speed_beat")
            mousePress(c, 20, 20)
            tryCompare(c, "currentScale", 0.94, 1000)
            mouseMove(window, 5, 5)
            mouseRelease(window, 5, 5)
            tryCompare(c, "currentScale", 1, 1500)
            compare(dismissals.count, 0)
        }
    }
}
