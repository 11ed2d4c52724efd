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

        SliderRow {
            objectName: "brightnessRow"
            width: column.width
            title: "Brightness"
            value: panel.colorGrading.brightness
            onValueEdited: value => panel.colorGrading.brightness = value
        }
        SliderRow {
            objectName: "contrastRow"
            width: column.width
            title: "Contrast"
            value: panel.colorGrading.contrast
            onValueEdited: value => panel.colorGrading.contrast = value
        }
        SliderRow {
            objectName: "saturationRow"
            width: column.width
            title: "Saturation"
            value: panel.colorGrading.saturation
            onValueEdited: value => panel.colorGrading.saturation = value
        }
        SliderRow {
            objectName: "warmthRow"
            width: column.width
            title: "Warmth"
            value: panel.colorGrading.warmth
            onValueEdited: value => panel.colorGrading.warmth = value
        }
        SliderRow {
            objectName: "vignetteRow"
            width: column.width
            title: "Vignette"
            value: panel.colorGrading.vignette
            onValueEdited: value => panel.colorGrading.vignette = value
        }
    }
}
