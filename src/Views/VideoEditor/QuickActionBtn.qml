import QtQuick
import Quivenda

// One button of the editor's quick-action bar: a symbol over its caption, white, or red
// for a destructive action. `clicked` is its action.
BounceButton {
    id: button

    property string title
    property string iconName
    property bool isDestructive: false
    readonly property color tone: isDestructive ? SemanticColors.red : "white"

    objectName: "quickAction_" + title

    contentItem: Column {
        spacing: 4
        SymbolImage {
            anchors.horizontalCenter: parent.horizontalCenter
            name: button.iconName
            pointSize: 16
            weight: Font.Bold
            color: button.tone
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: button.title
            font.pixelSize: 11
            font.weight: Font.DemiBold
            color: button.tone
        }
    }
}
