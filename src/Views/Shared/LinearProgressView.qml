import QtQuick
import Quivenda

// A thin determinate progress bar: `value` out of `total`, filled in `tint` over a
// faint track.
//
//   LinearProgressView { width: parent.width; value: engine.progress; tint: BrandPalette.quivendaBlue }
Item {
    id: bar

    property real value: 0
    property real total: 1
    property color tint: AppTint.color
    readonly property real fraction: total > 0 && value > 0 ? Math.min(1, value / total) : 0

    implicitWidth: 200
    implicitHeight: 4

    Accessible.role: Accessible.ProgressBar

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Qt.rgba(120 / 255, 120 / 255, 128 / 255, SemanticColors.dark ? 0.36 : 0.2)
    }
    Rectangle {
        objectName: "progressFill"
        width: bar.width * bar.fraction
        height: parent.height
        radius: height / 2
        color: bar.tint
    }
}
