import QtQuick
import Quivenda

// Stands in a full-screen cover until its screen exists: a title and a Close button.
NavigationStack {
    id: placeholder

    property var presentedItem: null
    property string caption
    signal dismissRequested()

    titleDisplayMode: "inline"
    cancellationAction: ToolbarButton {
        objectName: "closeCover"
        text: "Close"
        onClicked: placeholder.dismissRequested()
    }

    Text {
        anchors.centerIn: parent
        text: placeholder.caption
        font.pixelSize: 15
        color: SemanticColors.secondaryLabel
    }
}
