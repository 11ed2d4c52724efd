import QtQuick
import Quivenda

// One caption style of the auto captions studio: a black "SAMPLE" tag in the style's
// colour over the style's name, outlined while it is the chosen one.
BounceButton {
    id: chip

    property string label
    property color sampleColor: "white"
    property bool isSelected: false

    contentItem: Rectangle {
        implicitWidth: chipContent.implicitWidth + 16
        implicitHeight: chipContent.implicitHeight + 16
        radius: 12
        color: SemanticColors.elevatedSecondarySystemBackground
        border.width: 2
        border.color: chip.isSelected ? BrandPalette.quivendaBlue : "transparent"

        Column {
            id: chipContent
            anchors.centerIn: parent
            spacing: 6
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: sample.implicitWidth + 28
                height: sample.implicitHeight + 16
                radius: 8
                color: "black"
                Text {
                    id: sample
                    anchors.centerIn: parent
                    text: "SAMPLE"
                    font.family: Fonts.rounded
                    font.pixelSize: 16
                    font.weight: Font.Black
                    color: chip.sampleColor
                }
            }
            Text {
                objectName: "chipLabel"
                anchors.horizontalCenter: parent.horizontalCenter
                text: chip.label
                font.pixelSize: 12
                font.weight: Font.Bold
                color: chip.isSelected ? BrandPalette.quivendaBlue : SemanticColors.label
            }
        }
    }
}
