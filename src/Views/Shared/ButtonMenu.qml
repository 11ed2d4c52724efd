import QtQuick
import QtQuick.Templates as T
import Quivenda

// A menu built from buttons: its `label` (any item) opens it with a tap; the menu lists
// `items`, each { text, symbol, role, action }, role "destructive" drawn red. Choosing an
// item closes the menu and runs that item's action once; a tap outside closes it and
// runs nothing.
Item {
    id: menu

    property Item label
    property var items: []
    readonly property bool isOpen: popup.opened
    readonly property alias popup: popup

    implicitWidth: label ? label.implicitWidth : 0
    implicitHeight: label ? label.implicitHeight : 0
    onLabelChanged: if (label) { label.parent = menu; label.anchors.centerIn = menu }

    function open() { popup.open() }
    function choose(index) {
        const item = items[index]
        popup.close()
        if (item && item.action)
            item.action()
    }

    // A MouseArea rather than a handler: it takes the press, so a button around the
    // menu (a tappable card) does not also see the tap.
    MouseArea {
        anchors.fill: parent
        onClicked: popup.open()
    }

    T.Popup {
        id: popup
        parent: T.Overlay.overlay
        modal: true
        dim: true
        closePolicy: T.Popup.CloseOnPressOutside | T.Popup.CloseOnEscape
        // Takes the keyboard while open, so Escape reaches it.
        focus: true
        width: 250
        padding: 0
        // The templates give a popup no size of its own.
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        implicitHeight: implicitContentHeight + topPadding + bottomPadding

        // Below the label, right-aligned with it, kept inside the window; placed when it
        // opens, since the label may have scrolled since.
        onAboutToShow: place()
        function place() {
            const corner = menu.mapToItem(parent, menu.width, menu.height)
            const top = menu.mapToItem(parent, 0, 0).y
            x = Math.max(8, Math.min(corner.x - width, parent.width - width - 8))
            y = corner.y + 4 + height > parent.height - 8 ? Math.max(8, top - height - 4) : corner.y + 4
        }

        T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.1) }

        enter: Transition {
            NumberAnimation { property: "scale"; from: 0.6; to: 1; duration: 180; easing.type: Easing.OutBack }
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 120 }
        }
        exit: Transition {
            NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 120 }
        }

        background: Rectangle {
            radius: 13
            color: SemanticColors.dark ? "#252527" : "#F2F2F4"
            border.width: 0.5
            border.color: Qt.rgba(0, 0, 0, 0.08)
        }

        contentItem: Column {
            Repeater {
                model: menu.items
                delegate: Item {
                    id: entry
                    required property var modelData
                    required property int index
                    readonly property color tone: modelData.role === "destructive" ? SemanticColors.red : SemanticColors.label

                    objectName: "menuItem_" + modelData.text
                    width: 250
                    height: 44

                    Rectangle {
                        anchors.fill: parent
                        radius: 13
                        visible: entryTap.pressed
                        color: SemanticColors.dark ? Qt.rgba(1, 1, 1, 0.1) : Qt.rgba(0, 0, 0, 0.08)
                    }
                    Rectangle {
                        visible: entry.index > 0
                        anchors { left: parent.left; right: parent.right; top: parent.top }
                        height: 0.5
                        color: SemanticColors.separator
                    }
                    Text {
                        anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                        text: entry.modelData.text
                        font.pixelSize: 17
                        color: entry.tone
                    }
                    SymbolImage {
                        anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                        visible: !!entry.modelData.symbol
                        name: entry.modelData.symbol || String()
                        pointSize: 15
                        color: entry.tone
                    }
                    MouseArea {
                        anchors.fill: parent
                        id: entryTap
                        onClicked: menu.choose(entry.index)
                    }
                }
            }
        }
    }
}
