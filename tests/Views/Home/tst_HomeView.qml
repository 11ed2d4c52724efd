import QtQuick
import QtTest
import Quivenda

// The home screen on a real project list: what each tile asks for, and the empty state.
Item {
    id: window
    width: 390
    height: 844

    ProjectsViewModel { id: projects }

    HomeView {
        id: home
        anchors.fill: parent
        projectsViewModel: projects
    }

    SignalSpy { id: opened; target: home; signalName: "openProject" }
    SignalSpy { id: photoStudio; target: home; signalName: "openPhotoStudio" }
    SignalSpy { id: templates; target: home; signalName: "openTemplates" }

    TestCase {
        name: "HomeView"
        when: windowShown

        function init() {
            opened.clear()
            photoStudio.clear()
            templates.clear()
        }

        function tile(title) {
            const item = findChild(home, "tile_" + title)
            verify(item, "no tile " + title)
            return item
        }

        function test_newProjectTilesCreateStoreAndOpenOneProject_data() {
            return [
                { tag: "New Video", title: "New Video" },
                { tag: "Import Media behaves like New Video", title: "Import Media" },
            ]
        }

        function test_newProjectTilesCreateStoreAndOpenOneProject(data) {
            const before = projects.count
            mouseClick(tile(data.title))
            compare(projects.count, before + 1)
            compare(opened.count, 1)
            const project = opened.signalArguments[0][0]
            const first = projects.projectAt(0)
            compare(project.id, first.id)
            compare(project.title, "Project " + (before + 1))
            compare(project.aspectRatio, "9:16 (Reels/TikTok)")
            compare(project.durationSeconds, 0)
            // Stored at once: a second list on the same store reads it back first.
            const reread = createTemporaryQmlObject("import Quivenda; ProjectsViewModel {}", window)
            compare(reread.count, projects.count)
            compare(reread.projectAt(0).id, project.id)
            compare(photoStudio.count, 0)
            compare(templates.count, 0)
        }

        function test_otherTilesOnlyReport_data() {
            return [
                { tag: "Photo Studio", title: "Photo Studio", spy: photoStudio },
                { tag: "Viral Templates", title: "Viral Templates", spy: templates },
            ]
        }

        function test_otherTilesOnlyReport(data) {
            const before = projects.count
            mouseClick(tile(data.title))
            compare(data.spy.count, 1)
            compare(opened.count, 0)
            compare(projects.count, before)
        }

        function test_rowTapOpensThatProject() {
            const first = projects.projectAt(0)
            const row = findChild(home, "projectRow_" + first.title)
            verify(row)
            mouseClick(row, 40, row.height / 2)
            compare(opened.count, 1)
            compare(opened.signalArguments[0][0].id, first.id)
        }

        function test_everyTileTextAndTheWholeRowDateFitTheirLine() {
            for (const title of ["New Video", "Photo Studio", "Viral Templates", "Import Media"]) {
                for (const name of ["tileTitle", "tileSubtitle"]) {
                    const text = findChild(tile(title), name)
                    verify(!text.truncated && text.implicitWidth <= text.width,
                           title + ": " + text.text + " needs " + text.implicitWidth + " of " + text.width)
                }
            }
            const date = findChild(findChild(home, "projectRows"), "dateText")
            verify(!date.truncated && date.width >= date.implicitWidth, "date cut: " + date.text)
        }

        function test_withoutProjectsTheEmptyStateSitsBelowTheBanner() {
            while (projects.count > 0)
                projects.deleteProjectAt(0)
            const empty = findChild(home, "emptyState")
            verify(empty.visible)
            const banner = findChild(home, "tile_Import Media")
            verify(empty.mapToItem(home, 0, 0).y > banner.mapToItem(home, 0, banner.height).y)
            compare(findChild(home, "projectCount").text, "0 Projects")
            compare(findChild(home, "projectRows").visible, false)
        }
    }
}
