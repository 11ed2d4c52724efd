import QtQuick
import Quivenda

// The white plus card at the end of the clip track. `clicked` asks for a clip.
BounceButton {
    id: button

    objectName: "trackAddClip"

    contentItem: Item {
        implicitWidth: 52
        implicitHeight: 60
        Shadow {
            target: card
            cornerRadius: 12
            color: Qt.rgba(0, 0, 0, 0.18)
            radius: 6
            offsetY: 3
        }
        ContinuousRoundedRectangle {
            id: card
            anchors.fill: parent
            radius: 12
            color: "white"
        }
        SymbolImage {
            anchors.centerIn: parent
            name: "plus"
            pointSize: 24
            weight: Font.Black
            color: "black"
        }
    }
}
