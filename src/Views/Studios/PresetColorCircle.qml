import QtQuick
import Quivenda

// A key colour swatch: a 36 pt circle of `color`, ringed in quivendaBlue when
// `isSelected`. It keeps no state; a tap only emits action().
Item {
    id: swatch

    property color color
    property bool isSelected: false
    signal action()

    implicitWidth: 36
    implicitHeight: 36

    BounceButton {
        objectName: "swatchButton"
        anchors.fill: parent
        onClicked: swatch.action()

        contentItem: Item {
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: swatch.color
            }
            // A 3 pt stroke centred on the circle's edge.
            Rectangle {
                objectName: "ring"
                anchors.centerIn: parent
                width: parent.width + 3
                height: parent.height + 3
                radius: width / 2
                color: "transparent"
                border.width: 3
                border.color: swatch.isSelected ? BrandPalette.quivendaBlue : "transparent"
            }
        }
    }
}
