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
        onCloseRequested: window.close()
    }

    // Every ordinary way of quitting comes here first (the window's close button, quitting
    // the app, a quit signal): the root view keeps what is open and writes what waits, and
    // keeps the window when that fails, to tell the user.
    onClosing: close => close.accepted = root.prepareToQuit()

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
