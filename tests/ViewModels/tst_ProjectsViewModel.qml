import QtQuick
import QtTest
import Quivenda

// The project list as the home and project list screens use it from QML.
TestCase {
    name: "ProjectsViewModelQml"

    ProjectsViewModel { id: projectsModel }

    Repeater {
        id: rows
        model: projectsModel
        delegate: Item {
            required property var project
            required property string projectId
            required property string title
            required property string aspectRatio
        }
    }

    function test_createDuplicateDeleteFromQml() {
        compare(projectsModel.count, 1)
        compare(projectsModel.projectAt(0).title, "My First Reel")

        var created = projectsModel.createNewProject(projectsModel.portrait9x16Label)
        compare(created.title, "Project 2")
        compare(created.aspectRatio, "9:16 (Reels/TikTok)")
        compare(created.resolution, "1080p Full HD")
        compare(created.durationSeconds, 0)
        compare(created.clipCount, 0)
        compare(created.isMuted, false)
        verify(/^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$/.test(created.id))
        compare(projectsModel.count, 2)
        compare(rows.count, 2)
        compare(rows.itemAt(0).projectId, created.id)
        compare(rows.itemAt(0).project.title, "Project 2")
        compare(rows.itemAt(1).title, "My First Reel")

        projectsModel.duplicateProject(created)
        compare(rows.itemAt(0).title, "Project 2 (Copy)")
        projectsModel.deleteProject(projectsModel.projectAt(0))
        compare(projectsModel.count, 2)
        projectsModel.deleteProjectAt(1)
        compare(projectsModel.count, 1)
        compare(projectsModel.projectAt(0).id, created.id)

        compare(projectsModel.createNewProject("portrait9x16").id, "")
        compare(projectsModel.count, 1)
    }
}
