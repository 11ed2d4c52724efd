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
        // The outline is a 2-wide stroke on the card's edge, half outside and half inside:
        // drawn as a yellow card 1 larger all round under the face 1 smaller. A stroke whose
        // colour changes after it was first drawn clear does not show on the GPU renderer.
        ContinuousRoundedRectangle {
            objectName: "clipCardOutline"
            anchors { fill: parent; margins: -1 }
            visible: card.isSelected
            radius: 11
            color: SemanticColors.yellow
        }
        ContinuousRoundedRectangle {
            objectName: "clipCardFace"
            anchors { fill: parent; margins: card.isSelected ? 1 : 0 }
            radius: card.isSelected ? 9 : 10
            color: Color.hex("#334155")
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
