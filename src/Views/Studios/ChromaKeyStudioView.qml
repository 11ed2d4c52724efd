import QtQuick
import Quivenda

// The chroma key studio sheet. The key colour and the three amounts are its own: they
// start at green and 45, 15, 35 each time the sheet is built, nothing reads them, and
// both buttons only close the sheet. It holds the session but reads and writes nothing
// of it.
//
// The key colour is a preset ("green", "blue", "black": the platform's colours, which
// follow the appearance) or, with `selectedPreset` empty, a colour chosen in the picker.
// A picked colour never counts as a preset, even with the same components.
Item {
    id: studio

    required property VideoEditorViewModel viewModel
    property string selectedPreset: "green"
    property color customKeyColor: "transparent"
    readonly property color selectedKeyColor: selectedPreset === "" ? customKeyColor : presetColor(selectedPreset)
    property real similarity: 45
    property real smoothness: 15
    property real spillReduction: 35
    signal dismissRequested()

    function presetColor(name) {
        return name === "black" ? "black" : SemanticColors[name]
    }

    NavigationStack {
        // Shown on a sheet, whose rounded, raised surface shows through.
        background: "transparent"
        anchors.fill: parent
        title: "Chroma Key & Cutout"
        titleDisplayMode: "inline"
        confirmationAction: ToolbarButton {
            objectName: "doneButton"
            text: "Done"
            isConfirmation: true
            onClicked: studio.dismissRequested()
        }

        Item {
            id: column
            anchors.fill: parent
            anchors.margins: 20

            Rectangle {
                id: keyColorCard
                width: column.width
                height: keyColorContent.implicitHeight + 32
                radius: 16
                color: SemanticColors.elevatedSecondarySystemBackground

                Column {
                    id: keyColorContent
                    x: 16
                    y: 16
                    spacing: 12

                    Text {
                        text: "SAMPLE KEY COLOR"
                        font.family: Fonts.system
                        font.pixelSize: 11
                        font.weight: Font.Bold
                        color: SemanticColors.secondaryLabel
                    }

                    Row {
                        spacing: 16

                        ColorPicker {
                            objectName: "colorPickerSwatch"
                            anchors.verticalCenter: parent.verticalCenter
                            width: 44
                            height: 44
                            title: "Custom Key Color"
                            supportsOpacity: true
                            backdrop: keyColorCard.color
                            color: studio.selectedKeyColor
                            onPicked: chosen => {
                                studio.customKeyColor = chosen
                                studio.selectedPreset = ""
                            }
                        }

                        Row {
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 12

                            PresetColorCircle {
                                objectName: "greenSwatch"
                                color: studio.presetColor("green")
                                isSelected: studio.selectedPreset === "green"
                                onAction: studio.selectedPreset = "green"
                            }
                            PresetColorCircle {
                                objectName: "blueSwatch"
                                color: studio.presetColor("blue")
                                isSelected: studio.selectedPreset === "blue"
                                onAction: studio.selectedPreset = "blue"
                            }
                            PresetColorCircle {
                                objectName: "blackSwatch"
                                color: studio.presetColor("black")
                                isSelected: studio.selectedPreset === "black"
                                onAction: studio.selectedPreset = "black"
                            }
                        }
                    }
                }
            }

            Rectangle {
                id: sliderCard
                anchors { top: keyColorCard.bottom; topMargin: 24 }
                width: column.width
                height: sliders.implicitHeight + 32
                radius: 16
                color: SemanticColors.elevatedSecondarySystemBackground

                Column {
                    id: sliders
                    x: 16
                    y: 16
                    width: parent.width - 32
                    spacing: 16

                    SliderRow {
                        objectName: "similarityRow"
                        width: sliders.width
                        title: "Similarity Threshold"
                        value: studio.similarity
                        onValueEdited: value => studio.similarity = value
                    }
                    SliderRow {
                        objectName: "smoothnessRow"
                        width: sliders.width
                        title: "Edge Smoothness"
                        value: studio.smoothness
                        onValueEdited: value => studio.smoothness = value
                    }
                    SliderRow {
                        objectName: "spillReductionRow"
                        width: sliders.width
                        title: "Spill Suppression"
                        value: studio.spillReduction
                        onValueEdited: value => studio.spillReduction = value
                    }
                }
            }

            StudioApplyButton {
                objectName: "applyButton"
                anchors.bottom: parent.bottom
                width: column.width
                text: "Apply Chroma Key"
                onClicked: studio.dismissRequested()
            }
        }
    }
}
