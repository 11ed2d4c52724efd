import QtQuick
import Quivenda

// The clip track's master mute: a circle with a speaker, red while muted. It only shows
// `isMuted`; `clicked` asks for the toggle.
BounceButton {
    id: button

    property bool isMuted: false
    readonly property color mutedRed: Color.hex("#FF453A")

    objectName: "trackMute"

    contentItem: Item {
        implicitWidth: 36
        implicitHeight: 36
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: button.isMuted ? Qt.alpha(button.mutedRed, 0.2) : Qt.rgba(1, 1, 1, 0.12)
        }
        SymbolImage {
            objectName: "trackMuteSymbol"
            anchors.centerIn: parent
            name: button.isMuted ? "speaker.slash.fill" : "speaker.wave.2.fill"
            pointSize: 15
            weight: Font.Bold
            color: button.isMuted ? button.mutedRed : "white"
        }
    }
}
