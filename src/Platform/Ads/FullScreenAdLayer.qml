import QtQuick
import Quivenda

// Draws the house-ad network's full-screen ad over everything in the window, and takes
// every touch while one is up. The interstitial has a close button; the rewarded ad
// counts down to its reward and may be closed early, for no reward.
Item {
    id: adLayer

    readonly property var presentation: HouseAdNetwork.presentation
    readonly property bool isRewarded: presentation !== null
                                       && presentation.kind === HouseFullScreenPresentation.Rewarded

    visible: presentation !== null
    z: 1000

    MouseArea {
        anchors.fill: parent
        enabled: adLayer.visible
    }

    Rectangle {
        anchors.fill: parent
        color: "black"
    }

    Loader {
        anchors.fill: parent
        anchors.topMargin: 100
        anchors.bottomMargin: 120
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        active: adLayer.presentation !== null
        sourceComponent: HouseAdCreativeView {
            compact: false
            creative: adLayer.presentation ? adLayer.presentation.creative : undefined
        }
    }

    Text {
        objectName: "rewardStatus"
        visible: adLayer.isRewarded
        anchors.left: parent.left
        anchors.leftMargin: 20
        anchors.verticalCenter: closeButton.verticalCenter
        color: "white"
        font.pixelSize: 15
        font.weight: Font.DemiBold
        text: !adLayer.isRewarded ? ""
              : adLayer.presentation.isRewardEarned ? "Reward earned: 4K is unlocked"
              : "Reward in " + adLayer.presentation.secondsRemaining + " s"
    }

    Rectangle {
        id: closeButton
        objectName: "closeAdButton"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: 56
        anchors.rightMargin: 20
        width: 36
        height: 36
        radius: 18
        color: Qt.rgba(1, 1, 1, 0.25)
        Accessible.role: Accessible.Button
        Accessible.name: "Close ad"

        // Two bars make the cross, so it needs no glyph from any font.
        Repeater {
            model: [45, -45]
            Rectangle {
                required property int modelData
                anchors.centerIn: parent
                width: 16
                height: 2
                radius: 1
                color: "white"
                rotation: modelData
            }
        }

        MouseArea {
            anchors.fill: parent
            anchors.margins: -8
            onClicked: if (adLayer.presentation) adLayer.presentation.close()
        }
    }
}
