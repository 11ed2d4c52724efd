import QtQuick
import QtTest
import Quivenda

// The stickers studio over a session on the sample project: the search field submits on
// Return to the shared GIF service, the type picker leaves the grid alone, an emoji adds
// its sticker and closes, "Close" changes nothing.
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
        StickersGifsStudioView { anchors.fill: parent }
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }
    // One spy for the whole run: the service outlives every test, and a spy made per test
    // would stay connected to it after the test.
    SignalSpy {
        id: listUpdates
        target: TenorGifService
        signalName: "trendingGifsChanged"
    }

    readonly property var expectedEmoji: [
        "\u{1F525}", "\u2764\uFE0F", "\u{1F602}", "\u2728", "\u{1F3AC}", "\u26A1", "\u{1F680}", "\u{1F389}",
        "\u{1F4AF}", "\u{1F44F}", "\u{1F60D}", "\u{1F64C}", "\u{1F480}", "\u2B50", "\u{1F4A5}", "\u{1F440}"
    ]

    TestCase {
        name: "StickersGifsStudioView"
        when: windowShown

        property VideoEditorViewModel session
        property StickersGifsStudioView studio
        property SignalSpy dismissals
        property SignalSpy changes

        function init() {
            session = createTemporaryObject(sessionComponent, window)
            studio = createTemporaryObject(studioComponent, window, { viewModel: session })
            dismissals = createTemporaryObject(spyComponent, window, { target: studio, signalName: "dismissRequested" })
            changes = createTemporaryObject(spyComponent, window, { target: session, signalName: "projectChanged" })
            listUpdates.clear()
            waitForRendering(studio)
        }

        function shownEmoji() {
            const grid = findChild(studio, "emojiGrid")
            const shown = []
            for (let i = 0; i < grid.count; ++i)
                shown.push(findChild(grid.itemAt(i), "emojiText").text)
            return shown
        }

        function type(text) {
            const field = findChild(studio, "searchField")
            mouseClick(field)
            verify(field.activeFocus)
            for (const c of text)
                keyClick(c)
        }

        function test_startsFreshWithTheSharedService() {
            compare(studio.searchText, "")
            compare(studio.selectedTab, 0)
            compare(studio.tenorService, TenorGifService)
            compare(findChild(studio, "searchField").placeholderText, "Search animated GIFs & stickers...")
            compare(studio.title, "Stickers & GIFs")
        }

        function test_gridHoldsTheSixteenEmojiInColourEmojiFont() {
            compare(shownEmoji(), window.expectedEmoji)
            const grid = findChild(studio, "emojiGrid")
            compare(findChild(grid.itemAt(1), "emojiText").font.family, "Noto Color Emoji")
            // Four columns, 70 tall, 12 between rows.
            const first = grid.itemAt(0), fifth = grid.itemAt(4), second = grid.itemAt(1)
            compare(first.height, 70)
            compare(second.mapToItem(grid, 0, 0).y, 0)
            compare(fifth.mapToItem(grid, 0, 0).y, 82)
            compare(second.mapToItem(grid, 0, 0).x, first.width + 10)
        }

        function test_typingAloneDoesNotSearch() {
            type("cats")
            compare(studio.searchText, "cats")
            wait(100)
            compare(listUpdates.count, 0)
        }

        function test_returnSubmitsTheSearch_data() {
            return [{ tag: "with text", text: "party" }, { tag: "empty field", text: "" }]
        }

        function test_returnSubmitsTheSearch(data) {
            type(data.text)
            keyClick(Qt.Key_Return)
            tryCompare(listUpdates, "count", 1)
            tryCompare(TenorGifService, "isSearching", false)
            compare(TenorGifService.trendingGifs.map(gif => gif.id), ["gif_1", "gif_2", "gif_3"])
            // The screen shows nothing of it: the field keeps its text, the grid its emoji.
            compare(studio.searchText, data.text)
            compare(shownEmoji(), window.expectedEmoji)
            compare(changes.count, 0)
            compare(dismissals.count, 0)
        }

        function test_searchGoesOnAfterTheSheetCloses() {
            type("late")
            keyClick(Qt.Key_Return)
            studio.destroy()
            tryCompare(listUpdates, "count", 1)
            tryCompare(TenorGifService, "isSearching", false)
        }

        function test_typePickerLeavesTheGridAlone() {
            for (const value of [1, 2]) {
                mouseClick(findChild(findChild(studio, "typePicker"), "segment_" + value))
                compare(studio.selectedTab, value)
                compare(shownEmoji(), window.expectedEmoji)
            }
            compare(changes.count, 0)
        }

        function test_emojiTapAddsOneStickerAndCloses() {
            session.currentTime = 0
            mouseClick(findChild(studio, "emojiTile_\u{1F525}"))
            compare(changes.count, 1)
            compare(dismissals.count, 1)
            // Not an undo step: with no history, undo leaves it.
            verify(!session.canUndo)
        }

        function test_closeChangesNothing() {
            mouseClick(findChild(studio, "closeButton"))
            compare(dismissals.count, 1)
            compare(changes.count, 0)
        }
    }
}
