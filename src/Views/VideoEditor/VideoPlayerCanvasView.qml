import QtQuick
import Qt5Compat.GraphicalEffects
import Quivenda

// The editor's preview: a black stage with a box of the project's aspect ratio fitted and
// centred in it, a placeholder for the picture, and over it the overlays and captions whose
// time window holds the session's current time. It draws no video and takes no input.
Rectangle {
    id: canvas

    required property VideoEditorViewModel viewModel
    readonly property rect box: layout.box

    color: "black"
    // Overlays and captions may reach past the box; the stage's own edges stop them.
    clip: true

    PreviewCanvasModel {
        id: layout
        session: canvas.viewModel
        canvasSize: Qt.size(canvas.width, canvas.height)
    }

    Rectangle {
        id: backdrop
        objectName: "canvasBox"
        x: canvas.box.x
        y: canvas.box.y
        width: canvas.box.width
        height: canvas.box.height
        color: Color.hex("#1E293B")

        Column {
            anchors.centerIn: parent
            spacing: 8
            SymbolImage {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "film.fill"
                pointSize: 36
                color: Qt.rgba(1, 1, 1, 0.4)
            }
            Text {
                objectName: "canvasLabel"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Canvas (" + layout.aspectRatioLabel + ")"
                font.pixelSize: 12
                font.weight: Font.Bold
                color: Qt.rgba(1, 1, 1, 0.6)
            }
        }
    }

    Repeater {
        objectName: "overlayRepeater"
        model: layout.overlays
        delegate: Text {
            required property var modelData
            objectName: "overlay_" + modelData.id
            x: canvas.box.x + canvas.box.width * modelData.posX - width / 2
            y: canvas.box.y + canvas.box.height * modelData.posY - height / 2
            width: Math.min(implicitWidth, canvas.width)
            text: modelData.content
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            // Texts that are emoji only take the colour font whole; mixed texts fall back to it
            // glyph by glyph.
            font.family: modelData.isEmoji ? Fonts.emoji : Fonts.system
            font.pixelSize: Math.max(1, modelData.fontSize)
            font.weight: Font.Bold
            color: modelData.textColor
            layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
            layer.effect: DropShadow {
                color: Qt.rgba(0, 0, 0, 0.8)
                radius: 3
                samples: 7
                verticalOffset: 2
                transparentBorder: true
            }
        }
    }

    Repeater {
        objectName: "captionRepeater"
        model: layout.captions
        delegate: CaptionBubbleView {
            required property var modelData
            objectName: "caption_" + modelData.id
            caption: modelData
            maximumTextWidth: canvas.width - 32
            x: canvas.box.x + canvas.box.width * 0.5 - width / 2
            y: canvas.box.y + canvas.box.height * modelData.posY - height / 2
            width: implicitWidth
            height: implicitHeight
        }
    }
}
