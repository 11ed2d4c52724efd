import QtQuick
import QtTest
import Quivenda
import QuivendaTestSupport

// The export sheet as the editor presents it: in a Sheet over an engine that outlives it,
// against the shared ad stack (forced network, house-ad fill) and real exports of small
// clips into a temporary photo library.
Item {
    id: window
    width: 390
    height: 844

    property bool showingExport: false
    property var exportProject
    property int dismissals: 0

    Rectangle {
        anchors.fill: parent
        color: SemanticColors.systemBackground
    }
    VideoExportEngine { id: engine }
    ViewController { id: editorController; title: "editor" }
    PresentationWindow {
        rootViewController: editorController
        isKeyWindow: true
    }
    Sheet {
        id: host
        isPresented: window.showingExport
        onDismissed: {
            window.dismissals += 1
            window.showingExport = false
        }
        content: Component {
            CustomExportSheet {
                exportEngine: engine
                project: window.exportProject
            }
        }
    }
    PlatformOverlays {
        id: overlays
        anchors.fill: parent
        z: 10000
    }

    TestCase {
        id: test
        name: "CustomExportSheet"
        when: windowShown

        function setOnline(online) {
            AdTestControls.setOnline(online)
            tryCompare(AdMobManager, "isOnline", online, 5000)
        }

        function project(seconds, storedResolution) {
            const clip = ExportTestFixtures.clip(seconds)
            verify(clip !== "", "ffmpeg made no clip")
            return ExportTestFixtures.project([clip], seconds, storedResolution || "720p HD")
        }

        function openSheet(item) {
            window.exportProject = item
            window.showingExport = true
            tryVerify(() => host.contentItem !== null)
            wait(350) // the slide
            return host.contentItem
        }

        function part(sheet, name) {
            const found = findChild(sheet, name)
            verify(found, "no " + name)
            return found
        }

        function chooseResolution(sheet, label) {
            mouseClick(part(sheet, "segment_" + label))
            compare(sheet.viewModel.selectedResolution, label)
        }

        function segmentText(sheet, label) {
            return part(sheet, "segment_" + label).modelData.label
        }

        function tapExport(sheet) {
            mouseClick(part(sheet, "exportButton"))
        }

        function closeAdIfShown() {
            if (HouseAdNetwork.presentation)
                mouseClick(findChild(overlays, "closeAdButton"))
        }

        function waitForExportEnd() {
            tryCompare(engine, "isExporting", false, 60000)
        }

        // No ad fills unless a test asks: the one interstitial a run may show within its
        // two minutes is kept for the test that waits for it.
        function init() {
            setOnline(true)
            AdTestControls.setFill(0, 10)
            window.dismissals = 0
        }

        function cleanup() {
            waitForExportEnd()
            wait(50)
            closeAdIfShown()
            window.showingExport = false
            tryVerify(() => host.contentItem === null, 2000)
        }

        function test_opensAt1080pWhateverTheProjectStores() {
            const sheet = openSheet(project(0.2, "4K Ultra HD"))
            compare(part(sheet, "resolutionPicker").currentValue, "1080p Full HD")
            compare(part(sheet, "fpsPicker").currentValue, 60)
            compare(segmentText(sheet, "720p HD"), "720p HD")
            compare(segmentText(sheet, "1080p Full HD"), "1080p Full HD")
            verify(!part(sheet, "progressCard").visible)
            verify(!part(sheet, "adStatusNote").visible)
            compare(part(sheet, "exportButtonText").text, "Export Video to Photos")
            verify(part(sheet, "exportButton").enabled)
            mouseClick(part(sheet, "segment_30"))
            compare(sheet.viewModel.selectedFps, 30)
        }

        // The frame-rate choice is kept and reaches nothing: 30 FPS writes the same movie as 60.
        function test_30FpsExportsTheSameMovieAs60() {
            setOnline(false)
            const item = project(0.5)
            const movies = []
            for (const fps of [60, 30]) {
                const sheet = openSheet(item)
                if (fps === 30)
                    mouseClick(part(sheet, "segment_30"))
                compare(sheet.viewModel.selectedFps, fps)
                tapExport(sheet)
                waitForExportEnd()
                tryCompare(window, "showingExport", false)
                tryVerify(() => host.contentItem === null, 2000)
                movies.push(ExportTestFixtures.movieInfo(engine.exportedUrl))
            }
            compare(movies[0].frameRate, 60)
            compare(movies[0].frames, 30)
            compare(movies[1], movies[0])
        }

        // The engine's text of a failed export stays, in every sheet over that engine, until
        // its next export starts.
        function test_theEnginesLastErrorShowsUntilItsNextExport() {
            const failing = openSheet(ExportTestFixtures.project(["/nonexistent/clip.mp4"], 1))
            verify(!part(failing, "errorText").visible)
            tapExport(failing)
            waitForExportEnd()
            const expected = "There is no video to export: /nonexistent/clip.mp4 could not be read (no such file or directory)."
            compare(part(failing, "errorText").text, expected)
            mouseClick(part(failing, "cancelButton"))
            tryVerify(() => host.contentItem === null, 2000)

            const next = openSheet(project(0.2))
            verify(part(next, "errorText").visible)
            compare(part(next, "errorText").text, expected)
            tapExport(next)
            verify(engine.isExporting)
            verify(!part(next, "errorText").visible)
            waitForExportEnd()
            compare(engine.errorMessage, "")
        }

        // A tap that fails before the engine starts (no clips) once showed nothing at all.
        function test_aTapThatFailsAtOnceIsAnswered() {
            // An older failure's text on the engine must not stand in for this tap's answer.
            const failing = openSheet(ExportTestFixtures.project(["/nonexistent/clip.mp4"], 1))
            tapExport(failing)
            waitForExportEnd()
            const older = engine.errorMessage
            verify(older !== "")
            mouseClick(part(failing, "cancelButton"))
            tryVerify(() => host.contentItem === null, 2000)

            const sheet = openSheet(ExportTestFixtures.project([], 1)) // "My First Reel" has no clips
            compare(part(sheet, "errorText").text, older)
            tapExport(sheet)
            const error = part(sheet, "errorText")
            tryCompare(error, "text", "No video clips to export.")
            verify(error.visible)
            verify(!engine.isExporting)
            compare(engine.errorMessage, older) // the engine's own state is untouched
            wait(100)
            verify(window.showingExport)
            verify(part(sheet, "exportButton").enabled)

            // Until the next export starts.
            sheet.viewModel.project = project(0.2)
            tapExport(sheet)
            verify(engine.isExporting)
            verify(!error.visible)
            waitForExportEnd()
            tryCompare(window, "showingExport", false)
        }

        function test_4KOfflineIsNotLockedAndExportsAtOnce() {
            setOnline(false)
            const sheet = openSheet(project(0.2))
            compare(segmentText(sheet, "4K Ultra HD"), "4K Ultra HD")
            chooseResolution(sheet, "4K Ultra HD")
            verify(!part(sheet, "offerCard").visible)
            verify(!part(sheet, "unlockedMark").visible)
            tapExport(sheet)
            compare(part(sheet, "unlockAlert").popup.visible, false)
            verify(engine.isExporting)
            compare(part(sheet, "exportButtonText").text, "Exporting...")
            verify(!part(sheet, "exportButton").enabled)
            waitForExportEnd()
            // Offline no interstitial is shown: the sheet closes as the export ends.
            tryCompare(window, "showingExport", false)
            compare(ExportTestFixtures.videoSize(engine.exportedUrl), Qt.size(2160, 3840))
        }

        function test_4KOnlineIsLockedBehindTheOffer() {
            AdTestControls.setFill(0, 10) // no rewarded ad will be ready
            const sheet = openSheet(project(0.2))
            compare(segmentText(sheet, "4K Ultra HD"), "4K 💎")
            verify(!part(sheet, "offerCard").visible)
            chooseResolution(sheet, "4K Ultra HD")
            verify(part(sheet, "offerCard").visible)
            verify(!part(sheet, "unlockedMark").visible)

            // The offer with nothing loaded asks for a load and says so.
            mouseClick(part(sheet, "offerCard"))
            compare(part(sheet, "adStatusNote").text, "Loading rewarded ad, please try again in a moment...")
            verify(part(sheet, "adStatusNote").visible)

            // Going offline unlocks 4K for as long as it lasts.
            setOnline(false)
            compare(segmentText(sheet, "4K Ultra HD"), "4K Ultra HD")
            verify(!part(sheet, "offerCard").visible)
            setOnline(true)
            compare(segmentText(sheet, "4K Ultra HD"), "4K 💎")
            verify(part(sheet, "offerCard").visible)

            tapExport(sheet)
            const alert = part(sheet, "unlockAlert")
            tryCompare(alert.popup, "opened", true)
            verify(!engine.isExporting)
            verify(findChild(alert.popup.contentItem, "alertButton_Watch Ad to Unlock 4K"))
            mouseClick(findChild(alert.popup.contentItem, "alertButton_Export 1080p Free Instead"))
            // The tap starts it: a clip this short can be done before the alert has faded.
            verify(engine.isExporting)
            tryCompare(alert.popup, "visible", false)
            compare(part(sheet, "resolutionPicker").currentValue, "1080p Full HD")
            verify(!part(sheet, "offerCard").visible)
            waitForExportEnd()
            compare(ExportTestFixtures.videoSize(engine.exportedUrl), Qt.size(1080, 1920))
        }

        function test_aFailedExportKeepsTheSheetOpen() {
            const sheet = openSheet(ExportTestFixtures.project(["/nonexistent/clip.mp4"], 1))
            tapExport(sheet)
            waitForExportEnd()
            const error = part(sheet, "errorText")
            compare(error.text, "There is no video to export: /nonexistent/clip.mp4 could not be read (no such file or directory).")
            compare(engine.errorMessage, error.text)
            verify(error.visible)
            wait(100)
            verify(window.showingExport)
            compare(host.contentItem, sheet)
            verify(!part(sheet, "progressCard").visible)
            verify(part(sheet, "exportButton").enabled)
            compare(part(sheet, "exportButtonText").text, "Export Video to Photos")
            compare(HouseAdNetwork.presentation, null)

            // Cancel closes it.
            mouseClick(part(sheet, "cancelButton"))
            compare(window.showingExport, false)
        }

        function test_progressShowsTruncatedPerCent() {
            const sheet = openSheet(project(4))
            // The text's own rounding: 0.999 is not yet 100.
            compare(sheet.viewModel.progressPercent(0.999), 99)
            tapExport(sheet)
            const text = part(sheet, "progressText")
            verify(part(sheet, "progressCard").visible)
            tryVerify(() => engine.progress > 0, 30000)
            compare(text.text, "Rendering Video: " + Math.trunc(engine.progress * 100) + "%")
            compare(part(sheet, "progressBar").value, engine.progress)
            waitForExportEnd()
        }

        function test_successClosesAfterTheInterstitial() {
            AdTestControls.setFill(1, 10)
            const sheet = openSheet(project(0.2)) // its preload fetches the interstitial
            tapExport(sheet)
            waitForExportEnd()
            verify(sheet.viewModel.exportCompleted)
            tryVerify(() => HouseAdNetwork.presentation !== null, 2000)
            // The close waits for the interstitial to go.
            wait(100)
            verify(window.showingExport)
            mouseClick(findChild(overlays, "closeAdButton"))
            tryCompare(window, "showingExport", false)
            compare(window.dismissals, 1)
        }

        function test_reopenedSheetFollowsTheRunningExportAndIgnoresTheOldClose() {
            const first = openSheet(project(4))
            chooseResolution(first, "720p HD")
            tapExport(first)
            verify(engine.isExporting)
            mouseClick(part(first, "cancelButton"))
            compare(window.showingExport, false)
            verify(engine.isExporting) // closing does not stop it

            // Reopened while the first is still sliding out: a new sheet from its initial values.
            window.showingExport = true
            tryVerify(() => host.contentItem !== null && host.contentItem !== first)
            const second = host.contentItem
            wait(350)
            compare(second.viewModel.selectedResolution, "1080p Full HD")
            verify(part(second, "progressCard").visible)
            compare(part(second, "exportButtonText").text, "Exporting...")
            verify(!part(second, "exportButton").enabled)
            mouseClick(part(second, "exportButton"))
            verify(!part(second, "unlockAlert").popup.visible)

            // The first sheet's export ends: its interstitial comes, its close reaches nothing.
            waitForExportEnd()
            compare(ExportTestFixtures.videoSize(engine.exportedUrl), Qt.size(720, 1280))
            closeAdIfShown()
            wait(200)
            verify(window.showingExport)
            compare(host.contentItem, second)
            compare(window.dismissals, 1)
            verify(part(second, "exportButton").enabled)
            verify(!second.viewModel.exportCompleted)
        }
    }
}
