import QtQuick
import QtTest
import Quivenda

// The editor as the root view presents it, end to end as a user goes: a new project opened,
// edited and closed, then found again in the list and reopened; in this file's own fresh
// settings folder.
Item {
    id: window
    width: 390
    height: 844

    ContentView {
        id: root
        anchors.fill: parent
    }

    TestCase {
        name: "EditorCover"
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

        function close() {
            mouseClick(find("editorClose", editor()))
            compare(root.activeEditingProject, null)
            settle()
        }

        function openRow(index) {
            mouseClick(find("tab_Projects"))
            const rows = find("projectRows", find("projectsTabScroll"))
            wait(50)
            const row = rows.itemAt(index)
            mouseClick(row, 40, row.height / 2)
            verify(root.activeEditingProject)
            settle()
        }

        // What the next launch would read.
        function storedProjects() {
            return createTemporaryQmlObject("import Quivenda; ProjectsViewModel {}", window)
        }

        function test_editsSurviveTheClosingAndReopenWithTheProject() {
            mouseClick(find("tab_Home"))
            mouseClick(find("tile_New Video"))
            const created = root.projectsViewModel.projectAt(0)
            compare(root.activeEditingProject.id, created.id)
            settle()
            mouseClick(find("trackAddClip", editor()))
            wait(20)
            const closedAfter = new Date()
            close()

            const saved = root.projectsViewModel.projectAt(0)
            compare(saved.id, created.id, "the row keeps its place")
            compare(saved.clipCount, 1)
            verify(saved.lastModified >= closedAfter && saved.lastModified > created.lastModified,
                   "dated when the editor closed: " + saved.lastModified)
            compare(saved.durationSeconds, 3, "the row's length is the clips' total")
            const stored = storedProjects()
            compare(stored.projectAt(0).id, created.id)
            compare(stored.projectAt(0).clipCount, 1)
            compare(stored.projectAt(0).durationSeconds, 3)
            mouseClick(find("tab_Projects"))
            wait(50)
            const row = find("projectRows", find("projectsTabScroll")).itemAt(0)
            compare(find("durationBadge", row).text, "00:03")

            openRow(0)
            const session = editor().viewModel
            compare(session.clips.length, 1)
            compare(session.clips[0].localPath, "sample.mp4")
            compare(session.selectedClipId, session.clips[0].id, "a reopened project starts on its first clip")
            verify(findChild(editor(), "clipCard_" + session.clips[0].id))
            close()
        }

        function test_aProjectLeftAsItWasIsNotStoredAgain_data() {
            return [
                { tag: "untouched", edit: session => {} },
                { tag: "edited and undone", edit: session => { session.toggleMasterMute(); session.undo() } },
            ]
        }

        function test_aProjectLeftAsItWasIsNotStoredAgain(data) {
            const before = root.projectsViewModel.projectAt(0)
            const count = root.projectsViewModel.count
            openRow(0)
            data.edit(editor().viewModel)
            close()
            const after = root.projectsViewModel.projectAt(0)
            compare(after.lastModified, before.lastModified)
            compare(root.projectsViewModel.count, count)
        }
    }
}
