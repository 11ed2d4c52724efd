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
    // What the well stands on, which shows between the ring of hues and the colour.
    property color backdrop: SemanticColors.systemBackground
    // The dialog's title; the well itself shows none.
    property string title
    // The dialog of the last opening; none before the first.
    readonly property ColorDialog dialog: madeDialog
    signal picked(color color)

    property ColorDialog madeDialog: null
    property bool isDialogDark: false

    // What a tap does: the dialog opens on the colour shown, in the app's appearance. The
    // dialog takes its colours from the window's palette when it is made and keeps them, so
    // the picker gives the window the appearance's palette and makes the dialog again
    // whenever the appearance has changed since.
    function open() {
        if (!madeDialog || isDialogDark !== SemanticColors.dark) {
            if (madeDialog) {
                madeDialog.objectName = ""
                madeDialog.destroy()
            }
            if (picker.Window.window)
                SemanticColors.applyToPalette(picker.Window.window.palette)
            madeDialog = dialogComponent.createObject(picker)
            isDialogDark = SemanticColors.dark
        }
        madeDialog.selectedColor = picker.color
        madeDialog.open()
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
        color: picker.backdrop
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

    Component {
        id: dialogComponent
        ColorDialog {
            objectName: "colorDialog"
            title: picker.title
            options: picker.supportsOpacity ? ColorDialog.ShowAlphaChannel : 0
            onAccepted: picker.picked(selectedColor)
        }
    }
}
