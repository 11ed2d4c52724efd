import QtQuick
import QtTest
import Quivenda
import QuivendaTestSupport

// One user's road through the root view, with real files: a new project, a clip from the
// timeline, an export at 720p from the sheet into the photo library, the editor closed, the
// row updated, and the project opened again with its clip. Offline, so no ad stands between
// the export and the sheet's closing.
Item {
    id: window
    width: 390
    height: 844

    ContentView {
        id: root
        anchors.fill: parent
    }

    TestCase {
        name: "EditorExportRoundTrip"
        when: windowShown

        function find(name, from) {
            const item = findChild(from || root, name)
            verify(item, "no item named " + name)
            return item
        }

        function settle() { wait(450) }

        function editor() {
            const cover = find("editorCover")
            tryVerify(() => cover.contentItem && cover.contentItem.objectName === "videoEditor")
            return cover.contentItem
        }

        function test_createEditExportCloseAndReopen() {
            AdTestControls.setOnline(false)
            tryCompare(AdMobManager, "isOnline", false, 5000)
            PhotoLibraryProbe.useTemporaryLibrary()
            compare(PhotoLibraryProbe.movies().length, 0)

            mouseClick(find("tile_New Video"))
            const created = root.projectsViewModel.projectAt(0)
            settle()
            mouseClick(find("trackAddClip", editor()))
            compare(editor().viewModel.clips.length, 1)

            mouseClick(find("editorExportButton", editor()))
            const sheet = find("exportSheet", editor())
            verify(sheet.isShown)
            settle()
            const exportView = sheet.contentItem
            mouseClick(find("segment_720p HD", exportView))
            mouseClick(find("exportButton", exportView))
            verify(editor().exportEngine.isExporting)
            // A successful export closes the sheet (the interstitial reports at once offline).
            tryVerify(() => !sheet.isShown, 90000, "the sheet did not close: " + editor().exportEngine.errorMessage)
            compare(editor().exportEngine.errorMessage, "")

            const movies = PhotoLibraryProbe.movies()
            compare(movies.length, 1)
            verify(/\.mp4$/.test(movies[0].name), movies[0].name)
            compare(movies[0].width, 720)
            compare(movies[0].height, 1280)
            compare(movies[0].frameRate, 60)
            compare(movies[0].frameCount, 180)

            settle()
            const closedAfter = new Date()
            mouseClick(find("editorClose", editor()))
            settle()
            const row = root.projectsViewModel.projectAt(0)
            compare(row.id, created.id)
            compare(row.clipCount, 1)
            verify(row.lastModified >= closedAfter)

            mouseClick(find("tab_Projects"))
            wait(50)
            const rowView = find("projectRows", find("projectsTabScroll")).itemAt(0)
            mouseClick(rowView, 40, rowView.height / 2)
            settle()
            const session = editor().viewModel
            compare(session.clips.length, 1)
            compare(session.clips[0].localPath, "sample.mp4")
            verify(findChild(editor(), "clipCard_" + session.clips[0].id))
        }
    }
}
