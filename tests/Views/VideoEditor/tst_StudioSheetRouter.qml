import QtQuick
import QtTest
import Quivenda

// The editor's studio sheet over a session: every presentation builds a fresh studio, any
// way of closing sets activeStudio back to none, and nothing is recorded for undo.
Item {
    id: window
    width: 390
    height: 844

    ProjectsViewModel { id: projects }
    VideoEditorViewModel { id: session; project: projects.projectAt(0) }
    VideoExportEngine { id: engine }

    // The screen the sheet rises over.
    Rectangle {
        anchors.fill: parent
        color: SemanticColors.systemBackground
    }

    StudioSheetRouter {
        id: router
        viewModel: session
        exportEngine: engine
    }

    TestCase {
        name: "StudioSheetRouter"
        when: windowShown

        function init() {
            session.project = projects.projectAt(0)
        }

        function cleanup() {
            session.activeStudio = 0
            waitForSheetGone()
        }

        function waitForSheetGone() {
            tryVerify(() => !router.visible, 2000, "the sheet should slide away")
        }

        function open(mode) {
            session.activeStudio = mode
            tryVerify(() => findChild(router, "studioView") && findChild(router, "studioView").item, 2000)
            const view = findChild(router, "studioView").item
            waitForRendering(view)
            // Let the sheet finish rising before anything is tapped.
            tryVerify(() => view.mapToItem(window, 0, 0).y <= router.topGap + 1, 2000)
            return view
        }

        function beautyReadouts(view) {
            return ["skinSmoothRow", "blemishFixRow", "teethWhiteningRow", "faceGlowRow"].map(
                name => findChild(findChild(view, name), "readout").text)
        }

        function pressSliderStart(view, rowName) {
            const slider = findChild(findChild(view, rowName), "slider")
            mousePress(slider, 1, slider.height / 2)
            mouseRelease(slider, 1, slider.height / 2)
        }

        function test_everySheetIsRoundedAtTheTopAndRaisedInDarkMode_data() {
            const rows = []
            for (const dark of [false, true]) {
                for (const mode of ["autoCaptions", "colorGrading", "templates", "beautyRetouch", "chromaKey",
                                    "stickers", "export"])
                    rows.push({ tag: mode + (dark ? ", dark" : ", light"), mode: StudioSheetMode[mode], dark: dark })
            }
            return rows
        }

        function test_everySheetIsRoundedAtTheTopAndRaisedInDarkMode(data) {
            SemanticColors.dark = data.dark
            open(data.mode)
            wait(300) // the screen behind finishes dimming
            const picture = grabImage(window)
            const top = router.topGap
            const behind = picture.pixel(window.width / 2, top - 4)
            const corners = [picture.pixel(1, top + 1), picture.pixel(window.width - 2, top + 1)]
            // Beside the bar's buttons, where no content draws.
            const surface = picture.pixel(4, top + 22)
            SemanticColors.dark = false
            for (const corner of corners)
                verify(Qt.colorEqual(corner, behind), "a square corner: " + corner + " where the screen behind is " + behind)
            verify(Qt.colorEqual(surface, data.dark ? "#1C1C1E" : "#FFFFFF"), "the sheet's surface is " + surface)
            verify(!Qt.colorEqual(surface, behind), "the sheet runs into the screen behind it (" + behind + ")")
        }

        function test_beautyStartsAtItsAmountsOnEveryPresentation() {
            let view = open(StudioSheetMode.beautyRetouch)
            compare(beautyReadouts(view), ["40%", "30%", "25%", "50%"])
            pressSliderStart(view, "skinSmoothRow")
            compare(beautyReadouts(view)[0], "0%")
            mouseClick(findChild(view, "doneButton"))
            compare(session.activeStudio, 0)
            waitForSheetGone()

            view = open(StudioSheetMode.beautyRetouch)
            compare(beautyReadouts(view), ["40%", "30%", "25%", "50%"])
        }

        // Reopened while the old sheet is still sliding away, it is a new view all the same.
        function test_reopeningMidSlideStillBuildsAFreshView() {
            let view = open(StudioSheetMode.chromaKey)
            mouseClick(findChild(findChild(view, "blackSwatch"), "swatchButton"))
            compare(view.selectedPreset, "black")
            mouseClick(findChild(view, "applyButton"))
            compare(session.activeStudio, 0)
            session.activeStudio = StudioSheetMode.chromaKey
            tryVerify(() => findChild(router, "studioView").item && findChild(router, "studioView").item !== view)
            view = findChild(router, "studioView").item
            compare(view.selectedPreset, "green")
            compare(view.similarity, 45)
        }

        function test_colourGradingReopensOnTheCurvesTab() {
            let view = open(StudioSheetMode.colorGrading)
            mouseClick(findChild(findChild(view, "colorModePicker"), "segment_2"))
            compare(view.activeTab, 2)
            mouseClick(findChild(view, "applyButton"))
            waitForSheetGone()
            view = open(StudioSheetMode.colorGrading)
            compare(view.activeTab, 0)
        }

        function test_swipeDownClosesToNone_data() {
            return [
                { tag: "colour grading", mode: StudioSheetMode.colorGrading },
                { tag: "beauty", mode: StudioSheetMode.beautyRetouch },
                { tag: "chroma key", mode: StudioSheetMode.chromaKey }
            ]
        }

        function test_swipeDownClosesToNone(data) {
            open(data.mode)
            const x = window.width / 2
            let y = router.topGap + 20
            mousePress(window, x, y)
            for (let step = 0; step < 12; ++step) {
                y += 40
                mouseMove(window, x, y, 16)
            }
            mouseRelease(window, x, y)
            tryCompare(session, "activeStudio", 0)
            waitForSheetGone()
            // The same mode opens the studio again.
            verify(open(data.mode))
        }

        function test_studioEditsStayAndRecordNothing() {
            let view = open(StudioSheetMode.colorGrading)
            mouseClick(findChild(findChild(view, "colorModePicker"), "segment_2"))
            pressSliderStart(findChild(view, "hslPanel"), "brightnessRow")
            compare(findChild(findChild(view, "brightnessRow"), "readout").text, "-100")
            mouseClick(findChild(view, "applyButton"))
            waitForSheetGone()

            view = open(StudioSheetMode.beautyRetouch)
            pressSliderStart(view, "faceGlowRow")
            mouseClick(findChild(view, "applyButton"))
            waitForSheetGone()

            verify(!session.canUndo, "studio edits must not be recorded for undo")
            verify(!session.canRedo)
            view = open(StudioSheetMode.colorGrading)
            mouseClick(findChild(findChild(view, "colorModePicker"), "segment_2"))
            compare(findChild(findChild(view, "brightnessRow"), "readout").text, "-100",
                    "the grading written into the project outlives the sheet")
        }
    }
}
