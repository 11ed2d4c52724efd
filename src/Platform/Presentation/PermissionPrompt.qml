import QtQuick
import Quivenda

// A permission prompt drawn over the app's window while a request waits for the user's
// answer: a title, an explanation and two buttons.
Item {
    id: prompt

    required property string title
    required property string message
    property string allowTitle: "Allow"
    // Names of the two buttons, for tests.
    property string denyButtonName
    property string allowButtonName

    signal answered(bool allowed)

    z: 1001

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.4)
        MouseArea { anchors.fill: parent }
    }

    Rectangle {
        id: panel
        anchors.centerIn: parent
        width: 270
        height: content.implicitHeight
        radius: 14
        color: SemanticColors.dark ? "#2C2C2E" : "#F2F2F7"

        Column {
            id: content
            width: parent.width

            Column {
                width: parent.width
                topPadding: 20
                bottomPadding: 18
                leftPadding: 16
                rightPadding: 16
                spacing: 6
                Text {
                    width: parent.width - 32
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: prompt.title
                    font.pixelSize: 17
                    font.weight: Font.DemiBold
                    color: SemanticColors.label
                }
                Text {
                    width: parent.width - 32
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: prompt.message
                    font.pixelSize: 13
                    color: SemanticColors.label
                }
            }

            Repeater {
                model: [
                    { title: "Don't Allow", allowed: false, name: prompt.denyButtonName },
                    { title: prompt.allowTitle, allowed: true, name: prompt.allowButtonName }
                ]
                Item {
                    required property var modelData
                    width: content.width
                    height: 44
                    objectName: modelData.name
                    Rectangle {
                        width: parent.width
                        height: 1
                        color: SemanticColors.separator
                    }
                    Text {
                        anchors.centerIn: parent
                        text: parent.modelData.title
                        font.pixelSize: 17
                        font.weight: parent.modelData.allowed ? Font.DemiBold : Font.Normal
                        color: SemanticColors.blue
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: prompt.answered(parent.modelData.allowed)
                    }
                }
            }
        }
    }
}
