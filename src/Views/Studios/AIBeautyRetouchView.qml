import QtQuick
import Quivenda

// The beauty retouch studio sheet. Its four amounts are its own: they start at 40, 30,
// 25 and 50 each time the sheet is built, nothing reads them, and both buttons only close
// the sheet. It holds the session but reads and writes nothing of it.
Item {
    id: studio

    required property VideoEditorViewModel viewModel
    property real skinSmooth: 40
    property real blemishFix: 30
    property real teethWhitening: 25
    property real faceGlow: 50
    signal dismissRequested()

    NavigationStack {
        // Shown on a sheet, whose rounded, raised surface shows through.
        background: "transparent"
        anchors.fill: parent
        title: "AI Beauty Studio"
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
                id: header
                width: column.width
                height: headerRow.implicitHeight + 32
                radius: 16
                color: Qt.alpha(SemanticColors.pink, 0.1)

                Row {
                    id: headerRow
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 32
                    spacing: 12

                    SymbolImage {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "sparkles"
                        pointSize: 24
                        color: SemanticColors.pink
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        width: headerRow.width - x
                        spacing: 2

                        Text {
                            width: parent.width
                            text: "On-Device AI Portrait Retouch"
                            font.family: Fonts.system
                            font.pixelSize: 15
                            font.weight: Font.Bold
                            color: SemanticColors.label
                            wrapMode: Text.Wrap
                        }
                        Text {
                            width: parent.width
                            text: "Smooth skin, heal blemishes & brighten smiles in real-time."
                            font.family: Fonts.system
                            font.pixelSize: 12
                            color: SemanticColors.secondaryLabel
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }

            Rectangle {
                id: sliderCard
                anchors { top: header.bottom; topMargin: 24 }
                width: column.width
                height: sliders.implicitHeight + 32
                radius: 16
                color: SemanticColors.elevatedSecondarySystemBackground

                Column {
                    id: sliders
                    x: 16
                    y: 16
                    width: parent.width - 32
                    spacing: 18

                    BeautySliderRow {
                        objectName: "skinSmoothRow"
                        width: sliders.width
                        title: "Skin Smoothing"
                        icon: "face.smiling"
                        value: studio.skinSmooth
                        onValueEdited: value => studio.skinSmooth = value
                    }
                    BeautySliderRow {
                        objectName: "blemishFixRow"
                        width: sliders.width
                        title: "Blemish Healing"
                        icon: "bandage"
                        value: studio.blemishFix
                        onValueEdited: value => studio.blemishFix = value
                    }
                    BeautySliderRow {
                        objectName: "teethWhiteningRow"
                        width: sliders.width
                        title: "Teeth Whitening"
                        icon: "mouth"
                        value: studio.teethWhitening
                        onValueEdited: value => studio.teethWhitening = value
                    }
                    BeautySliderRow {
                        objectName: "faceGlowRow"
                        width: sliders.width
                        title: "Radiance Glow"
                        icon: "sun.max"
                        value: studio.faceGlow
                        onValueEdited: value => studio.faceGlow = value
                    }
                }
            }

            StudioApplyButton {
                objectName: "applyButton"
                anchors.bottom: parent.bottom
                width: column.width
                text: "Apply Beauty Retouch"
                onClicked: studio.dismissRequested()
            }
        }
    }
}
