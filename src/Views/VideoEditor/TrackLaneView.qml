import QtQuick
import Quivenda

// One tappable lane of the timeline: a dim symbol and label across the full width.
// `clicked` is its action.
BounceButton {
    id: lane

    property string title
    property string iconName

    objectName: "lane_" + title

    contentItem: Item {
        implicitWidth: row.implicitWidth + 24
        // 5 above and below rather than 6: the timeline's three lanes then fit its band.
        implicitHeight: row.implicitHeight + 10
        Rectangle {
            anchors.fill: parent
            radius: 8
            color: Qt.rgba(1, 1, 1, 0.06)
        }
        Row {
            id: row
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            SymbolImage {
                anchors.verticalCenter: parent.verticalCenter
                name: lane.iconName
                pointSize: 11
                weight: Font.Bold
                color: Qt.rgba(1, 1, 1, 0.6)
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: lane.title
                font.pixelSize: 11
                font.weight: Font.Medium
                color: Qt.rgba(1, 1, 1, 0.6)
            }
        }
    }
}
