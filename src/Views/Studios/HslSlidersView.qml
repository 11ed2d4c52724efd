import QtQuick
import Quivenda

// The colour grading studio's slider panel: five adjustments of the grading, each step
// written at once.
Item {
    id: panel

    required property ColorGradingBinding colorGrading

    implicitHeight: column.implicitHeight + 32

    Column {
        id: column
        x: 16
        y: 16
        width: panel.width - 32
        spacing: 16

        Repeater {
            model: [
                { title: "Brightness", field: "brightness" },
                { title: "Contrast", field: "contrast" },
                { title: "Saturation", field: "saturation" },
                { title: "Warmth", field: "warmth" },
                { title: "Vignette", field: "vignette" }
            ]
            delegate: SliderRow {
                required property var modelData
                objectName: modelData.field + "Row"
                width: column.width
                title: modelData.title
                value: panel.colorGrading[modelData.field]
                onValueEdited: value => panel.colorGrading[modelData.field] = value
            }
        }
    }
}
