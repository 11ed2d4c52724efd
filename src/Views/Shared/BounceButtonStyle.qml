import QtQuick
import Quivenda

// The pressed bounce, for any button: place it inside the button and the button's
// contentItem shrinks to scaleAmount while pressed and springs back on release.
// No background, colour or padding is added; the button's action and enabled state
// stay the button's own.
//
//   Button {
//       contentItem: Label { text: "Export" }
//       BounceButtonStyle { }                     // 0.94, the app's one bounce
//   }
//   ToolButton { BounceButtonStyle { scaleAmount: 0.9 } }
//
// For a button of our own making use BounceButton, which carries this already.
// target is the enclosing button; set it when the style sits deeper than its child.
Item {
    id: style

    property real scaleAmount: 0.94
    property Item target: parent
    // The scale shown now, following the spring; 1 when never pressed.
    readonly property real currentScale: shownScale

    property real shownScale: target && target.pressed ? scaleAmount : 1
    visible: false

    // A spring of response 0.25 s and damping fraction 0.6. SpringAnimation steps every
    // 16 ms with a simple update that damps more than the exact spring, so these values
    // are fitted to the exact step response (least squares over its first 0.64 s; the
    // curves differ by under 4 % of the travel, and both overshoot by about a tenth).
    Behavior on shownScale {
        SpringAnimation {
            spring: 6.58
            damping: 0.35
            epsilon: 0.0005
        }
    }

    Binding {
        target: style.target ? style.target.contentItem : null
        property: "scale"
        value: style.shownScale
    }
}
