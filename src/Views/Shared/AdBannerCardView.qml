import QtQuick
import Quivenda

// The sponsored banner card. It exists only while the device is online, keeps zero
// height until its banner has an ad, then opens to a rounded card with the "SPONSORED"
// label above the banner. Builders give it the width it should span.
//
//   AdBannerCardView { useMediumRectangle: false; width: parent.width }
Item {
    id: card

    property bool useMediumRectangle: false
    // The card's fill; raised on a sheet.
    property color cardColor: SemanticColors.secondarySystemBackground

    // The card's own state; builders leave these alone.
    readonly property var adManager: AdMobManager
    property bool isLoaded: false

    readonly property size bannerSize: useMediumRectangle ? Qt.size(300, 250) : Qt.size(320, 50)
    readonly property real padding: isLoaded ? 12 : 0
    // Follows isLoaded with the card's ease; going offline collapses at once instead.
    property real openHeight: isLoaded ? stack.implicitHeight + 2 * padding : 0
    Behavior on openHeight {
        NumberAnimation { duration: 250; easing.type: Easing.InOutQuad }
    }

    visible: adManager.isOnline
    implicitWidth: bannerSize.width + 2 * padding
    implicitHeight: adManager.isOnline ? openHeight : 0
    height: implicitHeight
    clip: true

    Rectangle {
        anchors.fill: parent
        visible: card.isLoaded
        radius: 16
        color: card.cardColor
    }

    Column {
        id: stack
        x: card.padding
        y: card.padding
        width: card.width - 2 * card.padding
        spacing: 6

        Item {
            objectName: "sponsoredRow"
            visible: card.isLoaded
            width: parent.width
            height: sponsoredLabel.implicitHeight
            Text {
                id: sponsoredLabel
                x: 4
                text: "SPONSORED"
                font.pixelSize: 9
                font.weight: Font.Bold
                font.letterSpacing: 0.8
                color: SemanticColors.secondaryLabel
            }
        }

        Loader {
            id: bannerSlot
            objectName: "bannerSlot"
            active: card.adManager.isOnline
            anchors.horizontalCenter: parent.horizontalCenter
            width: card.bannerSize.width
            height: card.isLoaded ? card.bannerSize.height : 1
            opacity: card.isLoaded ? 1 : 0
            sourceComponent: GoogleAdBannerRepresentable {
                useMediumRectangle: card.useMediumRectangle
            }
        }
    }

    // The banner view and its delegate; made anew each time the card comes back online.
    component GoogleAdBannerRepresentable: BannerAdView {
        id: wrapper

        required property bool useMediumRectangle

        objectName: "bannerView"
        adSize: useMediumRectangle ? BannerView.MediumRectangle : BannerView.Banner

        GoogleAdBannerCoordinator {
            id: coordinator
            isLoaded: card.isLoaded
            onIsLoadedChanged: card.isLoaded = isLoaded
        }

        Component.onCompleted: coordinator.makeBannerView(wrapper.bannerView)

        Connections {
            target: card.adManager
            function onIsOnlineChanged() { coordinator.updateBannerView(wrapper.bannerView) }
            function onIsRewardedReadyChanged() { coordinator.updateBannerView(wrapper.bannerView) }
            function onIs4KUnlockedForSessionChanged() { coordinator.updateBannerView(wrapper.bannerView) }
        }
    }
}
