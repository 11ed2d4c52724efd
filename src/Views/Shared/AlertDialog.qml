import QtQuick
import QtQuick.Templates as T
import QtQuick.Window
import Quivenda

// An alert driven by a flag: shown while `isPresented` is true, centred over the whole
// window, with a title, a message and its buttons. `buttons` is a list of
// { text, role, action }, role "cancel" (drawn bold), "destructive" (drawn red) or
// plain. Any button runs its action and then closes the alert: dismissed() tells the
// owner to clear its flag. Escape answers it as the cancel button would (an alert with a
// single button takes that one); without either it only closes. Two buttons stand side by
// side when both texts fit, else one above the other, as with more.
//
//   AlertDialog {
//       isPresented: view.showingTerms
//       onDismissed: view.showingTerms = false
//       title: "Terms of Use"; message: "..."
//       buttons: [{ text: "Accept", role: "cancel" }]
//   }
Item {
    id: alert

    property bool isPresented: false
    property string title
    property string message
    property var buttons: []
    signal dismissed()
    // The popup itself, for tests and tools that look at what is on screen.
    readonly property alias popup: popup

    function escapeButtonIndex() {
        const cancel = buttons.findIndex(button => button.role === "cancel")
        return cancel >= 0 ? cancel : (buttons.length === 1 ? 0 : -1)
    }

    function trigger(index) {
        const button = buttons[index]
        if (button && button.action)
            button.action()
        dismissed()
    }

    T.Popup {
        id: popup
        parent: T.Overlay.overlay
        visible: alert.isPresented
        modal: true
        dim: true
        closePolicy: T.Popup.NoAutoClose
        anchors.centerIn: parent
        width: 270
        padding: 0
        // The templates give a popup no size of its own.
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        implicitHeight: implicitContentHeight + topPadding + bottomPadding

        T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.2) }

        enter: Transition {
            NumberAnimation { property: "scale"; from: 1.15; to: 1; duration: 180; easing.type: Easing.OutCubic }
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 180 }
        }
        exit: Transition {
            NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 150 }
        }

        background: Rectangle {
            radius: 14
            color: SemanticColors.dark ? "#2C2C2E" : "#F0F0F2"
        }

        contentItem: Column {
            width: 270

            // Only the topmost modal popup's shortcuts fire, so this never reaches past
            // another alert or menu above it.
            Shortcut {
                sequences: [StandardKey.Cancel]
                enabled: popup.opened
                onActivated: alert.trigger(alert.escapeButtonIndex())
            }

            Item { width: 1; height: 19 }
            Text {
                x: 16
                width: parent.width - 32
                text: alert.title
                font.pixelSize: 17
                font.weight: Font.DemiBold
                color: SemanticColors.label
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            Item { width: 1; height: alert.message.length > 0 ? 2 : 0 }
            Text {
                x: 16
                width: parent.width - 32
                visible: alert.message.length > 0
                text: alert.message
                font.pixelSize: 13
                lineHeight: 1.1
                color: SemanticColors.label
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            Item { width: 1; height: 19 }

            // Two buttons stand side by side when both texts fit in half the width.
            FontMetrics {
                id: buttonMetrics
                font.pixelSize: 17
                font.weight: Font.DemiBold
            }
            Grid {
                id: buttonGrid
                readonly property bool isSideBySide: alert.buttons.length === 2
                    && alert.buttons.every(button => buttonMetrics.advanceWidth(button.text) <= width / 2 - 16)
                columns: isSideBySide ? 2 : 1
                width: parent.width

                Repeater {
                    model: alert.buttons
                    delegate: Item {
                        id: alertButton
                        required property var modelData
                        required property int index

                        objectName: "alertButton_" + modelData.text
                        width: buttonGrid.isSideBySide ? buttonGrid.width / 2 : buttonGrid.width
                        height: 44

                        Rectangle {
                            anchors.fill: parent
                            color: SemanticColors.dark ? Qt.rgba(1, 1, 1, 0.08) : Qt.rgba(0, 0, 0, 0.06)
                            visible: buttonTap.pressed
                        }
                        Rectangle {
                            anchors { left: parent.left; right: parent.right; top: parent.top }
                            height: 1 / Screen.devicePixelRatio
                            color: SemanticColors.separator
                        }
                        Rectangle {
                            visible: buttonGrid.isSideBySide && alertButton.index === 1
                            anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
                            width: 1 / Screen.devicePixelRatio
                            color: SemanticColors.separator
                        }
                        Text {
                            anchors.centerIn: parent
                            text: alertButton.modelData.text
                            font.pixelSize: 17
                            font.weight: alertButton.modelData.role === "cancel" ? Font.DemiBold : Font.Normal
                            color: alertButton.modelData.role === "destructive" ? SemanticColors.red : AppTint.color
                        }
                        MouseArea {
                            anchors.fill: parent
                            id: buttonTap
                            onClicked: alert.trigger(alertButton.index)
                        }
                    }
                }
            }
        }
    }
}
