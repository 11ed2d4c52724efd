import QtQuick
import Quivenda

// A navigation bar over content. The title shows large under the bar ("large", the
// platform's default display) or small in the bar ("inline"). Two toolbar places take
// any item: `cancellationAction` at the leading edge and `confirmationAction` at the
// trailing edge (usually ToolbarButtons).
//
//   NavigationStack {
//       title: "About"; titleDisplayMode: "inline"
//       confirmationAction: ToolbarButton { text: "Done"; isConfirmation: true }
//       VerticalScrollView { anchors.fill: parent }
//   }
Item {
    id: stack

    property string title
    property string titleDisplayMode: "large"
    property Item cancellationAction
    property Item confirmationAction
    property color background: SemanticColors.systemBackground
    default property alias content: contentArea.data
    readonly property bool isInline: titleDisplayMode === "inline"

    Rectangle {
        anchors.fill: parent
        color: stack.background
    }

    Item {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: stack.isInline ? 44 : 96

        Item {
            id: barRow
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: 44

            Text {
                anchors.centerIn: parent
                visible: stack.isInline
                text: stack.title
                font.pixelSize: 17
                font.weight: Font.DemiBold
                color: SemanticColors.label
                elide: Text.ElideRight
                width: Math.min(implicitWidth, parent.width - 2 * 90)
                horizontalAlignment: Text.AlignHCenter
            }
            Item {
                id: leading
                anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                width: childrenRect.width
                height: childrenRect.height
            }
            Item {
                id: trailing
                anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                width: childrenRect.width
                height: childrenRect.height
            }
        }

        Text {
            visible: !stack.isInline
            anchors { left: parent.left; leftMargin: 16; bottom: parent.bottom; bottomMargin: 8 }
            text: stack.title
            font.pixelSize: 34
            font.weight: Font.Bold
            color: SemanticColors.label
        }
    }

    onCancellationActionChanged: if (cancellationAction) cancellationAction.parent = leading
    onConfirmationActionChanged: if (confirmationAction) confirmationAction.parent = trailing

    Item {
        id: contentArea
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
    }
}
