import QtQuick
import QtQuick.Window
import Quivenda

// A row of a ListSection. A row with `isButton` is tappable across its whole width and
// highlights while pressed (the list button's default style); others only show content.
// The hairline below it starts at `separatorInset`, under the row's text.
Item {
    id: row

    property bool isButton: false
    property bool showsSeparator: true
    property string positionInGroup: "only"
    property real separatorInset: 20
    property real horizontalPadding: 20
    property real verticalPadding: 8
    default property alias content: contentSlot.data
    readonly property bool pressed: tap.pressed
    signal clicked()

    width: parent ? parent.width : 0
    implicitHeight: Math.max(44, contentSlot.childrenRect.height + 2 * verticalPadding)
    height: implicitHeight

    Rectangle {
        anchors.fill: parent
        visible: row.isButton && tap.pressed
        color: (SemanticColors.dark ? "#3A3A3C" : "#D1D1D6")
        // Round only the group's outer corners; the group clips nothing for us there.
        radius: row.positionInGroup === "middle" ? 0 : 10
        Rectangle {
            visible: row.positionInGroup === "first" || row.positionInGroup === "last"
            color: parent.color
            anchors { left: parent.left; right: parent.right }
            height: 10
            y: row.positionInGroup === "first" ? parent.height - height : 0
        }
    }

    Item {
        id: contentSlot
        anchors {
            left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter
            leftMargin: row.horizontalPadding; rightMargin: row.horizontalPadding
        }
        height: childrenRect.height
    }

    // One device pixel, as the phone's hairline: a fixed half point vanishes on a 1x screen.
    Rectangle {
        objectName: "rowSeparator"
        visible: row.showsSeparator
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: row.separatorInset }
        height: 1 / Screen.devicePixelRatio
        color: SemanticColors.separator
    }

    // A MouseArea, not a pointer handler: Qt 6.4's modal popups (an open alert) let taps
    // through to handlers beneath them, but not to mouse areas.
    MouseArea {
        id: tap
        anchors.fill: parent
        enabled: row.isButton
        onClicked: row.clicked()
    }
}
