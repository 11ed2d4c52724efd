import QtQuick
import QtQuick.Templates as T
import Quivenda

// The platform's slider: a 4 pt track, filled in `tint` from the leading end to the
// thumb, and a white 28 pt round thumb. It snaps to stepSize while dragged; moved() comes
// with each step the user takes, and bind `value` from outside as with any slider.
//
//   TintSlider { from: 0; to: 100; stepSize: 1; tint: SemanticColors.pink
//                value: amount; onMoved: amount = value }
T.Slider {
    id: control

    property color tint: AppTint.color

    implicitWidth: 200
    implicitHeight: 28
    padding: 0
    snapMode: T.Slider.SnapAlways

    readonly property real thumbCentre: control.leftPadding + handle.width / 2
                                        + control.visualPosition * (control.availableWidth - handle.width)

    background: Item {
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        width: control.availableWidth
        height: 4

        Rectangle {
            anchors.fill: parent
            radius: 2
            color: SemanticColors.dark ? Qt.rgba(120 / 255, 120 / 255, 128 / 255, 0.36)
                                       : Qt.rgba(120 / 255, 120 / 255, 128 / 255, 0.2)
        }
        Rectangle {
            width: control.thumbCentre - control.leftPadding
            height: parent.height
            radius: 2
            color: control.tint
        }
    }

    handle: Item {
        x: control.thumbCentre - width / 2
        y: control.topPadding + (control.availableHeight - height) / 2
        width: 28
        height: 28

        // Two rims below the thumb stand in for its soft shadow, in either renderer.
        Rectangle {
            x: -2
            y: 0
            width: parent.width + 4
            height: parent.height + 4
            radius: height / 2
            color: Qt.rgba(0, 0, 0, 0.06)
        }
        Rectangle {
            x: -0.5
            y: 0.5
            width: parent.width + 1
            height: parent.height + 1
            radius: height / 2
            color: Qt.rgba(0, 0, 0, 0.16)
        }
        Rectangle {
            id: thumb
            anchors.fill: parent
            radius: 14
            color: "white"
        }
    }
}
