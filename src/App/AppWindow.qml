import QtQuick
import QtQuick.Window
import Quivenda

// The app's one window, phone-shaped by default, showing the root view.
Window {
    id: window
    width: 390
    height: 844
    visible: true
    title: "Quivenda"
    color: SemanticColors.systemBackground

    ContentView {
        id: root
        anchors.fill: parent
    }
}
