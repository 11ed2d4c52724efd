import QtQuick
import Quivenda

// One colour wheel: a conic rainbow with a fixed white ring at its centre, and its title.
// It has no gesture.
Column {
    id: unit

    property string title

    spacing: 8

    Item {
        objectName: "wheel"
        anchors.horizontalCenter: parent.horizontalCenter
        width: 90
        height: 90

        ConicWheel {
            anchors.fill: parent
        }

        // A 14 pt circle stroked 2 pt wide, the stroke centred on the circle: 16 pt across
        // outside, 12 pt inside.
        Rectangle {
            anchors.centerIn: parent
            width: 16
            height: 16
            radius: 8
            color: "transparent"
            border.width: 2
            border.color: "white"
        }
    }

    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: unit.title
        font.family: Fonts.system
        font.pixelSize: 11
        font.weight: Font.Bold
        color: SemanticColors.secondaryLabel
    }
}
