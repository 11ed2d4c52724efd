import QtQuick
import Quivenda

// One tile of the editor's studio strip: a tinted rounded square with its symbol, over its
// caption. `clicked` is its action.
BounceButton {
    id: button

    property string title
    property string iconName
    property color color

    objectName: "studio_" + title

    contentItem: Column {
        spacing: 5
        ContinuousRoundedRectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 44
            height: 44
            radius: 12
            color: Qt.alpha(button.color, 0.14)
            SymbolImage {
                anchors.centerIn: parent
                name: button.iconName
                pointSize: 18
                weight: Font.Bold
                color: button.color
            }
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: button.title
            font.pixelSize: 11
            font.weight: Font.Bold
            color: SemanticColors.primary
        }
    }
}
