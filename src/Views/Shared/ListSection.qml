import QtQuick
import Quivenda

// One group of an InsetGroupedList: an optional header shown as written, then its
// ListRows in one rounded group with hairlines between them.
Column {
    id: section

    property string header
    default property alias rows: group.data
    readonly property real inset: 20

    width: parent ? parent.width : 0
    spacing: 0
    topPadding: header.length > 0 ? 18 : 26

    Text {
        visible: section.header.length > 0
        x: section.inset + 16
        width: section.width - x - section.inset
        height: implicitHeight + 7
        verticalAlignment: Text.AlignTop
        text: section.header
        font.pixelSize: 13
        color: SemanticColors.secondaryLabel
        elide: Text.ElideRight
    }

    Item {
        x: section.inset
        width: section.width - 2 * section.inset
        height: group.implicitHeight

        Rectangle {
            anchors.fill: parent
            radius: 10
            color: SemanticColors.secondarySystemGroupedBackground
        }
        Column {
            id: group
            width: parent.width
            clip: true
            onChildrenChanged: section.markLastRow()
        }
    }

    function markLastRow() {
        const rows = group.children
        for (let i = 0; i < rows.length; ++i) {
            if (rows[i].hasOwnProperty("showsSeparator"))
                rows[i].showsSeparator = i < rows.length - 1
            if (rows[i].hasOwnProperty("positionInGroup"))
                rows[i].positionInGroup = rows.length === 1 ? "only"
                    : i === 0 ? "first" : i === rows.length - 1 ? "last" : "middle"
        }
    }
}
