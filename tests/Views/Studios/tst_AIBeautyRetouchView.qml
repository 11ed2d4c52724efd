import QtQuick
import QtTest
import Quivenda

// The beauty retouch studio: its own four amounts, pink percentage readouts, and two
// buttons that only close the sheet.
Item {
    id: window
    width: 390
    height: 790

    ProjectsViewModel { id: projects }

    Component {
        id: sessionComponent
        VideoEditorViewModel { }
    }
    Component {
        id: studioComponent
        AIBeautyRetouchView { width: window.width; height: window.height }
    }
    Component {
        id: spyComponent
        SignalSpy { }
    }

    TestCase {
        name: "AIBeautyRetouchView"
        when: windowShown

        property var session
        property var studio
        property var projectChanges

        readonly property var rows: ["skinSmoothRow", "blemishFixRow", "teethWhiteningRow", "faceGlowRow"]

        function init() {
            session = createTemporaryObject(sessionComponent, window, { project: projects.projectAt(0) })
            studio = createTemporaryObject(studioComponent, window, { viewModel: session })
            projectChanges = createTemporaryObject(spyComponent, window, { target: session, signalName: "projectChanged" })
            waitForRendering(studio)
        }

        function readouts() {
            return rows.map(name => findChild(findChild(studio, name), "readout").text)
        }

        function press(rowName, x) {
            const slider = findChild(findChild(studio, rowName), "slider")
            mousePress(slider, x(slider), slider.height / 2)
            mouseRelease(slider, x(slider), slider.height / 2)
        }

        function test_opensAtTheFixedAmounts() {
            compare(readouts(), ["40%", "30%", "25%", "50%"])
            compare([studio.skinSmooth, studio.blemishFix, studio.teethWhitening, studio.faceGlow], [40, 30, 25, 50])
        }

        function test_slidersStayInWholeStepsFrom0To100_data() {
            return [
                { tag: "Skin Smoothing", row: "skinSmoothRow", amount: "skinSmooth" },
                { tag: "Blemish Healing", row: "blemishFixRow", amount: "blemishFix" },
                { tag: "Teeth Whitening", row: "teethWhiteningRow", amount: "teethWhitening" },
                { tag: "Radiance Glow", row: "faceGlowRow", amount: "faceGlow" }
            ]
        }

        function test_slidersStayInWholeStepsFrom0To100(data) {
            const readout = () => findChild(findChild(studio, data.row), "readout").text
            press(data.row, slider => 0)
            compare(studio[data.amount], 0)
            compare(readout(), "0%")
            press(data.row, slider => slider.width - 1)
            compare(studio[data.amount], 100)
            compare(readout(), "100%")
            press(data.row, slider => slider.width * 0.373)
            compare(studio[data.amount], Math.round(studio[data.amount]))
            compare(readout(), studio[data.amount] + "%")
            compare(projectChanges.count, 0, "the amounts are the sheet's own")
        }

        function test_bothButtonsOnlyClose_data() {
            return [{ tag: "Done", button: "doneButton" }, { tag: "Apply Beauty Retouch", button: "applyButton" }]
        }

        function test_bothButtonsOnlyClose(data) {
            press("faceGlowRow", slider => 0)
            const dismissals = createTemporaryObject(spyComponent, window, { target: studio, signalName: "dismissRequested" })
            mouseClick(findChild(studio, data.button))
            compare(dismissals.count, 1)
            compare(projectChanges.count, 0)
            verify(!session.canUndo)
        }

        function test_aNewSheetStartsOverAfterClosing() {
            press("skinSmoothRow", slider => slider.width - 1)
            press("teethWhiteningRow", slider => 0)
            mouseClick(findChild(studio, "applyButton"))
            const reopened = createTemporaryObject(studioComponent, window, { viewModel: session })
            waitForRendering(reopened)
            compare(rows.map(name => findChild(findChild(reopened, name), "readout").text), ["40%", "30%", "25%", "50%"])
        }
    }
}
