import QtQuick
import Quivenda

// The auto captions studio sheet: a decorative waveform, the caption style chips, the
// project's captions and a button that replaces them with three fixed lines in the chosen
// style. It holds a speech engine of its own and only reads whether it is busy.
NavigationStack {
    id: studio
    // Shown on a sheet, whose rounded, raised surface shows through.
    background: "transparent"

    required property VideoEditorViewModel viewModel
    property string selectedStyle: AutoCaptionsStudio.defaultStyleLabel
    property var sampleWaveform: AutoCaptionsStudio.randomWaveform()
    readonly property var captionRows: viewModel ? AutoCaptionsStudio.captionRows(viewModel.project) : []
    readonly property alias speechEngine: engine

    signal dismissRequested()

    title: "AI Auto-Captions"
    titleDisplayMode: "inline"
    confirmationAction: ToolbarButton {
        objectName: "doneButton"
        text: "Done"
        isConfirmation: true
        onClicked: studio.dismissRequested()
    }

    SpeechCaptionEngine {
        id: engine
    }

    Column {
        id: body
        anchors.verticalCenter: parent.verticalCenter
        x: 20
        width: parent.width - 40
        spacing: 24

        Column {
            width: body.width
            spacing: 8

            SectionCaption {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "SPEECH WAVEFORM & PACING"
            }
            Rectangle {
                objectName: "waveformStrip"
                width: parent.width
                height: 50
                radius: 12
                color: SemanticColors.elevatedSecondarySystemBackground
                Row {
                    anchors.centerIn: parent
                    spacing: 4
                    Repeater {
                        model: studio.sampleWaveform
                        Rectangle {
                            required property real modelData
                            objectName: "waveformBar"
                            anchors.verticalCenter: parent.verticalCenter
                            width: 6
                            height: modelData * 44
                            radius: 2
                            color: BrandPalette.quivendaBlue
                        }
                    }
                }
            }
        }

        Column {
            width: body.width
            spacing: 12

            SectionCaption {
                text: "VIRAL CAPTION STYLES"
            }
            Flickable {
                width: parent.width
                height: chips.height
                contentWidth: chips.width
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                Row {
                    id: chips
                    spacing: 12
                    Repeater {
                        model: AutoCaptionsStudio.styleLabels
                        CaptionStyleChip {
                            required property string modelData
                            required property int index
                            objectName: "styleChip" + index
                            anchors.verticalCenter: parent.verticalCenter
                            label: modelData
                            sampleColor: index === 0 ? SemanticColors.yellow
                                       : index === 2 ? SemanticColors.cyan : "white"
                            isSelected: studio.selectedStyle === modelData
                            onClicked: studio.selectedStyle = modelData
                        }
                    }
                }
            }
        }

        Column {
            width: body.width
            spacing: 8

            SectionCaption {
                objectName: "subtitleHeader"
                text: "SUBTITLE TRACK (" + studio.captionRows.length + " Captions)"
            }
            InsetGroupedList {
                width: parent.width
                height: 200
                ListSection {
                    // One row per caption, or the one explanatory row while there is none;
                    // both come from the repeater so the group's last row is always its own.
                    Repeater {
                        model: studio.captionRows.length > 0 ? studio.captionRows : [null]
                        ListRow {
                            id: row
                            required property var modelData
                            readonly property bool isEmptyRow: modelData === null
                            objectName: isEmptyRow ? "emptyCaptionsRow" : "captionRow"
                            Text {
                                visible: row.isEmptyRow
                                width: parent.width
                                height: row.isEmptyRow ? implicitHeight : 0
                                text: "No subtitles generated yet. Tap 'Generate Auto-Captions' below to transcribe audio automatically."
                                wrapMode: Text.WordWrap
                                font.pixelSize: 13
                                color: SemanticColors.secondaryLabel
                            }
                            Item {
                                visible: !row.isEmptyRow
                                width: parent.width
                                height: row.isEmptyRow ? 0 : Math.max(captionText.implicitHeight, captionTime.implicitHeight)
                                Text {
                                    id: captionText
                                    objectName: "captionText"
                                    anchors { left: parent.left; right: captionTime.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                                    text: row.isEmptyRow ? "" : row.modelData.fullText
                                    elide: Text.ElideRight
                                    font.pixelSize: 14
                                    font.weight: Font.Bold
                                    color: SemanticColors.label
                                }
                                Text {
                                    id: captionTime
                                    objectName: "captionTime"
                                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                                    text: row.isEmptyRow ? "" : row.modelData.timeText
                                    font.pixelSize: 11
                                    color: SemanticColors.secondaryLabel
                                }
                            }
                        }
                    }
                }
            }
        }

        BounceButton {
            objectName: "generateButton"
            width: body.width
            enabled: !engine.isTranscribing
            onClicked: AutoCaptionsStudio.generateCaptions(studio.viewModel, studio.selectedStyle)
            contentItem: Rectangle {
                implicitHeight: generateLabel.implicitHeight + 32
                radius: 16
                color: BrandPalette.quivendaBlue
                Row {
                    id: generateLabel
                    anchors.centerIn: parent
                    spacing: 8
                    SymbolImage {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "waveform.badge.mic"
                        pointSize: 16
                        weight: Font.Bold
                        color: "white"
                    }
                    Text {
                        objectName: "generateTitle"
                        anchors.verticalCenter: parent.verticalCenter
                        text: engine.isTranscribing ? "Transcribing Audio..." : "Generate Auto-Captions"
                        font.pixelSize: 16
                        font.weight: Font.Bold
                        color: "white"
                    }
                }
            }
        }
    }

    component SectionCaption: Text {
        font.pixelSize: 11
        font.weight: Font.Bold
        color: SemanticColors.secondaryLabel
    }
}
