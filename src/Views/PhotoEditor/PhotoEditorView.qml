import QtQuick
import Quivenda

// The photo studio: top bar, the canvas with the built-in picture and the session's
// strokes, the brush panel, and the tool strip. It owns the photo editing session, which
// lives exactly as long as the screen, and presents the background eraser on it. Saving
// writes the canvas as a PNG to the pictures folder; only a written file is confirmed,
// and the confirmation's OK asks for an interstitial before the studio closes.
Item {
    id: editor

    // The advertising manager; tests hand in a stand-in with the same three calls.
    property var adManager: AdMobManager
    readonly property PhotoEditorViewModel viewModel: session
    readonly property PhotoSaveEngine saveEngine: saver
    property bool showingEraserSheet: false
    property bool showingSaveAlert: false
    property bool showingSaveFailedAlert: false
    property string saveErrorText
    signal dismissRequested()

    objectName: "photoEditorView"

    function handleTool(tool) {
        if (tool === "Brushes")
            session.isBrushStudioActive = !session.isBrushStudioActive
        else if (tool === "Cutout")
            editor.showingEraserSheet = true
    }

    function save() {
        saver.startSave(session.brushStrokes, canvas.width, canvas.height)
    }

    PhotoEditorViewModel { id: session }

    PhotoSaveEngine {
        id: saver
        onSaveFinished: succeeded => {
            if (succeeded) {
                editor.showingSaveAlert = true
            } else {
                editor.saveErrorText = saver.errorMessage
                editor.showingSaveFailedAlert = true
            }
        }
    }

    Component.onCompleted: {
        adManager.preloadInterstitial()
        adManager.preloadRewarded()
    }

    Rectangle {
        anchors.fill: parent
        color: SemanticColors.systemBackground
    }

    Rectangle {
        id: topBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: bar.implicitHeight + 20
        color: SemanticColors.systemBackground

        Row {
            id: bar
            anchors { left: parent.left; right: parent.right; leftMargin: 16; rightMargin: 16; verticalCenter: parent.verticalCenter }
            spacing: 8

            PlainButton {
                id: cancel
                objectName: "cancelButton"
                anchors.verticalCenter: parent.verticalCenter
                onClicked: editor.dismissRequested()
                contentItem: Text {
                    text: "Cancel"
                    font.pixelSize: 15
                    font.weight: Font.Bold
                    color: SemanticColors.secondary
                }
            }
            Item {
                width: bar.width - cancel.width - compare.width - brush.width - saveButton.width - 4 * bar.spacing
                height: 1
            }
            PlainButton {
                id: compare
                objectName: "compareButton"
                anchors.verticalCenter: parent.verticalCenter
                contentItem: Rectangle {
                    implicitWidth: compareText.implicitWidth + 20
                    implicitHeight: compareText.implicitHeight + 10
                    radius: 8
                    color: SemanticColors.secondarySystemBackground
                    Text {
                        id: compareText
                        anchors.centerIn: parent
                        text: "Compare | Split"
                        font.pixelSize: 12
                        font.weight: Font.Bold
                        color: AppTint.color
                    }
                }
            }
            PlainButton {
                id: brush
                objectName: "brushButton"
                anchors.verticalCenter: parent.verticalCenter
                onClicked: session.isBrushStudioActive = !session.isBrushStudioActive
                contentItem: Item {
                    implicitWidth: brushSymbol.implicitWidth + 16
                    implicitHeight: brushSymbol.implicitHeight + 16
                    SymbolImage {
                        id: brushSymbol
                        objectName: "brushSymbol"
                        anchors.centerIn: parent
                        name: "paintbrush.pointed.fill"
                        pointSize: 16
                        color: session.isBrushStudioActive ? BrandPalette.quivendaBlue : SemanticColors.primary
                    }
                }
            }
            BounceButton {
                id: saveButton
                objectName: "saveButton"
                anchors.verticalCenter: parent.verticalCenter
                enabled: !saver.isSaving
                onClicked: editor.save()
                contentItem: Item {
                    implicitWidth: saveSymbol.implicitWidth + 16
                    implicitHeight: saveSymbol.implicitHeight + 16
                    SymbolImage {
                        id: saveSymbol
                        anchors.centerIn: parent
                        name: "square.and.arrow.down.fill"
                        pointSize: 16
                        weight: Font.Bold
                        color: BrandPalette.quivendaBlue
                    }
                }
            }
        }
    }

    Item {
        id: canvas
        objectName: "photoCanvas"
        anchors { left: parent.left; right: parent.right; top: topBar.bottom; bottom: brushPanel.visible ? brushPanel.top : menu.top }
        clip: true

        readonly property rect pictureRect: saver.pictureRect(width, height)

        Rectangle {
            anchors.fill: parent
            color: Color.hex("#0F172A")
        }
        AssetImage {
            objectName: "canvasPicture"
            name: saver.pictureName
            x: canvas.pictureRect.x
            y: canvas.pictureRect.y
            width: canvas.pictureRect.width
            height: canvas.pictureRect.height
        }
        BrushStrokeLayer {
            objectName: "strokeLayer"
            anchors.fill: parent
            strokes: session.brushStrokes
        }
    }

    Rectangle {
        id: brushPanel
        objectName: "brushPanel"
        anchors { left: parent.left; right: parent.right; bottom: menu.top }
        visible: session.isBrushStudioActive
        height: Math.max(sizeSlider.implicitHeight, colorPicker.implicitHeight, sizeLabel.implicitHeight) + 16
        color: Qt.rgba(0, 0, 0, 0.85)

        Row {
            anchors { left: parent.left; right: parent.right; leftMargin: 16; rightMargin: 16; verticalCenter: parent.verticalCenter }
            spacing: 16

            Text {
                id: sizeLabel
                anchors.verticalCenter: parent.verticalCenter
                text: "Brush Size"
                font.pixelSize: 12
                font.weight: Font.Bold
                color: "white"
            }
            Slider {
                id: sizeSlider
                objectName: "brushSizeSlider"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - sizeLabel.width - colorPicker.width - 2 * parent.spacing
                from: 2
                to: 40
                value: session.currentBrushSize
                tint: BrandPalette.quivendaBlue
                onMoved: session.currentBrushSize = value
            }
            ColorPicker {
                id: colorPicker
                objectName: "brushColorPicker"
                anchors.verticalCenter: parent.verticalCenter
                color: session.currentBrushColor
                supportsOpacity: true
                onPicked: chosen => session.currentBrushColor = chosen
            }
        }
    }

    PhotoBottomMenuView {
        id: menu
        objectName: "photoBottomMenu"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: implicitHeight
        selectedTool: session.activeTool
        onSelectedToolWritten: tool => session.activeTool = tool
        onToolSelected: tool => editor.handleTool(tool)
    }

    Sheet {
        id: eraserSheet
        objectName: "eraserSheet"
        isPresented: editor.showingEraserSheet
        onDismissed: editor.showingEraserSheet = false
        content: Component {
            BackgroundEraserView {
                viewModel: session
            }
        }
    }

    AlertDialog {
        objectName: "saveAlert"
        isPresented: editor.showingSaveAlert
        onDismissed: editor.showingSaveAlert = false
        title: "Photo Saved"
        message: "High-resolution watermark-free photo saved to your Camera Roll."
        buttons: [{
            text: "OK",
            role: "cancel",
            action: () => editor.adManager.showInterstitialAfterExport(() => editor.dismissRequested())
        }]
    }

    AlertDialog {
        objectName: "saveFailedAlert"
        isPresented: editor.showingSaveFailedAlert
        onDismissed: editor.showingSaveFailedAlert = false
        title: "Photo Not Saved"
        message: editor.saveErrorText
        buttons: [{ text: "OK", role: "cancel" }]
    }
}
