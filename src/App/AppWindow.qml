import QtQuick
import QtQuick.Window
import Quivenda

// The app's one window, phone-shaped by default.
Window {
    id: window
    width: 390
    height: 844
    visible: true
    title: "Quivenda"
    color: "white"

    Item {
        id: root
        anchors.fill: parent
    }
}
