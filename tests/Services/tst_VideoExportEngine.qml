import QtQuick
import QtTest
import Quivenda

// The export engine as the export sheet reaches it from QML.
TestCase {
    name: "VideoExportEngineQml"

    ProjectsViewModel { id: projects }
    VideoExportEngine { id: engine }
    SignalSpy { id: finished; target: engine; signalName: "exportFinished" }
    SignalSpy { id: exporting; target: engine; signalName: "isExportingChanged" }

    function test_startsFromQmlAndReportsTheOutcome() {
        compare(engine.isExporting, false)
        compare(engine.progress, 0)
        compare(engine.errorMessage, "")
        compare(engine.exportedUrl.toString(), "")

        var empty = projects.createNewProject(projects.portrait9x16Label)
        compare(engine.startExport(empty, "4K Diamond"), false)
        compare(engine.startExport(empty, "720p HD"), true)
        tryCompare(finished, "count", 1)
        compare(finished.signalArguments[0][0], false)
        // A project without clips is refused before the engine starts.
        compare(exporting.count, 0)
        compare(engine.errorMessage, "")
    }
}
