import QtQuick
import QtQuick.Templates as T
import Quivenda

// The platform's slider: a thin track filled in the tint up to a round white thumb.
// `stepSize` 0 is continuous; a step snaps the value as it is dragged.
//
//   Slider { from: 2; to: 40; value: session.currentBrushSize; onMoved: session.currentBrushSize = value }
T.Slider {
    id: control

    property color tint: AppTint.color

    implicitWidth: 200
    implicitHeight: 30
    padding: 0
    snapMode: stepSize > 0 ? T.Slider.SnapAlways : T.Slider.NoSnap

    background: Item {
        x: control.leftPadding + 14
        y: control.topPadding + control.availableHeight / 2 - 2
        width: control.availableWidth - 28
        height: 4
        Rectangle {
            anchors.fill: parent
            radius: 2
            color: SemanticColors.dark ? Qt.rgba(120 / 255, 120 / 255, 128 / 255, 0.36)
                                       : Qt.rgba(120 / 255, 120 / 255, 128 / 255, 0.2)
        }
        Rectangle {
            width: control.visualPosition * parent.width
            height: parent.height
            radius: 2
            color: control.tint
        }
    }

    handle: Item {
        x: control.leftPadding + control.visualPosition * (control.availableWidth - width)
        y: control.topPadding + control.availableHeight / 2 - height / 2
        width: 28
        height: 28
        Shadow {
            target: knob
            cornerRadius: 14
            radius: 4
            offsetY: 2
            color: Qt.rgba(0, 0, 0, 0.15)
        }
        Rectangle {
            id: knob
            anchors.fill: parent
            radius: 14
            color: "white"
            border.width: 0.5
            border.color: Qt.rgba(0, 0, 0, 0.08)
        }
    }
}
