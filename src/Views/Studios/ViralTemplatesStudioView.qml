import QtQuick
import Quivenda

// The templates studio: the built-in beat templates as a two-column grid of cards.
// A card applies its template's title and aspect ratio to the session's project and
// closes the sheet; "Cancel" closes it with no change. Nothing is recorded for undo.
NavigationStack {
    id: studio
    // Shown on a sheet, whose rounded, raised surface shows through.
    background: "transparent"

    required property VideoEditorViewModel viewModel
    readonly property var templates: TemplatesStudio.templates
    signal dismissRequested()

    title: "Viral Reel Templates"
    titleDisplayMode: "inline"
    cancellationAction: ToolbarButton {
        objectName: "cancelButton"
        text: "Cancel"
        onClicked: studio.dismissRequested()
    }

    function applyTemplate(templateId) {
        TemplatesStudio.applyTemplate(viewModel, templateId)
        dismissRequested()
    }

    VerticalScrollView {
        id: scroll
        objectName: "templatesScroll"
        anchors.fill: parent
        showsIndicators: false

        Column {
            width: scroll.width
            spacing: 20
            bottomPadding: 20

            Text {
                objectName: "introText"
                x: 16
                width: parent.width - 32
                text: "Choose a trending social template. Quivenda will automatically cut and align your clips to the musical beat drops."
                font.pixelSize: 14
                color: SemanticColors.secondaryLabel
                wrapMode: Text.Wrap
            }

            LazyGrid {
                id: grid
                objectName: "templateGrid"
                x: 16
                width: parent.width - 32
                columns: 2
                columnSpacing: 8
                rowSpacing: 16
                rowHeight: 100
                sizesRowsToContent: true
                model: studio.templates
                delegate: templateCard
            }
        }
    }

    Component {
        id: templateCard

        BounceButton {
            id: card
            property var cellData
            objectName: cellData ? "templateCard_" + cellData.id : ""
            onClicked: studio.applyTemplate(cellData.id)

            contentItem: Rectangle {
                implicitHeight: cardColumn.implicitHeight
                color: SemanticColors.elevatedSecondarySystemBackground
                radius: 20

                Column {
                    id: cardColumn
                    width: parent.width
                    padding: 10
                    spacing: 8

                    Item {
                        width: cardColumn.width - 20
                        height: 180

                        ContinuousRoundedRectangle {
                            id: header
                            anchors.fill: parent
                            radius: 16
                            gradient: LinearGradientFill {
                                target: header
                                GradientStop { position: 0; color: BrandPalette.quivendaBlue }
                                GradientStop { position: 1; color: SemanticColors.purple }
                            }
                        }
                        Rectangle {
                            x: 10
                            y: 10
                            width: badgeText.implicitWidth + 16
                            height: badgeText.implicitHeight + 8
                            radius: height / 2
                            color: Qt.rgba(0, 0, 0, 0.6)
                            Text {
                                id: badgeText
                                objectName: "badgeText"
                                anchors.centerIn: parent
                                text: "🔥 " + (card.cellData ? card.cellData.category : "")
                                font.pixelSize: 10
                                font.weight: Font.Bold
                                color: "white"
                            }
                        }
                    }
                    Text {
                        objectName: "titleText"
                        width: cardColumn.width - 20
                        text: card.cellData ? card.cellData.title : ""
                        font.pixelSize: 14
                        font.weight: Font.Bold
                        color: SemanticColors.label
                        wrapMode: Text.Wrap
                    }
                    Row {
                        spacing: 8
                        Text {
                            objectName: "clipsText"
                            text: card.cellData ? card.cellData.clipsText : ""
                            font.pixelSize: 12
                            color: SemanticColors.secondaryLabel
                        }
                        Text {
                            text: "•"
                            font.pixelSize: 12
                            color: SemanticColors.secondaryLabel
                        }
                        Text {
                            objectName: "durationText"
                            text: card.cellData ? card.cellData.durationText : ""
                            font.pixelSize: 12
                            color: SemanticColors.secondaryLabel
                        }
                    }
                }
            }
        }
    }
}
