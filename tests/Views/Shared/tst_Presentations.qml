import QtQuick
import QtTest
import Quivenda

// The presentation pieces: a sheet closed by a swipe down (and not by a short drag), an
// item-driven cover handing its item to the content, content closing itself, and a cover
// reopened while it slides away making new content.
Item {
    id: window
    width: 390
    height: 844

    property bool showingSheet: false
    property var coverItem: null
    property bool showingFlagCover: false
    property int flagCoversMade: 0

    Sheet {
        id: sheet
        isPresented: window.showingSheet
        onDismissed: window.showingSheet = false
        content: Component {
            Rectangle {
                objectName: "sheetContent"
                color: "white"
                signal dismissRequested()
                MouseArea {
                    objectName: "sheetDone"
                    width: 80; height: 44
                    onClicked: parent.dismissRequested()
                }
            }
        }
    }

    FullScreenCover {
        id: cover
        item: window.coverItem
        onDismissed: window.coverItem = null
        content: Component {
            Rectangle {
                objectName: "coverContent"
                property var presentedItem
                signal dismissRequested()
                Text { objectName: "coverTitle"; text: parent.presentedItem ? parent.presentedItem.title : "" }
            }
        }
    }

    FullScreenCover {
        id: flagCover
        isPresented: window.showingFlagCover
        onDismissed: window.showingFlagCover = false
        content: Component {
            Rectangle {
                objectName: "flagCoverContent"
                signal dismissRequested()
                Component.onCompleted: window.flagCoversMade += 1
            }
        }
    }

    SignalSpy { id: sheetDismissed; target: sheet; signalName: "dismissed" }

    TestCase {
        name: "Presentations"
        when: windowShown

        function init() {
            sheetDismissed.clear()
        }

        function openSheet() {
            window.showingSheet = true
            tryVerify(() => findChild(sheet, "sheetContent"))
            // Let it finish rising before it is dragged.
            wait(400)
            return findChild(sheet, "sheetContent")
        }

        function test_swipeDownClosesTheSheet() {
            const content = openSheet()
            verify(content)
            mouseDrag(content, 200, 300, 0, 400, Qt.LeftButton, Qt.NoModifier, 5)
            compare(sheetDismissed.count, 1)
            verify(!window.showingSheet)
            tryCompare(sheet, "visible", false)
            tryCompare(sheet, "contentItem", null)
        }

        function test_sheetOpenedAgainAfterASwipeRestsAtTheTop() {
            const content = openSheet()
            const restY = content.mapToItem(window, 0, 0).y
            mouseDrag(content, 200, 300, 0, 400, Qt.LeftButton, Qt.NoModifier, 5)
            tryCompare(sheet, "visible", false)
            const reopened = openSheet()
            tryVerify(() => Math.abs(reopened.mapToItem(window, 0, 0).y - restY) < 0.5, 2000,
                      "the sheet must rest where it rested before the swipe")
            window.showingSheet = false
            tryCompare(sheet, "visible", false)
        }

        function test_shortDragLeavesTheSheetOpen() {
            const content = openSheet()
            mouseDrag(content, 200, 300, 0, 60, Qt.LeftButton, Qt.NoModifier, 500)
            wait(400)
            compare(sheetDismissed.count, 0)
            verify(window.showingSheet)
            window.showingSheet = false
            tryCompare(sheet, "visible", false)
        }

        function test_contentClosesTheSheetItself() {
            openSheet()
            mouseClick(findChild(sheet, "sheetDone"))
            compare(sheetDismissed.count, 1)
            verify(!window.showingSheet)
        }

        function test_itemDrivenCoverHandsItsItemOver() {
            verify(!cover.isShown)
            window.coverItem = { title: "Project 7" }
            verify(cover.isShown)
            tryVerify(() => findChild(cover, "coverTitle"))
            compare(findChild(cover, "coverTitle").text, "Project 7")
            cover.contentItem.dismissRequested()
            compare(window.coverItem, null)
            tryCompare(cover, "visible", false)
        }

        function test_flagCoverReopenedWhileSlidingAwayStartsAfresh() {
            window.showingFlagCover = true
            tryVerify(() => findChild(flagCover, "flagCoverContent"))
            const first = flagCover.contentItem
            compare(window.flagCoversMade, 1)
            // Risen, then sent away and called back before it is gone.
            wait(400)
            flagCover.contentItem.dismissRequested()
            verify(!window.showingFlagCover)
            wait(50)
            verify(flagCover.visible)
            window.showingFlagCover = true
            tryCompare(window, "flagCoversMade", 2)
            verify(flagCover.contentItem !== first)
            window.showingFlagCover = false
            tryCompare(flagCover, "visible", false)
        }
    }
}
