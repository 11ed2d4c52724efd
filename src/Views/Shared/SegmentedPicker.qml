import QtQuick
import Quivenda

// A segmented picker: one row of segments, one of them chosen. `options` is a list of
// { label, value }. A tap on a segment chooses it at once and emits activated(value);
// `currentValue` follows the choice and may be set from outside.
Item {
    id: picker

    property string label
    property var options: []
    property var currentValue
    readonly property int currentIndex: indexOf(currentValue)
    signal activated(var value)

    implicitWidth: 300
    implicitHeight: 32

    Accessible.role: Accessible.PageTabList
    Accessible.name: label

    function indexOf(value) {
        for (let i = 0; i < options.length; ++i) {
            if (options[i].value === value)
                return i
        }
        return -1
    }

    function choose(index) {
        const value = options[index].value
        currentValue = value
        activated(value)
    }

    readonly property real segmentWidth: options.length > 0 ? width / options.length : width

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: Qt.rgba(118 / 255, 118 / 255, 128 / 255, SemanticColors.dark ? 0.24 : 0.12)
    }

    Rectangle {
        id: thumb
        visible: picker.currentIndex >= 0
        y: 2
        x: Math.max(0, picker.currentIndex) * picker.segmentWidth + 2
        width: picker.segmentWidth - 4
        height: parent.height - 4
        radius: 7
        color: SemanticColors.dark ? "#636366" : "#FFFFFF"
        border.width: 0.5
        border.color: Qt.rgba(0, 0, 0, 0.04)
        Behavior on x { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
    }

    Row {
        anchors.fill: parent
        Repeater {
            model: picker.options
            delegate: Item {
                id: segment
                required property var modelData
                required property int index
                readonly property bool isChosen: index === picker.currentIndex

                objectName: "segment_" + modelData.value
                width: picker.segmentWidth
                height: picker.height

                Rectangle {
                    // Hairlines between segments, hidden next to the chosen one.
                    visible: segment.index > 0 && !segment.isChosen && segment.index - 1 !== picker.currentIndex
                    anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                    width: 1
                    height: 16
                    color: Qt.rgba(142 / 255, 142 / 255, 147 / 255, 0.3)
                }
                Text {
                    anchors.centerIn: parent
                    text: segment.modelData.label
                    font.pixelSize: 13
                    font.weight: segment.isChosen ? Font.DemiBold : Font.Medium
                    color: SemanticColors.label
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: picker.choose(segment.index)
                }
            }
        }
    }
}
