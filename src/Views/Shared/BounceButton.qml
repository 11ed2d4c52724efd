import QtQuick
import QtQuick.Templates as T
import Quivenda

// A plain button that bounces when pressed: its content shrinks to scaleAmount
// (0.94 unless set) around its centre and springs back on release. It draws nothing
// of its own: no background, no padding; the content is the whole look.
//
//   BounceButton {
//       onClicked: projects.createNewProject()
//       contentItem: Rectangle { implicitWidth: 160; implicitHeight: 60; radius: 12 }
//   }
//
// This is the app's BounceButtonStyle at 0.94; pass scaleAmount for the rare other value.
T.AbstractButton {
    id: control

    property alias scaleAmount: bounce.scaleAmount
    readonly property alias currentScale: bounce.currentScale

    padding: 0
    spacing: 0
    background: null
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    BounceButtonStyle {
        id: bounce
        target: control
    }
}
