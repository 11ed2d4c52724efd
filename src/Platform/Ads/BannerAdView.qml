import QtQuick
import Quivenda

// The SDK's banner view as an item: a BannerView slot drawn at its ad size. Its owner
// sets the unit, root controller and delegate on `bannerView` and asks it to load.
Item {
    id: root

    property alias adSize: slot.adSize
    readonly property BannerView bannerView: slot

    implicitWidth: slot.size.width
    implicitHeight: slot.size.height
    clip: true

    BannerView {
        id: slot
    }

    // Made once an ad is there, so the creative view starts with its final content.
    Loader {
        active: slot.hasAd
        width: slot.size.width
        height: slot.size.height
        sourceComponent: HouseAdCreativeView {
            creative: slot.creative
            compact: slot.adSize === BannerView.Banner
        }
    }

    // The whole creative is the ad's button, as with a real banner.
    MouseArea {
        objectName: "bannerClickArea"
        anchors.fill: parent
        enabled: slot.hasAd
        cursorShape: Qt.PointingHandCursor
        onClicked: slot.recordClick()
    }
}
