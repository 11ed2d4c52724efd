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

    PresentationWindow {
        rootViewController: root.viewController
        isKeyWindow: window.active
    }

    // Full-screen ads and the tracking prompt, above every screen and cover.
    PlatformOverlays {
        anchors.fill: parent
        z: 10000
    }
}
