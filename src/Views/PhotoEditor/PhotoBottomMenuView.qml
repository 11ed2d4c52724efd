import QtQuick
import Quivenda

// The photo studio's tool strip: the 14 tools in one horizontally scrolling row, the
// selected one in the brand blue. A tap first writes the selection through
// selectedToolWritten (the owner stores it and `selectedTool` follows), then reports the
// tool through toolSelected.
Rectangle {
    id: menu

    property string selectedTool
    signal selectedToolWritten(string tool)
    signal toolSelected(string tool)

    color: SemanticColors.systemBackground
    implicitHeight: strip.contentHeight + 12

    Flickable {
        id: strip
        objectName: "toolStrip"
        anchors { fill: parent; topMargin: 6; bottomMargin: 6 }
        contentWidth: tools.implicitWidth
        contentHeight: tools.implicitHeight
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.DragOverBounds
        clip: true

        Row {
            id: tools
            leftPadding: 10
            rightPadding: 10
            spacing: 4

            Repeater {
                model: PhotoStudioLists.tools
                delegate: BounceButton {
                    id: toolButton
                    required property var modelData
                    readonly property bool isSelected: modelData.title === menu.selectedTool

                    objectName: "tool_" + modelData.title
                    onClicked: {
                        menu.selectedToolWritten(modelData.title)
                        menu.toolSelected(modelData.title)
                    }

                    contentItem: Rectangle {
                        implicitWidth: Math.max(64, label.implicitWidth) + 8
                        implicitHeight: label.implicitHeight + 16
                        radius: 10
                        color: toolButton.isSelected ? Qt.alpha(BrandPalette.quivendaBlue, 0.08) : "transparent"

                        Column {
                            id: label
                            anchors.centerIn: parent
                            spacing: 4
                            readonly property color tint: toolButton.isSelected ? BrandPalette.quivendaBlue : SemanticColors.primary

                            SymbolImage {
                                anchors.horizontalCenter: parent.horizontalCenter
                                height: 24
                                name: toolButton.modelData.iconName
                                pointSize: 20
                                weight: toolButton.isSelected ? Font.Bold : Font.Normal
                                color: label.tint
                            }
                            Text {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: toolButton.modelData.title
                                font.pixelSize: 11
                                font.weight: toolButton.isSelected ? Font.Bold : Font.Medium
                                color: label.tint
                                maximumLineCount: 1
                                elide: Text.ElideRight
                            }
                        }
                    }
                }
            }
        }
    }

    // Laid over the strip's top edge, across the full width.
    Rectangle {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 1
        color: SemanticColors.separator
    }
}
