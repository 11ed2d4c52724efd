import QtQuick
import Quivenda

// Stands in for the export sheet until it is built: its title and a Cancel.
NavigationStack {
    id: sheet

    required property VideoExportEngine exportEngine
    required property var project
    signal dismissRequested()

    title: "Export Video"
    titleDisplayMode: "inline"
    cancellationAction: ToolbarButton {
        objectName: "cancelButton"
        text: "Cancel"
        onClicked: sheet.dismissRequested()
    }
}
