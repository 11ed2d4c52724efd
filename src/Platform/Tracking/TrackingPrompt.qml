import QtQuick
import Quivenda

// The tracking permission prompt, drawn over the app's window while a request waits for
// the user's answer.
Item {
    id: prompt

    visible: TrackingAuthorization.isPromptShown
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
                    text: "Let Quivenda use your activity to pick its ads?"
                    font.pixelSize: 17
                    font.weight: Font.DemiBold
                    color: SemanticColors.label
                }
                Text {
                    width: parent.width - 32
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: "Quivenda is free and shows ads. With your permission they can be matched to what you make in the app. Your answer is kept on this device."
                    font.pixelSize: 13
                    color: SemanticColors.label
                }
            }

            Repeater {
                model: [
                    { title: "Don't Allow", allowed: false, name: "denyTrackingButton" },
                    { title: "Allow", allowed: true, name: "allowTrackingButton" }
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
                        onClicked: TrackingAuthorization.answer(parent.modelData.allowed)
                    }
                }
            }
        }
    }
}
