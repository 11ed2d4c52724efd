import QtQuick
import QtQuick.Shapes
import QtQuick.Dialogs
import Quivenda

// The platform's colour picker without its title: a colour well (the chosen colour inside
// a ring of hues) that opens the colour dialog. `supportsOpacity` lets the dialog choose
// an alpha too. A colour chosen in the dialog is reported by picked(color); the owner
// writes it back into `color`.
//
//   ColorPicker { color: session.currentBrushColor; onPicked: c => session.currentBrushColor = c }
Item {
    id: picker

    property color color
    property bool supportsOpacity: true
    property alias dialog: dialog
    signal picked(color color)

    // What a tap does: the dialog opens on the colour shown.
    function open() {
        dialog.selectedColor = picker.color
        dialog.open()
    }

    implicitWidth: 28
    implicitHeight: 28

    Shape {
        anchors.fill: parent
        antialiasing: true
        ShapePath {
            strokeWidth: 0
            strokeColor: "transparent"
            fillGradient: AngularGradientFill {
                target: picker
                GradientStop { position: 0.0; color: "#FF0000" }
                GradientStop { position: 0.17; color: "#FF00FF" }
                GradientStop { position: 0.33; color: "#0000FF" }
                GradientStop { position: 0.5; color: "#00FFFF" }
                GradientStop { position: 0.67; color: "#00FF00" }
                GradientStop { position: 0.83; color: "#FFFF00" }
                GradientStop { position: 1.0; color: "#FF0000" }
            }
            PathAngleArc {
                centerX: picker.width / 2
                centerY: picker.height / 2
                radiusX: picker.width / 2
                radiusY: picker.height / 2
                startAngle: 0
                sweepAngle: 360
            }
        }
    }
    Rectangle {
        anchors.centerIn: parent
        width: parent.width - 6
        height: width
        radius: width / 2
        color: SemanticColors.systemBackground
    }
    Rectangle {
        objectName: "colorWell"
        anchors.centerIn: parent
        width: parent.width - 10
        height: width
        radius: width / 2
        color: picker.color
    }

    MouseArea {
        anchors.fill: parent
        onClicked: picker.open()
    }

    ColorDialog {
        id: dialog
        options: picker.supportsOpacity ? ColorDialog.ShowAlphaChannel : 0
        onAccepted: picker.picked(selectedColor)
    }
}
