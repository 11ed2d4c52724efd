import QtQuick
import QtTest
import Quivenda
import QuivendaTestSupport

// The photo studio screen over its own session, with a stand-in advertising manager that
// counts the calls and holds the interstitial's completion, and a temporary pictures folder.
Item {
    id: window
    width: 390
    height: 844

    QtObject {
        id: ads
        property int interstitialPreloads: 0
        property int rewardedPreloads: 0
        property int interstitialRequests: 0
        property var pendingCompletion: null
        function preloadInterstitial() { interstitialPreloads++ }
        function preloadRewarded() { rewardedPreloads++ }
        function showInterstitialAfterExport(completion) {
            interstitialRequests++
            pendingCompletion = completion
        }
        function reset() {
            interstitialPreloads = 0
            rewardedPreloads = 0
            interstitialRequests = 0
            pendingCompletion = null
        }
    }

    Component {
        id: editorComponent
        PhotoEditorView {
            anchors.fill: parent
            adManager: ads
        }
    }

    Component {
        id: spyComponent
        SignalSpy { }
    }

    TestCase {
        id: testCase
        name: "PhotoEditorView"
        when: windowShown

        function find(name, from) {
            const item = findChild(from, name)
            verify(item, "no item named " + name)
            return item
        }

        function makeEditor() {
            ads.reset()
            const editor = createTemporaryObject(editorComponent, window)
            verify(editor)
            waitForRendering(editor)
            return editor
        }

        function dismissSpy(editor) {
            return createTemporaryObject(spyComponent, testCase, { target: editor, signalName: "dismissRequested" })
        }

        // The strip scrolls: bring the tool into view, then tap it.
        function tapTool(editor, title) {
            const strip = find("toolStrip", editor)
            const button = find("tool_" + title, editor)
            strip.contentX = Math.max(0, Math.min(button.x - 10, strip.contentWidth - strip.width))
            wait(50)
            mouseClick(button)
        }

        function alertButton(alert, text) {
            return find("alertButton_" + text, alert.popup.contentItem)
        }

        function sameColor(actual, expected, message) {
            // Colour texts become colours (lighter by a factor of 1 changes nothing).
            expected = Qt.lighter(expected, 1)
            const near = (a, b) => Math.abs(a - b) < 0.02
            verify(near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b)
                   && near(actual.a, expected.a), message + ": " + actual + " is not " + expected)
        }

        function test_opensOnToolsWithoutPanelOverThePictureAndPreloadsBothAds() {
            const editor = makeEditor()
            compare(editor.viewModel.activeTool, "Tools")
            verify(find("tool_Tools", editor).isSelected)
            verify(!find("tool_Effects", editor).isSelected)
            verify(!find("brushPanel", editor).visible)
            compare(editor.viewModel.brushStrokes.length, 0)
            compare(editor.viewModel.currentImage, undefined)
            compare(ads.interstitialPreloads, 1)
            compare(ads.rewardedPreloads, 1)

            const canvas = find("photoCanvas", editor)
            const picture = find("canvasPicture", editor)
            const shot = grabImage(canvas)
            sameColor(shot.pixel(4, 4), "#0F172A", "canvas colour")
            verify(picture.width > 0 && picture.x >= 16 && picture.y >= 16)
            verify(picture.x + picture.width <= canvas.width - 16 + 0.01)
            verify(picture.y + picture.height <= canvas.height - 16 + 0.01)
            compare(picture.width / picture.height, 1200 / 1500)
            verify(!Qt.colorEqual(shot.pixel(canvas.width / 2, canvas.height / 2), "#0F172A"), "the picture is drawn")

            // Every showing starts a new session and preloads again.
            editor.viewModel.activeTool = "Heal"
            editor.destroy()
            wait(0)
            const again = makeEditor()
            compare(again.viewModel.activeTool, "Tools")
            compare(ads.interstitialPreloads, 1)
            compare(ads.rewardedPreloads, 1)
        }

        function test_brushButtonAndBrushesToolFlipTheSamePanel() {
            const editor = makeEditor()
            const panel = find("brushPanel", editor)
            const symbol = find("brushSymbol", editor)
            sameColor(symbol.color, SemanticColors.primary, "brush symbol before")
            mouseClick(find("brushButton", editor))
            verify(editor.viewModel.isBrushStudioActive)
            verify(panel.visible)
            compare(find("brushSizeSlider", editor).value, 12)
            sameColor(find("brushColorPicker", editor).color, BrandPalette.quivendaBlue, "picker colour")
            sameColor(symbol.color, BrandPalette.quivendaBlue, "brush symbol while open")

            tapTool(editor, "Brushes")
            verify(!editor.viewModel.isBrushStudioActive)
            verify(!panel.visible)
            compare(editor.viewModel.activeTool, "Brushes")
            verify(find("tool_Brushes", editor).isSelected)
            tapTool(editor, "Brushes")
            verify(panel.visible, "tapping Brushes again opens the panel again")
        }

        function test_brushPanelWritesSizeAndColourOnly() {
            const editor = makeEditor()
            mouseClick(find("brushButton", editor))
            const slider = find("brushSizeSlider", editor)
            wait(50)
            mousePress(slider, slider.width * 0.3, slider.height / 2)
            mouseMove(slider, slider.width * 0.6 + 0.37, slider.height / 2)
            mouseRelease(slider, slider.width * 0.6 + 0.37, slider.height / 2)
            const size = editor.viewModel.currentBrushSize
            verify(size > 12 && size < 40, "size " + size)
            verify(size !== Math.round(size), "the slider is continuous, got " + size)
            compare(slider.from, 2)
            compare(slider.to, 40)

            const picker = find("brushColorPicker", editor)
            mouseClick(picker)
            verify(picker.dialog.visible)
            verify(picker.dialog.options & 1, "opacity can be chosen") // ColorDialog.ShowAlphaChannel
            picker.dialog.selectedColor = Qt.rgba(1, 0.5, 0, 0.4)
            picker.dialog.accept()
            sameColor(editor.viewModel.currentBrushColor, Qt.rgba(1, 0.5, 0, 0.4), "chosen colour")
            compare(editor.viewModel.brushStrokes.length, 0)
        }

        function test_cutoutOpensTheEraserOnTheSameSession() {
            const editor = makeEditor()
            tapTool(editor, "Cutout")
            compare(editor.viewModel.activeTool, "Cutout")
            verify(editor.showingEraserSheet)
            const sheet = find("eraserSheet", editor)
            tryVerify(() => sheet.contentItem !== null)
            verify(sheet.contentItem.viewModel === editor.viewModel)
            wait(350)
            mouseClick(find("eraserDone", sheet))
            verify(!editor.showingEraserSheet)
            compare(editor.viewModel.activeTool, "Cutout")
        }

        function test_otherToolsOnlySelect_data() {
            return [
                { tag: "Effects", tool: "Effects" },
                { tag: "Adjust", tool: "Adjust" },
                { tag: "Heal, at the end of the strip", tool: "Heal" },
            ]
        }

        function test_otherToolsOnlySelect(data) {
            const editor = makeEditor()
            tapTool(editor, data.tool)
            compare(editor.viewModel.activeTool, data.tool)
            verify(find("tool_" + data.tool, editor).isSelected)
            verify(!find("tool_Tools", editor).isSelected)
            verify(!editor.viewModel.isBrushStudioActive)
            verify(!editor.showingEraserSheet)
            verify(!editor.showingSaveAlert)
        }

        function test_compareChangesNothing() {
            const editor = makeEditor()
            const before = grabImage(editor)
            mouseClick(find("compareButton", editor))
            wait(50)
            verify(before.equals(grabImage(editor)), "the screen changed after Compare")
            compare(editor.viewModel.activeTool, "Tools")
            verify(!editor.viewModel.isBrushStudioActive)
            verify(!editor.showingEraserSheet)
            verify(!editor.showingSaveAlert)
        }

        function test_strokesAreDrawnOverThePicture() {
            const editor = makeEditor()
            const canvas = find("photoCanvas", editor)
            const bare = grabImage(canvas)
            editor.viewModel.brushStrokes = [PhotoTestSupport.stroke([Qt.point(20, 20)], "red", 12)]
            waitForRendering(canvas)
            verify(bare.equals(grabImage(canvas)), "a one-point stroke drew something")

            editor.viewModel.brushStrokes = [PhotoTestSupport.stroke([Qt.point(10, 10), Qt.point(50, 10), Qt.point(50, 50)], "#FF0000", 8)]
            waitForRendering(canvas)
            const shot = grabImage(canvas)
            sameColor(shot.pixel(30, 10), "#FF0000", "first segment")
            sameColor(shot.pixel(50, 30), "#FF0000", "second segment")
            sameColor(shot.pixel(53, 6), "#FF0000", "mitred corner")
            sameColor(shot.pixel(8, 10), "#0F172A", "butt end")
            sameColor(shot.pixel(40, 20), "#0F172A", "inside the corner")
        }

        function test_saveWritesThePhotoBeforeConfirmingAndOkClosesAfterTheInterstitial() {
            const folder = PhotoTestSupport.temporaryFolder() + "/Pictures"
            PhotoTestSupport.setPicturesFolder(folder)
            const editor = makeEditor()
            const dismissed = dismissSpy(editor)
            const canvas = find("photoCanvas", editor)
            const rect = canvas.pictureRect
            // Across the middle of the picture, 10 points wide.
            const y = rect.y + rect.height / 2
            editor.viewModel.brushStrokes = [PhotoTestSupport.stroke([Qt.point(0, y), Qt.point(canvas.width, y)], "#00FF00", 10)]

            let fileAtConfirmation = null
            const watcher = editor.showingSaveAlertChanged.connect(() => {
                if (editor.showingSaveAlert)
                    fileAtConfirmation = PhotoTestSupport.filesIn(folder)
            })
            mouseClick(find("saveButton", editor))
            verify(!editor.showingSaveAlert, "confirmed before the file was written")
            tryCompare(editor, "showingSaveAlert", true, 10000)
            compare(fileAtConfirmation, ["Quivenda Photo.png"])
            const path = folder + "/Quivenda Photo.png"
            compare(PhotoTestSupport.imageSize(path), Qt.size(1200, 1500))
            sameColor(PhotoTestSupport.pixel(path, 600, 750), "#00FF00", "the stroke in the file")
            verify(!Qt.colorEqual(PhotoTestSupport.pixel(path, 600, 700), "#00FF00"), "the stroke is 10 points wide")

            const alert = find("saveAlert", editor)
            verify(alert.popup.visible)
            compare(alert.title, "Photo Saved")
            compare(alert.message, "High-resolution watermark-free photo saved to your Camera Roll.")
            mouseClick(alertButton(alert, "OK"))
            verify(!editor.showingSaveAlert)
            compare(ads.interstitialRequests, 1)
            compare(dismissed.count, 0, "closed before the interstitial was done")
            ads.pendingCompletion()
            compare(dismissed.count, 1)

            wait(250) // the alert fades out before the screen takes taps again
            mouseClick(find("saveButton", editor))
            tryCompare(editor, "showingSaveAlert", true, 10000)
            compare(PhotoTestSupport.filesIn(folder), ["Quivenda Photo 2.png", "Quivenda Photo.png"])
            mouseClick(alertButton(alert, "OK"))
        }

        function test_aFailedSaveSaysSoAndKeepsTheStudioOpen() {
            const folder = PhotoTestSupport.readOnlyFolder()
            PhotoTestSupport.setPicturesFolder(folder)
            const editor = makeEditor()
            const dismissed = dismissSpy(editor)
            mouseClick(find("saveButton", editor))
            tryCompare(editor, "showingSaveFailedAlert", true, 10000)
            verify(!editor.showingSaveAlert)
            const alert = find("saveFailedAlert", editor)
            verify(alert.popup.visible)
            compare(alert.title, "Photo Not Saved")
            verify(alert.message.indexOf(folder) >= 0, alert.message)
            mouseClick(alertButton(alert, "OK"))
            verify(!editor.showingSaveFailedAlert)
            compare(ads.interstitialRequests, 0)
            compare(dismissed.count, 0)
            verify(find("saveButton", editor).enabled)
        }
    }
}
