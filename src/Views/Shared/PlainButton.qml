import QtQuick
import QtQuick.Templates as T
import Quivenda

// The platform's plain button: its content is the whole look, sized by the content,
// and dims while pressed (no bounce).
//
//   PlainButton { onClicked: dismiss(); contentItem: Text { text: "Cancel" } }
T.AbstractButton {
    id: control

    padding: 0
    spacing: 0
    background: null
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding

    Binding {
        target: control.contentItem
        property: "opacity"
        value: control.pressed ? 0.5 : 1
    }
}
