import QtQuick
import Quivenda

// One clip on the track: a slate card, outlined in yellow while selected, with the clip's
// length in its bottom-left corner. `clip` is one of the session's clip maps; `clicked`
// selects it.
BounceButton {
    id: card

    required property var clip
    property bool isSelected: false

    objectName: "clipCard_" + clip.id

    contentItem: Item {
        implicitWidth: 90
        implicitHeight: 60
        ContinuousRoundedRectangle {
            objectName: "clipCardFace"
            anchors.fill: parent
            radius: 10
            color: Color.hex("#334155")
            borderWidth: 2
            borderColor: card.isSelected ? SemanticColors.yellow : "transparent"
        }
        Rectangle {
            x: 4
            y: parent.height - height - 4
            width: length.implicitWidth + 8
            height: length.implicitHeight + 4
            radius: 4
            color: Qt.rgba(0, 0, 0, 0.75)
            Text {
                id: length
                objectName: "clipLength"
                anchors.centerIn: parent
                text: card.clip.lengthLabel
                font.pixelSize: 9
                font.weight: Font.Bold
                color: "white"
            }
        }
    }
}
