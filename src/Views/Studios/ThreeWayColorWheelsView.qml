import QtQuick
import Quivenda

// The colour grading studio's wheels panel: three fixed wheels. It reads and writes
// nothing of the grading.
Item {
    id: panel

    required property ColorGradingBinding colorGrading

    implicitHeight: wheels.implicitHeight

    Row {
        id: wheels
        anchors.horizontalCenter: parent.horizontalCenter
        padding: 16
        spacing: 16

        ColorWheelUnit { title: "Lift (Shadows)" }
        ColorWheelUnit { title: "Gamma (Mids)" }
        ColorWheelUnit { title: "Gain (Highs)" }
    }
}
