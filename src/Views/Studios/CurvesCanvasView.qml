import QtQuick
import QtQuick.Shapes
import Quivenda

// The colour grading studio's curves panel: a channel picker over a fixed picture of a
// tone curve on a grid. The picture reads nothing from the grading and takes no gesture;
// the channel only recolours the curve. The channel starts at RGB each time the panel
// is built.
Item {
    id: panel

    required property ColorGradingBinding colorGrading
    property int selectedChannel: 0

    readonly property var gridLines: ColorGradingStudio.curveGridLines
    readonly property var curve: ColorGradingStudio.curve
    readonly property color curveColor: {
        const name = ColorGradingStudio.channelColorName(selectedChannel)
        return name === "white" ? "white" : SemanticColors[name]
    }

    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: panel.width
        spacing: 16

        SegmentedPicker {
            objectName: "channelPicker"
            x: 16
            width: parent.width - 32
            label: "Channel"
            options: [
                { label: "RGB", value: 0 },
                { label: "Red", value: 1 },
                { label: "Green", value: 2 },
                { label: "Blue", value: 3 }
            ]
            currentValue: panel.selectedChannel
            onActivated: value => panel.selectedChannel = value
        }

        Item {
            id: canvas
            objectName: "curveCanvas"
            anchors.horizontalCenter: parent.horizontalCenter
            width: ColorGradingStudio.curvesCanvasSide
            height: ColorGradingStudio.curvesCanvasSide

            Rectangle {
                anchors.fill: parent
                radius: 16
                color: Color.hex("#0F172A")
            }

            Shape {
                anchors.fill: parent
                antialiasing: true
                layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
                layer.samples: 4

                component GridLine: ShapePath {
                    required property var line
                    strokeColor: Qt.rgba(1, 1, 1, 0.12)
                    strokeWidth: 1
                    fillColor: "transparent"
                    startX: line.x1
                    startY: line.y1
                    PathLine { x: line.x2; y: line.y2 }
                }

                GridLine { line: panel.gridLines[0] }
                GridLine { line: panel.gridLines[1] }
                GridLine { line: panel.gridLines[2] }
                GridLine { line: panel.gridLines[3] }
                GridLine { line: panel.gridLines[4] }
                GridLine { line: panel.gridLines[5] }

                ShapePath {
                    objectName: "curvePath"
                    strokeColor: panel.curveColor
                    strokeWidth: 3
                    fillColor: "transparent"
                    startX: panel.curve.start.x
                    startY: panel.curve.start.y
                    PathCubic {
                        control1X: panel.curve.control1.x
                        control1Y: panel.curve.control1.y
                        control2X: panel.curve.control2.x
                        control2Y: panel.curve.control2.y
                        x: panel.curve.end.x
                        y: panel.curve.end.y
                    }
                }
            }
        }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, parent.width - 32)
            text: "Drag control points to adjust dynamic range and contrast."
            font.family: Fonts.system
            font.pixelSize: 12
            color: SemanticColors.secondaryLabel
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
