import QtQuick
import Quivenda

// The background eraser sheet over the photo editing session it is given (and does not
// own): the cursor offset and Reset, the current image over the checkerboard, the colour
// tolerance for Auto-Color and Magic, and the five eraser modes. AI-Auto runs the
// session's cut-out on every tap. Everything it shows is the session's.
NavigationStack {
    id: eraser
    // Shown on a sheet, whose rounded, raised surface shows through.
    background: "transparent"

    required property PhotoEditorViewModel viewModel
    signal dismissRequested()

    // Each mode's symbol, in the order of the session's modes.
    readonly property var modeSymbols: [
        { mode: "AI-Auto", symbol: "wand.and.stars" },
        { mode: "Auto-Color", symbol: "eyedropper.halffull" },
        { mode: "Magic", symbol: "sparkles" },
        { mode: "Manual", symbol: "eraser" },
        { mode: "Repair", symbol: "paintbrush.fill" }
    ]
    readonly property bool showsTolerance: viewModel.eraserMode === "Auto-Color" || viewModel.eraserMode === "Magic"

    function symbolFor(mode) {
        const entry = modeSymbols.find(item => item.mode === mode)
        if (!entry)
            return ""
        return entry.symbol
    }

    function chooseMode(mode) {
        viewModel.eraserMode = mode
        if (mode === "AI-Auto")
            viewModel.applyAiCutout()
    }

    objectName: "backgroundEraserView"
    title: "Background Eraser"
    titleDisplayMode: "inline"
    confirmationAction: ToolbarButton {
        objectName: "eraserDone"
        text: "Done"
        isConfirmation: true
        onClicked: eraser.dismissRequested()
    }

    Rectangle {
        id: offsetBand
        objectName: "offsetBand"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: Math.max(offsetText.implicitHeight, offsetSlider.implicitHeight, reset.implicitHeight) + 16
        color: SemanticColors.elevatedSecondarySystemBackground

        Row {
            id: offsetRow
            anchors { left: parent.left; right: parent.right; leftMargin: 16; rightMargin: 16; verticalCenter: parent.verticalCenter }
            spacing: 16

            Text {
                id: offsetText
                objectName: "offsetText"
                anchors.verticalCenter: parent.verticalCenter
                text: "Cursor Offset: 0px"
                font.pixelSize: 11
                font.weight: Font.Bold
                color: SemanticColors.secondary
            }
            Slider {
                id: offsetSlider
                objectName: "offsetSlider"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, Math.min(160, offsetRow.width - offsetText.width - reset.width - 2 * offsetRow.spacing))
                from: 0
                to: 100
                value: eraser.viewModel.eraserOffset
                tint: BrandPalette.quivendaBlue
                onMoved: eraser.viewModel.eraserOffset = value
            }
            Item {
                width: offsetRow.width - offsetText.width - offsetSlider.width - reset.width - 3 * offsetRow.spacing
                height: 1
            }
            PlainButton {
                id: reset
                objectName: "resetButton"
                anchors.verticalCenter: parent.verticalCenter
                contentItem: Text {
                    text: "Reset"
                    font.pixelSize: 13
                    font.weight: Font.Bold
                    color: AppTint.color
                }
                onClicked: eraser.viewModel.resetToOriginal()
            }
        }
    }

    Item {
        id: preview
        objectName: "previewBand"
        anchors { left: parent.left; right: parent.right; top: offsetBand.bottom; bottom: controls.top }
        clip: true

        CheckerboardView {
            anchors.fill: parent
        }
        FittedImageLayer {
            id: previewImage
            objectName: "previewImage"
            anchors.fill: parent
            padding: 16
            image: eraser.viewModel.currentImage
        }
        SymbolImage {
            objectName: "previewPlaceholder"
            anchors.centerIn: parent
            visible: !previewImage.hasImage
            name: "photo.badge.checkmark"
            pointSize: 48
            color: SemanticColors.secondary
        }
    }

    Rectangle {
        id: controls
        objectName: "controlsBand"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: controlColumn.implicitHeight + 28
        color: SemanticColors.elevatedSystemBackground

        Column {
            id: controlColumn
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
            spacing: 12

            Column {
                objectName: "toleranceBlock"
                width: parent.width
                visible: eraser.showsTolerance

                Item {
                    x: 16
                    width: parent.width - 32
                    height: toleranceTitle.implicitHeight
                    Text {
                        id: toleranceTitle
                        text: "Color Tolerance"
                        font.pixelSize: 12
                        font.weight: Font.Bold
                        color: SemanticColors.primary
                    }
                    Text {
                        objectName: "toleranceReadout"
                        anchors.right: parent.right
                        text: Math.trunc(eraser.viewModel.eraserTolerance).toString()
                        font.family: Fonts.monospaced
                        font.pixelSize: 12
                        font.weight: Font.Bold
                        color: BrandPalette.quivendaBlue
                    }
                }
                Slider {
                    objectName: "toleranceSlider"
                    x: 16
                    width: parent.width - 32
                    from: 5
                    to: 80
                    stepSize: 1
                    value: eraser.viewModel.eraserTolerance
                    tint: BrandPalette.quivendaBlue
                    onMoved: eraser.viewModel.eraserTolerance = value
                }
            }

            Row {
                id: modeRow
                x: 16
                width: parent.width - 32
                spacing: 10

                Repeater {
                    model: PhotoStudioLists.eraserModes
                    delegate: BounceButton {
                        id: modeButton
                        required property string modelData
                        readonly property bool isSelected: modelData === eraser.viewModel.eraserMode

                        objectName: "mode_" + modelData
                        width: (modeRow.width - 4 * modeRow.spacing) / 5
                        onClicked: eraser.chooseMode(modelData)

                        contentItem: Item {
                            implicitWidth: modeButton.width
                            implicitHeight: modeLabel.implicitHeight + 16
                            ContinuousRoundedRectangle {
                                anchors.fill: parent
                                radius: 10
                                color: modeButton.isSelected ? BrandPalette.quivendaBlue : SemanticColors.elevatedSecondarySystemBackground
                            }
                            Column {
                                id: modeLabel
                                anchors.centerIn: parent
                                width: parent.width
                                spacing: 4
                                readonly property color tint: modeButton.isSelected ? "white" : SemanticColors.primary
                                SymbolImage {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    name: eraser.symbolFor(modeButton.modelData)
                                    pointSize: 16
                                    weight: Font.Bold
                                    color: modeLabel.tint
                                }
                                Text {
                                    width: parent.width
                                    horizontalAlignment: Text.AlignHCenter
                                    text: modeButton.modelData
                                    font.pixelSize: 11
                                    font.weight: Font.Bold
                                    color: modeLabel.tint
                                    elide: Text.ElideRight
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
