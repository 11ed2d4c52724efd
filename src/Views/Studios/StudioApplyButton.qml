import QtQuick
import Quivenda

// The full-width apply button at the foot of the beauty and chroma key studios: bold
// white text on quivendaBlue, rounded, bouncing when pressed.
BounceButton {
    id: button

    contentItem: Rectangle {
        implicitHeight: label.implicitHeight + 32
        radius: 16
        color: BrandPalette.quivendaBlue

        Text {
            id: label
            anchors.centerIn: parent
            text: button.text
            font.family: Fonts.system
            font.pixelSize: 16
            font.weight: Font.Bold
            color: "white"
        }
    }
}
