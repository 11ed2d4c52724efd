import QtQuick
import QtTest
import Quivenda

// The colour grading studio over a session of the sample project (all zeros, look "None").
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
        ColorGradingStudioView { width: window.width; height: window.height }
    }
    Component {
        id: bindingComponent
        ColorGradingBinding { }
    }
    Component {
        id: spyComponent
        SignalSpy { }
    }

    TestCase {
        id: test
        name: "ColorGradingStudioView"
        when: windowShown

        property var session
        property var studio
        property var grading
        property var projectChanges

        function init() {
            session = createTemporaryObject(sessionComponent, window, { project: projects.projectAt(0) })
            studio = createTemporaryObject(studioComponent, window, { viewModel: session })
            grading = createTemporaryObject(bindingComponent, window, { session: session })
            projectChanges = createTemporaryObject(spyComponent, window, { target: session, signalName: "projectChanged" })
            waitForRendering(studio)
        }

        function chooseTab(value) {
            mouseClick(findChild(findChild(studio, "colorModePicker"), "segment_" + value))
        }

        function row(name) {
            return findChild(findChild(studio, "hslPanel"), name)
        }

        function readout(rowName) {
            return findChild(row(rowName), "readout").text
        }

        function card(name) {
            return findChild(findChild(studio, "looksPanel"), "lutCard_" + name)
        }

        function isNear(seen, expected, tolerance) {
            return Math.abs(seen.r - expected.r) < tolerance && Math.abs(seen.g - expected.g) < tolerance
                && Math.abs(seen.b - expected.b) < tolerance
        }

        // Qt 6.4's grabImage crops at the item's position in its parent, not in the window,
        // so grab the whole window and read pixels at item coordinates through this.
        function grabPixels(item) {
            const image = grabImage(window)
            const origin = item.mapToItem(window, 0, 0)
            return { pixel: (x, y) => image.pixel(Math.round(origin.x + x), Math.round(origin.y + y)) }
        }

        function isOutlined(name) {
            return Qt.colorEqual(findChild(card(name), "outline").border.color, BrandPalette.quivendaBlue)
        }

        function test_opensOnTheCurvesTab() {
            compare(studio.activeTab, 0)
            verify(findChild(studio, "curvesPanel"))
            compare(findChild(studio, "colorModePicker").currentValue, 0)
        }

        function test_eachTabShowsItsPanel_data() {
            return [
                { tag: "wheels", tab: 1, panel: "wheelsPanel" },
                { tag: "HSL", tab: 2, panel: "hslPanel" },
                { tag: "looks", tab: 3, panel: "looksPanel" },
                { tag: "curves", tab: 0, panel: "curvesPanel" }
            ]
        }

        function test_eachTabShowsItsPanel(data) {
            chooseTab(1)
            chooseTab(data.tab)
            compare(studio.activeTab, data.tab)
            compare(findChild(studio, "panelLoader").item.objectName, data.panel)
        }

        function test_anyOtherTabNumberShowsTheLooks() {
            studio.activeTab = 7
            compare(findChild(studio, "panelLoader").item.objectName, "looksPanel")
        }

        function test_newGradingReadsZeroAndOutlinesNone() {
            chooseTab(2)
            for (const name of ["brightnessRow", "contrastRow", "saturationRow", "warmthRow", "vignetteRow"])
                compare(readout(name), "0", name)
            chooseTab(3)
            verify(isOutlined("None"))
            for (const name of ["Cinema Teal", "Warm Golden", "Vintage 35mm", "Monochrome", "Cyberpunk"])
                verify(!isOutlined(name), name)
        }

        function test_slidersWriteTheirFieldUnrecorded_data() {
            return [
                { tag: "Brightness", row: "brightnessRow", field: "brightness" },
                { tag: "Contrast", row: "contrastRow", field: "contrast" },
                { tag: "Saturation", row: "saturationRow", field: "saturation" },
                { tag: "Warmth", row: "warmthRow", field: "warmth" },
                { tag: "Vignette", row: "vignetteRow", field: "vignette" }
            ]
        }

        function test_slidersWriteTheirFieldUnrecorded(data) {
            chooseTab(2)
            const slider = findChild(row(data.row), "slider")
            mousePress(slider, 1, slider.height / 2)
            mouseRelease(slider, 1, slider.height / 2)
            compare(grading[data.field], -100)
            compare(readout(data.row), "-100")
            mousePress(slider, slider.width - 1, slider.height / 2)
            mouseRelease(slider, slider.width - 1, slider.height / 2)
            compare(grading[data.field], 100)
            compare(readout(data.row), "100")
            // The middle of the track is 0, and steps are whole numbers.
            mousePress(slider, slider.width / 2 + 3, slider.height / 2)
            mouseRelease(slider, slider.width / 2 + 3, slider.height / 2)
            compare(grading[data.field], Math.round(grading[data.field]))
            verify(grading[data.field] > 0 && grading[data.field] < 10)
            for (const other of ["brightness", "contrast", "saturation", "warmth", "vignette"]) {
                if (other !== data.field)
                    compare(grading[other], 0, other)
            }
            verify(!session.canUndo, "a studio edit must not be recorded for undo")
        }

        function test_readoutsTruncateTowardZero_data() {
            return [
                { tag: "12.7", value: 12.7, text: "12" },
                { tag: "-12.7", value: -12.7, text: "-12" },
                { tag: "-0.5", value: -0.5, text: "0" },
                { tag: "beyond the slider", value: 250.9, text: "250" }
            ]
        }

        function test_readoutsTruncateTowardZero(data) {
            chooseTab(2)
            grading.warmth = data.value
            compare(readout("warmthRow"), data.text)
            // Showing the value writes nothing back, even when the slider can't show it.
            compare(grading.warmth, data.value)
        }

        function test_lookTapStoresTheNameOnce() {
            chooseTab(3)
            const strip = findChild(studio, "looksPanel")
            strip.contentX = strip.contentWidth - strip.width
            waitForRendering(strip)
            mouseClick(card("Cyberpunk"))
            compare(grading.activeLutFilter, "Cyberpunk")
            verify(isOutlined("Cyberpunk"))
            verify(!isOutlined("None"))
            const changes = projectChanges.count
            mouseClick(card("Cyberpunk"))
            compare(projectChanges.count, changes, "tapping the active look again must change nothing")
            compare(grading.brightness, 0)
            verify(!session.canUndo)
        }

        function test_unknownLookOutlinesNoCard() {
            grading.activeLutFilter = "Sepia"
            chooseTab(3)
            for (const name of ColorGradingStudio.looks)
                verify(!isOutlined(name), name)
        }

        function test_redChannelRecoloursTheCurveOnly() {
            const canvas = findChild(studio, "curveCanvas")
            let image = grabPixels(canvas)
            const at = ColorGradingStudio.pointOnCurve(0.3)
            verify(isNear(image.pixel(at.x, at.y), Qt.color("white"), 0.1),
                   "RGB draws the curve in white, got " + image.pixel(at.x, at.y))

            mouseClick(findChild(findChild(studio, "channelPicker"), "segment_1"))
            waitForRendering(canvas)
            image = grabPixels(canvas)
            for (const t of [0.15, 0.3, 0.5, 0.7, 0.85]) {
                const p = ColorGradingStudio.pointOnCurve(t)
                verify(isNear(image.pixel(p.x, p.y), SemanticColors.red, 0.1),
                       "curve at t = " + t + " should be red, got " + image.pixel(p.x, p.y))
            }
            // Off the curve and the grid: the square's own fill.
            verify(Qt.colorEqual(image.pixel(35, 35), Color.hex("#0F172A")))
            // A grid line, white at 0.12 over the fill, lighter than the fill on both sides.
            const fill = Color.hex("#0F172A")
            const line = image.pixel(70, 35)
            verify(line.r > fill.r + 0.02 && line.g > fill.g + 0.02, "grid line " + line)
            verify(isNear(image.pixel(66, 35), fill, 0.01) && isNear(image.pixel(74, 35), fill, 0.01))
            compare(projectChanges.count, 0, "the curves panel changes nothing")
        }

        function test_tabChangeResetsTheChannel() {
            mouseClick(findChild(findChild(studio, "channelPicker"), "segment_3"))
            compare(findChild(studio, "curvesPanel").selectedChannel, 3)
            chooseTab(1)
            chooseTab(0)
            compare(findChild(studio, "curvesPanel").selectedChannel, 0)
        }

        function test_wheelsSweepClockwiseFromRed() {
            chooseTab(1)
            const wheel = findChild(findChild(studio, "wheelsPanel"), "wheel")
            waitForRendering(wheel)
            const image = grabPixels(wheel)
            // At 40 pt from the centre, clockwise on screen from pointing right.
            const expected = [[0, SemanticColors.red], [60, SemanticColors.yellow], [120, SemanticColors.green],
                              [180, SemanticColors.cyan], [240, SemanticColors.blue], [300, SemanticColors.purple]]
            for (const [angle, colour] of expected) {
                const radians = angle * Math.PI / 180
                const x = Math.round(45 + 40 * Math.cos(radians))
                const y = Math.round(45 + 40 * Math.sin(radians))
                const seen = image.pixel(x, y)
                verify(isNear(seen, colour, 0.1), "at " + angle + "°: " + seen + " for " + colour)
            }
            // The fixed ring at the centre.
            verify(isNear(image.pixel(45 + 7, 45), Qt.color("white"), 0.15))
        }

        function test_applyClosesWithTheChangesInPlace() {
            chooseTab(2)
            grading.contrast = 30
            const dismissals = createTemporaryObject(spyComponent, window, { target: studio, signalName: "dismissRequested" })
            mouseClick(findChild(studio, "applyButton"))
            compare(dismissals.count, 1)
            compare(grading.contrast, 30)
        }
    }
}
