import QtQuick
import Quivenda

// A text button for a navigation bar's toolbar places, in the tint colour. The
// confirmation ("Done", "Apply") is drawn semibold, as the platform does.
BounceButton {
    id: button

    property bool isConfirmation: false

    contentItem: Text {
        text: button.text
        font.pixelSize: 17
        font.weight: button.isConfirmation ? Font.DemiBold : Font.Normal
        color: button.enabled ? AppTint.color : SemanticColors.secondaryLabel
        opacity: button.pressed ? 0.5 : 1
    }
}
