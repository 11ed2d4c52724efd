import QtQuick
import QtTest
import Quivenda

// The preview canvas on a real session, 390 x 300: the fitted box, what shows at which time,
// where it shows and how it looks.
Item {
    id: window
    width: 390
    height: 300

    ProjectsViewModel { id: projects }

    VideoEditorViewModel {
        id: session
        project: projects.createNewProject(projects.portrait9x16Label)
    }

    VideoPlayerCanvasView {
        id: canvas
        anchors.fill: parent
        viewModel: session
    }

    TestCase {
        name: "VideoPlayerCanvasView"
        when: windowShown

        // The test's project, as created: the list hands out a copy each time.
        function init() {
            session.project = projects.projectAt(0)
            session.currentTime = 0
            window.width = 390
            window.height = 300
        }

        function dress(overlays, captions) {
            session.project = ScreenFixtures.withOverlaysAndCaptions(session.project, overlays, captions || [])
        }

        function shownOverlays() {
            const repeater = findChild(canvas, "overlayRepeater")
            const shown = []
            for (let i = 0; i < repeater.count; ++i)
                shown.push(repeater.itemAt(i))
            return shown
        }

        function shownCaptions() {
            const repeater = findChild(canvas, "captionRepeater")
            const shown = []
            for (let i = 0; i < repeater.count; ++i)
                shown.push(repeater.itemAt(i))
            return shown
        }

        function centreOf(item) {
            return item.mapToItem(canvas, item.width / 2, item.height / 2)
        }

        function test_theBoxFitsTheRatio_data() {
            return [
                { tag: "9:16 touches top and bottom", label: "9:16 (Reels/TikTok)", w: 390, h: 300,
                  box: Qt.rect(110.625, 0, 168.75, 300) },
                { tag: "16:9 touches the sides", label: "16:9 (YouTube)", w: 390, h: 300,
                  box: Qt.rect(0, 40.3125, 390, 219.375) },
                { tag: "Original is 16:9", label: "Original", w: 390, h: 300,
                  box: Qt.rect(0, 40.3125, 390, 219.375) },
                { tag: "1:1 on a square canvas fills it", label: "1:1 (Square)", w: 300, h: 300,
                  box: Qt.rect(0, 0, 300, 300) },
                { tag: "an empty canvas takes the full-width branch", label: "9:16 (Reels/TikTok)", w: 0, h: 0,
                  box: Qt.rect(0, 0, 0, 0) },
            ]
        }

        function test_theBoxFitsTheRatio(data) {
            session.setAspectRatio(data.label)
            window.width = data.w
            window.height = data.h
            const box = findChild(canvas, "canvasBox")
            fuzzyCompare(box.x, data.box.x, 1e-9)
            fuzzyCompare(box.y, data.box.y, 1e-9)
            fuzzyCompare(box.width, data.box.width, 1e-9)
            fuzzyCompare(box.height, data.box.height, 1e-9)
            verify(canvas.clip)
        }

        function test_theLabelNamesTheRatio_data() {
            return [
                { tag: "Original", label: "Original", text: "Canvas (Original)" },
                { tag: "4:5", label: "4:5 (Post)", text: "Canvas (4:5 (Post))" },
                { tag: "9:16", label: "9:16 (Reels/TikTok)", text: "Canvas (9:16 (Reels/TikTok))" },
            ]
        }

        function test_theLabelNamesTheRatio(data) {
            session.setAspectRatio(data.label)
            compare(findChild(canvas, "canvasLabel").text, data.text)
        }

        function test_overlaysShowInsideTheirWindowBothEndsIncluded_data() {
            return [
                { tag: "at the start", time: 0, shown: ["A"] },
                { tag: "at the end", time: 3, shown: ["A"] },
                { tag: "just after the end", time: 3.0001, shown: [] },
                { tag: "inverted window never", time: 1.5, shown: ["A"] },
            ]
        }

        function test_overlaysShowInsideTheirWindowBothEndsIncluded(data) {
            dress([{ content: "A", startTime: 0, endTime: 3, posX: 0.5, posY: 0.5 },
                   { content: "never", startTime: 2, endTime: 1, posX: 0.5, posY: 0.5 }])
            session.currentTime = data.time
            compare(shownOverlays().map(item => item.text), data.shown)
        }

        function test_captionsShowByTruncatedMilliseconds_data() {
            return [
                { tag: "999 ms before", time: 0.9999, shown: false },
                { tag: "1000 ms", time: 1.0, shown: true },
                { tag: "2000.9 ms is 2000", time: 2.0009, shown: true },
                { tag: "2001 ms after", time: 2.001, shown: false },
            ]
        }

        function test_captionsShowByTruncatedMilliseconds(data) {
            dress([], [{ fullText: "Hello there", startMs: 1000, endMs: 2000, posY: 0.8 }])
            session.currentTime = data.time
            compare(shownCaptions().length, data.shown ? 1 : 0)
        }

        function test_overlaysSitAtTheirFractionsOfTheBox() {
            // 9:16 box: 168.75 x 300 from x 110.625.
            dress([{ content: "left", startTime: 0, endTime: 1, posX: 0, posY: 0.5 },
                   { content: "margin", startTime: 0, endTime: 1, posX: 1.2, posY: 0.25 }])
            const [left, margin] = shownOverlays()
            fuzzyCompare(centreOf(left).x, 110.625, 0.5)
            fuzzyCompare(centreOf(left).y, 150, 0.5)
            // Over the black margin, still inside the canvas, so still drawn.
            fuzzyCompare(centreOf(margin).x, 110.625 + 168.75 * 1.2, 0.5)
            fuzzyCompare(centreOf(margin).y, 75, 0.5)
            verify(margin.visible)
        }

        function test_overlaysLookAsStored() {
            dress([{ type: "sticker", content: "🔥", startTime: 0, endTime: 5, posX: 0.5, posY: 0.5, fontSize: 48,
                     textColorHex: "#FFFFFF" },
                   { content: "plain", startTime: 0, endTime: 5, posX: 0.5, posY: 0.3 },
                   { content: "red", startTime: 0, endTime: 5, posX: 0.5, posY: 0.7, textColorHex: "#FF453A" }])
            const [sticker, plain, red] = shownOverlays()
            compare(sticker.font.pixelSize, 48)
            compare(sticker.font.family, Fonts.emoji)
            compare(sticker.font.weight, Font.Bold)
            fuzzyCompare(centreOf(sticker).x, 195, 0.5)
            fuzzyCompare(centreOf(sticker).y, 150, 0.5)
            compare(plain.font.pixelSize, 28)
            compare(plain.font.family, Fonts.system)
            compare(plain.color, Qt.color("#FFFFFF"))
            compare(red.color, Qt.color("#FF453A"))
        }

        function test_captionsAreYellowBubblesCentredAcrossTheBox() {
            session.setAspectRatio("16:9 (YouTube)")
            dress([], [{ fullText: "Hi", startMs: 0, endMs: 500, posY: 0.75 },
                       { fullText: "A much longer caption line", startMs: 0, endMs: 500, posY: 0.25 }])
            const [brief, lengthy] = shownCaptions()
            // 16:9 box: 390 x 219.375 from y 40.3125.
            fuzzyCompare(centreOf(brief).x, 195, 0.5)
            fuzzyCompare(centreOf(brief).y, 40.3125 + 219.375 * 0.75, 0.5)
            fuzzyCompare(centreOf(lengthy).x, 195, 0.5)
            verify(lengthy.width > brief.width, "the bubble follows its text")
            const text = findChild(brief, "captionText")
            compare(text.text, "Hi")
            compare(text.color, SemanticColors.yellow)
            compare(text.font.pixelSize, 24)
            compare(text.font.weight, Font.Black)
            compare(brief.width, text.width + 32)
            compare(brief.height, text.height + 16)
        }
    }
}
