import QtQuick
import Quivenda

// The export sheet: resolution and frame-rate choice, the rewarded 4K offer, the export's
// progress and error text and the sponsored card. It is content for a Sheet, made anew for
// each presentation, and closes itself by emitting dismissRequested().
//
//   Sheet {
//       isPresented: editor.showingExport
//       onDismissed: editor.showingExport = false
//       content: Component {
//           CustomExportSheet { exportEngine: editor.engine; project: editor.session.project }
//       }
//   }
//
// `project` is copied as the sheet is made: later changes to it do not reach the export.
Item {
    id: sheet

    required property VideoExportEngine exportEngine
    required property var project
    signal dismissRequested()

    // For tests and tools that look at the sheet's state.
    readonly property ExportSheetViewModel viewModel: model

    ExportSheetViewModel {
        id: model
        exportEngine: sheet.exportEngine
        onDismissRequested: sheet.dismissRequested()
    }

    Component.onCompleted: {
        model.project = sheet.project
        model.appear()
    }

    NavigationStack {
        // Shown on a sheet, whose rounded, raised surface shows through.
        background: "transparent"
        anchors.fill: parent
        title: "Export Video"
        titleDisplayMode: "inline"
        cancellationAction: ToolbarButton {
            objectName: "cancelButton"
            text: "Cancel"
            onClicked: sheet.dismissRequested()
        }

        VerticalScrollView {
            objectName: "exportScroll"
            anchors.fill: parent
            showsIndicators: false

            Column {
                id: stack
                readonly property real innerWidth: width - 2 * padding
                width: parent.width
                padding: 24
                spacing: 20

                Rectangle {
                    objectName: "watermarkBadge"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: badgeRow.implicitWidth + 32
                    height: badgeRow.implicitHeight + 16
                    radius: height / 2
                    color: Qt.alpha(SemanticColors.green, 0.1)
                    Row {
                        id: badgeRow
                        anchors.centerIn: parent
                        spacing: 8
                        SymbolImage {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "checkmark.seal.fill"
                            pointSize: 13
                            color: SemanticColors.green
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "100% Watermark-Free Export • Free Studio"
                            font.pixelSize: 13
                            font.weight: Font.DemiBold
                            color: SemanticColors.secondaryLabel
                        }
                    }
                }

                Column {
                    width: stack.innerWidth
                    spacing: 10
                    Item {
                        width: parent.width
                        height: resolutionTitle.implicitHeight
                        Text {
                            id: resolutionTitle
                            text: "RESOLUTION"
                            font.pixelSize: 11
                            font.weight: Font.Bold
                            color: SemanticColors.secondaryLabel
                        }
                        Text {
                            objectName: "unlockedMark"
                            anchors.right: parent.right
                            visible: model.isUnlockedMarkShown
                            text: "✓ 4K Unlocked"
                            font.pixelSize: 11
                            font.weight: Font.Bold
                            color: SemanticColors.green
                        }
                    }
                    SegmentedPicker {
                        id: resolutionPicker
                        objectName: "resolutionPicker"
                        width: parent.width
                        label: "Resolution"
                        options: [
                            { label: "720p HD", value: model.hd720pLabel },
                            { label: "1080p Full HD", value: model.fullHD1080pLabel },
                            { label: model.is4KLocked ? "4K 💎" : "4K Ultra HD", value: model.ultraHD4KLabel }
                        ]
                        onActivated: value => model.selectedResolution = value
                    }
                    // A tap writes the picker's value itself; this keeps it following the model.
                    Binding { target: resolutionPicker; property: "currentValue"; value: model.selectedResolution }
                }

                BounceButton {
                    objectName: "offerCard"
                    visible: model.isOfferShown
                    width: stack.innerWidth
                    onClicked: model.triggerRewarded4KUnlock()
                    contentItem: Item {
                        implicitHeight: offerTexts.implicitHeight + 28
                        ContinuousRoundedRectangle {
                            id: offerShape
                            anchors.fill: parent
                            radius: 14
                            gradient: LinearGradientFill {
                                target: offerShape
                                startPoint: Qt.point(0, 0.5)
                                endPoint: Qt.point(1, 0.5)
                                GradientStop { position: 0; color: Color.hex("#7C3AED") }
                                GradientStop { position: 1; color: BrandPalette.quivendaBlue }
                            }
                        }
                        SymbolImage {
                            id: offerIcon
                            x: 14
                            anchors.verticalCenter: parent.verticalCenter
                            name: "play.rectangle.fill"
                            pointSize: 20
                            color: "white"
                        }
                        Column {
                            id: offerTexts
                            anchors { left: offerIcon.right; leftMargin: 12; right: offerLock.left; rightMargin: 12
                                      verticalCenter: parent.verticalCenter }
                            spacing: 2
                            Text {
                                width: parent.width
                                text: "Watch Short Ad to Unlock 4K Ultra-HD"
                                font.pixelSize: 13
                                font.weight: Font.Bold
                                color: "white"
                                wrapMode: Text.Wrap
                            }
                            Text {
                                width: parent.width
                                text: "720p & 1080p Full HD exports remain free anytime"
                                font.pixelSize: 11
                                color: Qt.rgba(1, 1, 1, 0.85)
                                wrapMode: Text.Wrap
                            }
                        }
                        SymbolImage {
                            id: offerLock
                            anchors { right: parent.right; rightMargin: 14; verticalCenter: parent.verticalCenter }
                            name: "lock.open.fill"
                            color: SemanticColors.yellow
                        }
                    }
                }

                Column {
                    width: stack.innerWidth
                    spacing: 10
                    Text {
                        text: "FRAME RATE"
                        font.pixelSize: 11
                        font.weight: Font.Bold
                        color: SemanticColors.secondaryLabel
                    }
                    SegmentedPicker {
                        id: fpsPicker
                        objectName: "fpsPicker"
                        width: parent.width
                        label: "Frame Rate"
                        options: [{ label: "30 FPS", value: 30 }, { label: "60 FPS Smooth", value: 60 }]
                        onActivated: value => model.selectedFps = value
                    }
                    Binding { target: fpsPicker; property: "currentValue"; value: model.selectedFps }
                }

                Text {
                    objectName: "adStatusNote"
                    visible: model.adStatusNote !== ""
                    width: stack.innerWidth
                    text: model.adStatusNote
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    color: SemanticColors.orange
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }

                Rectangle {
                    objectName: "progressCard"
                    visible: sheet.exportEngine.isExporting
                    width: stack.innerWidth
                    height: progressColumn.implicitHeight + 32
                    radius: 14
                    color: SemanticColors.elevatedSecondarySystemBackground
                    Column {
                        id: progressColumn
                        x: 16
                        y: 16
                        width: parent.width - 32
                        spacing: 12
                        LinearProgressView {
                            objectName: "progressBar"
                            width: parent.width
                            value: sheet.exportEngine.progress
                            tint: BrandPalette.quivendaBlue
                        }
                        Text {
                            objectName: "progressText"
                            width: parent.width
                            text: "Rendering Video: " + model.progressPercent(sheet.exportEngine.progress) + "%"
                            font.pixelSize: 14
                            font.weight: Font.Bold
                            color: BrandPalette.quivendaBlue
                            horizontalAlignment: Text.AlignHCenter
                        }
                        Text {
                            width: parent.width
                            text: "Processing frames on-device without cloud upload..."
                            font.pixelSize: 12
                            color: SemanticColors.secondaryLabel
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                        }
                    }
                }

                Text {
                    objectName: "errorText"
                    visible: model.errorText !== ""
                    width: stack.innerWidth
                    text: model.errorText
                    font.pixelSize: 12
                    color: SemanticColors.red
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }

                AdBannerCardView {
                    objectName: "bannerCard"
                    useMediumRectangle: false
                    cardColor: SemanticColors.elevatedSecondarySystemBackground
                    width: stack.innerWidth
                }

                BounceButton {
                    objectName: "exportButton"
                    width: stack.innerWidth
                    enabled: !sheet.exportEngine.isExporting
                    onClicked: model.handleExportTap()
                    contentItem: Item {
                        implicitHeight: exportLabel.implicitHeight + 32
                        Shadow {
                            target: exportShape
                            cornerRadius: 16
                            color: Qt.alpha(BrandPalette.quivendaBlue, 0.35)
                            radius: 8
                            offsetY: 4
                        }
                        ContinuousRoundedRectangle {
                            id: exportShape
                            anchors.fill: parent
                            radius: 16
                            color: BrandPalette.quivendaBlue
                        }
                        Row {
                            id: exportLabel
                            anchors.centerIn: parent
                            spacing: 8
                            SymbolImage {
                                anchors.verticalCenter: parent.verticalCenter
                                name: "square.and.arrow.up.fill"
                                pointSize: 16
                                weight: Font.Bold
                                color: "white"
                            }
                            Text {
                                objectName: "exportButtonText"
                                anchors.verticalCenter: parent.verticalCenter
                                text: sheet.exportEngine.isExporting ? "Exporting..." : "Export Video to Photos"
                                font.pixelSize: 16
                                font.weight: Font.Bold
                                color: "white"
                            }
                        }
                    }
                }
            }
        }
    }

    AlertDialog {
        objectName: "unlockAlert"
        isPresented: model.showingRewardPrompt
        onDismissed: model.showingRewardPrompt = false
        title: "Unlock 4K Ultra-HD Export"
        message: "Watch a brief video ad to unlock 4K Ultra-HD (2160p) export for this session, or export in 1080p Full HD free right away."
        buttons: [
            { text: "Watch Ad to Unlock 4K", action: () => model.triggerRewarded4KUnlock() },
            { text: "Export 1080p Free Instead", role: "cancel", action: () => model.exportFullHDInstead() }
        ]
    }
}
