import QtQuick
import QtTest
import Quivenda
import QuivendaTestSupport

// The background eraser sheet over sessions with no image, with scripted cut-outs, and
// with a real portrait cut out by the real service.
Item {
    id: window
    width: 390
    height: 790

    Component {
        id: freshSession
        PhotoEditorViewModel { }
    }

    Component {
        id: eraserComponent
        BackgroundEraserView {
            anchors.fill: parent
        }
    }

    TestCase {
        id: testCase
        name: "BackgroundEraserView"
        when: windowShown

        function find(name, from) {
            const item = findChild(from, name)
            verify(item, "no item named " + name)
            return item
        }

        // Owned by JavaScript, so a session outlives the sheet that shows it, as the
        // editor's does.
        function newSession() {
            return freshSession.createObject(null)
        }

        function makeEraser(session) {
            const eraser = createTemporaryObject(eraserComponent, window, { viewModel: session })
            verify(eraser)
            waitForRendering(eraser)
            return eraser
        }

        function near(a, b) {
            return Math.abs(a.r - b.r) < 0.02 && Math.abs(a.g - b.g) < 0.02 && Math.abs(a.b - b.b) < 0.02
        }

        function sameColor(actual, expected, message) {
            // Colour texts become colours (lighter by a factor of 1 changes nothing).
            expected = Qt.lighter(expected, 1)
            verify(near(actual, expected), message + ": " + actual + " is not " + expected)
        }

        // A pixel of an item in a grab of the whole window (Qt 6.4's grabImage of a nested
        // item crops at the item's place in its parent, not in the window).
        function pixelOf(shot, item, x, y) {
            const point = item.mapToItem(window, x, y)
            return shot.pixel(point.x, point.y)
        }

        function previewCentre(eraser) {
            const preview = find("previewBand", eraser)
            return pixelOf(grabImage(window), preview, preview.width / 2, preview.height / 2)
        }

        // The checkerboard's own colour at a pixel of the preview band: grey in cells whose
        // row + column is even, else white.
        function checkerboardAt(x, y) {
            const grey = 235 / 255
            return (Math.floor(x / 16) + Math.floor(y / 16)) % 2 === 0 ? Qt.rgba(grey, grey, grey, 1) : Qt.rgba(1, 1, 1, 1)
        }

        // The share of pixels in a box (fractions of the painted image) that show exactly
        // the checkerboard, in the preview band's grab.
        function checkerboardShare(shot, preview, painted, box) {
            let hits = 0
            let count = 0
            for (let fy = box.y; fy < box.y + box.height; fy += box.height / 12) {
                for (let fx = box.x; fx < box.x + box.width; fx += box.width / 12) {
                    const x = Math.floor(painted.x + fx * painted.width)
                    const y = Math.floor(painted.y + fy * painted.height)
                    if (near(pixelOf(shot, preview, x, y), checkerboardAt(x, y)))
                        hits++
                    count++
                }
            }
            return hits / count
        }

        function test_freshSessionShowsAiAutoThePlaceholderAndNoTolerance() {
            const session = newSession()
            const eraser = makeEraser(session)
            compare(eraser.title, "Background Eraser")
            verify(find("mode_AI-Auto", eraser).isSelected)
            verify(!find("toleranceBlock", eraser).visible)
            verify(find("previewPlaceholder", eraser).visible)
            verify(!find("previewImage", eraser).hasImage)
            // With no image AI-Auto changes only the selection.
            mouseClick(find("mode_Manual", eraser))
            mouseClick(find("mode_AI-Auto", eraser))
            compare(session.eraserMode, "AI-Auto")
            compare(session.currentImage, undefined)
            verify(find("previewPlaceholder", eraser).visible)
            const band = find("previewBand", eraser)
            const shot = grabImage(window)
            sameColor(pixelOf(shot, band, 2, 2), checkerboardAt(2, 2), "grey first cell")
            sameColor(pixelOf(shot, band, 18, 2), checkerboardAt(18, 2), "white second cell")
        }

        function test_modeRowHasEqualButtonsAndOneSelected() {
            const session = newSession()
            const eraser = makeEraser(session)
            const labels = PhotoStudioLists.eraserModes
            const first = find("mode_" + labels[0], eraser)
            for (const label of labels)
                compare(find("mode_" + label, eraser).width, first.width)
            const last = find("mode_" + labels[4], eraser)
            compare(last.mapToItem(eraser, last.width, 0).x, eraser.width - 16)

            mouseClick(find("mode_Repair", eraser))
            compare(session.eraserMode, "Repair")
            const shot = grabImage(eraser)
            const pointOf = label => {
                const button = find("mode_" + label, eraser)
                return button.mapToItem(eraser, button.width / 2, 3)
            }
            const selected = pointOf("Repair")
            sameColor(shot.pixel(selected.x, selected.y), BrandPalette.quivendaBlue, "selected mode")
            const other = pointOf("AI-Auto")
            sameColor(shot.pixel(other.x, other.y), SemanticColors.secondarySystemBackground, "other mode")
        }

        function test_toleranceShowsForAutoColorAndMagicAndKeepsItsValue() {
            const session = newSession()
            const eraser = makeEraser(session)
            const block = find("toleranceBlock", eraser)
            const readout = find("toleranceReadout", eraser)
            const slider = find("toleranceSlider", eraser)
            mouseClick(find("mode_Auto-Color", eraser))
            verify(block.visible)
            compare(readout.text, "35")
            compare(slider.from, 5)
            compare(slider.to, 80)
            wait(50)

            mousePress(slider, slider.width / 2, slider.height / 2)
            mouseMove(slider, slider.width * 0.8 + 0.4, slider.height / 2)
            mouseRelease(slider, slider.width * 0.8 + 0.4, slider.height / 2)
            const dragged = session.eraserTolerance
            compare(dragged, Math.round(dragged), "moves in steps of 1")
            verify(dragged > 35 && dragged <= 80, "tolerance " + dragged)
            compare(readout.text, String(dragged))
            mousePress(slider, slider.width - 1, slider.height / 2)
            mouseRelease(slider, slider.width - 1, slider.height / 2)
            compare(session.eraserTolerance, 80)
            compare(readout.text, "80")

            mouseClick(find("mode_Manual", eraser))
            verify(!block.visible)
            mouseClick(find("mode_Magic", eraser))
            verify(block.visible)
            compare(readout.text, "80")
            session.eraserTolerance = 41.9
            compare(readout.text, "41", "the readout drops the fraction")
        }

        function test_offsetSliderWritesTheSessionButTheTextStays() {
            const session = newSession()
            const eraser = makeEraser(session)
            const slider = find("offsetSlider", eraser)
            verify(slider.width <= 160 && slider.width > 100, "slider width " + slider.width)
            wait(50)
            mousePress(slider, 20, slider.height / 2)
            mouseMove(slider, slider.width * 0.7 + 0.3, slider.height / 2)
            mouseRelease(slider, slider.width * 0.7 + 0.3, slider.height / 2)
            verify(session.eraserOffset > 0 && session.eraserOffset < 100, "offset " + session.eraserOffset)
            compare(find("offsetText", eraser).text, "Cursor Offset: 0px")
        }

        function test_resetAfterACutoutShowsTheHandedInImage() {
            const session = PhotoTestSupport.sessionWithScriptedCutouts([0])
            const eraser = makeEraser(session)
            sameColor(previewCentre(eraser), Qt.rgba(90 / 255, 90 / 255, 90 / 255, 1), "the handed-in photo")
            mouseClick(find("mode_Auto-Color", eraser))
            mouseClick(find("mode_AI-Auto", eraser))
            tryVerify(() => near(previewCentre(eraser), PhotoTestSupport.cutoutColor(0)), 3000, "the cut-out shows")
            session.brushStrokes = [PhotoTestSupport.stroke([Qt.point(1, 1), Qt.point(5, 5)], "red", 2)]
            mouseClick(find("resetButton", eraser))
            sameColor(previewCentre(eraser), Qt.rgba(90 / 255, 90 / 255, 90 / 255, 1), "after Reset")
            compare(session.eraserMode, "AI-Auto")
            compare(session.brushStrokes.length, 0)
        }

        function test_aFailedCutoutChangesNothingShown() {
            const session = PhotoTestSupport.sessionWithScriptedCutouts([-30])
            const eraser = makeEraser(session)
            const before = grabImage(window)
            mouseClick(find("mode_AI-Auto", eraser))
            wait(150)
            compare(session.eraserMode, "AI-Auto")
            verify(before.equals(grabImage(window)), "the screen changed after a failed cut-out")
        }

        function test_twoAiAutoTapsLastToFinishWins() {
            // The first cut-out takes 400 ms, the second 50 ms: the first lands last.
            const session = PhotoTestSupport.sessionWithScriptedCutouts([400, 50])
            const eraser = makeEraser(session)
            mouseClick(find("mode_AI-Auto", eraser))
            mouseClick(find("mode_AI-Auto", eraser))
            tryVerify(() => near(previewCentre(eraser), PhotoTestSupport.cutoutColor(1)), 3000, "the second lands first")
            tryVerify(() => near(previewCentre(eraser), PhotoTestSupport.cutoutColor(0)), 3000, "the first lands last")
            wait(100)
            sameColor(previewCentre(eraser), PhotoTestSupport.cutoutColor(0), "and stays")
        }

        function test_aiAutoOnAPortraitShowsTheCheckerboardThroughTheBackground() {
            const session = PhotoTestSupport.sessionWithPhoto("grace_hopper.jpg")
            verify(session, "the test photo is missing")
            const eraser = makeEraser(session)
            const preview = find("previewBand", eraser)
            const painted = find("previewImage", eraser).paintedRect
            verify(painted.width > 0)
            // The dark backdrop right of the sitter, and the sitter herself.
            const background = Qt.rect(0.82, 0.02, 0.16, 0.36)
            const person = Qt.rect(0.42, 0.2, 0.18, 0.7)
            verify(checkerboardShare(grabImage(window), preview, painted, background) < 0.1, "the photo covers the checkerboard")

            mouseClick(find("mode_AI-Auto", eraser))
            tryVerify(() => checkerboardShare(grabImage(window), preview, painted, background) > 0.8, 15000, "the checkerboard shows through the background")
            const after = grabImage(window)
            verify(checkerboardShare(after, preview, painted, person) < 0.2, "the person stays")
            after.save("eraser-portrait-cutout.png")
        }
    }
}
