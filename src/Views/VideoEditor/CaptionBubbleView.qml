import QtQuick
import Quivenda

// One caption line as the preview canvas shows it: heavy yellow text on a dark rounded
// bubble that follows the text's size. `caption` is one of PreviewCanvasModel's caption maps.
Item {
    id: bubble

    required property var caption
    // The widest the text may lay out before it wraps.
    property real maximumTextWidth: Infinity

    implicitWidth: label.width + 32
    implicitHeight: label.height + 16

    Shadow {
        target: face
        cornerRadius: 12
        color: Qt.rgba(0, 0, 0, 0.9)
        radius: 4
        offsetY: 2
    }
    ContinuousRoundedRectangle {
        id: face
        anchors.fill: parent
        radius: 12
        color: Qt.rgba(0, 0, 0, 0.75)
    }
    Text {
        id: label
        objectName: "captionText"
        x: 16
        y: 8
        width: Math.min(implicitWidth, bubble.maximumTextWidth)
        text: bubble.caption.fullText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font.family: Fonts.rounded
        font.pixelSize: 24
        font.weight: Font.Black
        color: SemanticColors.yellow
    }
}
