import QtQuick
import QtTest
import Quivenda

// The chroma key studio: the key colour from three presets or the colour picker, three
// amounts, and two buttons that only close the sheet.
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
        ChromaKeyStudioView { width: window.width; height: window.height }
    }
    Component {
        id: spyComponent
        SignalSpy { }
    }

    TestCase {
        name: "ChromaKeyStudioView"
        when: windowShown

        property var session
        property var studio
        property var projectChanges

        readonly property var swatches: ["greenSwatch", "blueSwatch", "blackSwatch"]

        function init() {
            session = createTemporaryObject(sessionComponent, window, { project: projects.projectAt(0) })
            studio = createTemporaryObject(studioComponent, window, { viewModel: session })
            projectChanges = createTemporaryObject(spyComponent, window, { target: session, signalName: "projectChanged" })
            waitForRendering(studio)
        }

        // The picker keeps its colour in floating point, so compare to within a step of 8 bits.
        function sameColour(a, b) {
            const x = Qt.color(a), y = Qt.color(b)
            return Math.abs(x.r - y.r) < 0.003 && Math.abs(x.g - y.g) < 0.003 && Math.abs(x.b - y.b) < 0.003
                && Math.abs(x.a - y.a) < 0.003
        }

        function ringed(view) {
            return swatches.filter(name => {
                const ring = findChild(findChild(view, name), "ring")
                return Qt.colorEqual(ring.border.color, BrandPalette.quivendaBlue)
            })
        }

        function readouts(view) {
            return ["similarityRow", "smoothnessRow", "spillReductionRow"].map(
                name => findChild(findChild(view, name), "readout").text)
        }

        function tap(name) {
            mouseClick(findChild(findChild(studio, name), "swatchButton"))
        }

        function pickedColour() {
            return findChild(studio, "colorWell").color
        }

        function pick(colour) {
            mouseClick(findChild(studio, "colorPickerSwatch"))
            const dialog = findChild(studio, "colorDialog")
            tryCompare(dialog, "visible", true)
            dialog.selectedColor = colour
            dialog.accept()
            tryCompare(dialog, "visible", false)
        }

        function test_opensOnGreenAndTheFixedAmounts() {
            compare(ringed(studio), ["greenSwatch"])
            verify(Qt.colorEqual(pickedColour(), SemanticColors.green))
            compare(readouts(studio), ["45", "15", "35"])
        }

        function test_presetTapMovesTheRing() {
            tap("blueSwatch")
            compare(ringed(studio), ["blueSwatch"])
            verify(Qt.colorEqual(pickedColour(), SemanticColors.blue))
            tap("blueSwatch")
            compare(ringed(studio), ["blueSwatch"])
            tap("blackSwatch")
            compare(ringed(studio), ["blackSwatch"])
            verify(Qt.colorEqual(pickedColour(), "black"))
        }

        function test_pickerOpensOnTheKeyColourAndWritesTheChoiceWithOpacity() {
            tap("blueSwatch")
            mouseClick(findChild(studio, "colorPickerSwatch"))
            const dialog = findChild(studio, "colorDialog")
            tryCompare(dialog, "visible", true)
            verify(sameColour(dialog.selectedColor, SemanticColors.blue), "dialog shows " + dialog.selectedColor + " for " + SemanticColors.blue)
            dialog.reject()
            tryCompare(dialog, "visible", false)
            compare(ringed(studio), ["blueSwatch"], "a cancelled picker keeps the key colour")

            const translucentOrange = Qt.rgba(1, 0.5, 0, 0.5)
            pick(translucentOrange)
            verify(sameColour(studio.selectedKeyColor, translucentOrange), "got " + studio.selectedKeyColor)
            verify(sameColour(pickedColour(), translucentOrange))
            compare(ringed(studio), [])

            tap("greenSwatch")
            compare(ringed(studio), ["greenSwatch"])
        }

        function test_pickedPresetComponentsStayACustomColour() {
            pick(SemanticColors.blue)
            compare(ringed(studio), [])
        }

        function test_slidersReachBothEndsInWholeSteps() {
            const slider = findChild(findChild(studio, "smoothnessRow"), "slider")
            const readout = () => readouts(studio)[1]
            mousePress(slider, 0, slider.height / 2)
            mouseRelease(slider, 0, slider.height / 2)
            compare(studio.smoothness, -100)
            compare(readout(), "-100")
            mousePress(slider, slider.width - 1, slider.height / 2)
            mouseRelease(slider, slider.width - 1, slider.height / 2)
            compare(studio.smoothness, 100)
            mousePress(slider, slider.width * 0.6, slider.height / 2)
            mouseRelease(slider, slider.width * 0.6, slider.height / 2)
            compare(studio.smoothness, Math.round(studio.smoothness))
            compare(readout(), String(studio.smoothness))
            compare(projectChanges.count, 0)
        }

        function test_bothButtonsOnlyClose_data() {
            return [{ tag: "Done", button: "doneButton" }, { tag: "Apply Chroma Key", button: "applyButton" }]
        }

        function test_bothButtonsOnlyClose(data) {
            tap("blackSwatch")
            const dismissals = createTemporaryObject(spyComponent, window, { target: studio, signalName: "dismissRequested" })
            mouseClick(findChild(studio, data.button))
            compare(dismissals.count, 1)
            compare(projectChanges.count, 0)
            verify(!session.canUndo)
        }

        function test_aNewSheetStartsOverAfterClosing() {
            pick(Qt.rgba(0.2, 0.4, 0.6, 1))
            studio.similarity = -20
            mouseClick(findChild(studio, "applyButton"))
            const reopened = createTemporaryObject(studioComponent, window, { viewModel: session })
            waitForRendering(reopened)
            compare(ringed(reopened), ["greenSwatch"])
            compare(readouts(reopened), ["45", "15", "35"])
        }
    }
}
