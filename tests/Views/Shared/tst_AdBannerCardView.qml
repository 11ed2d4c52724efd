import QtQuick
import QtTest
import Quivenda
import QuivendaTestSupport

// The sponsored card against the shared house-ad network and a forced path monitor.
Item {
    id: root
    width: 390
    height: 844

    Rectangle {
        anchors.fill: parent
        color: SemanticColors.systemBackground
    }

    Component {
        id: cardComponent
        AdBannerCardView {
            width: 366
        }
    }

    TestCase {
        id: test
        name: "AdBannerCardView"
        when: windowShown

        function setOnline(online) {
            AdTestControls.setOnline(online)
            tryCompare(AdMobManager, "isOnline", online, 5000)
        }

        function makeCard(properties) {
            const card = createTemporaryObject(cardComponent, root, properties || {})
            verify(card)
            return card
        }

        function openHeight(card, bannerHeight) {
            return 12 + findChild(card, "sponsoredRow").height + 6 + bannerHeight + 12
        }

        function cleanup() {
            setOnline(true)
            AdTestControls.setFill(1, 50)
        }

        function test_offlineMakesNoBannerView() {
            setOnline(false)
            AdTestControls.setFill(1, 50)
            const loadsBefore = AdTestControls.bannerLoads
            const card = makeCard()
            compare(card.height, 0)
            compare(card.visible, false)
            compare(findChild(card, "bannerView"), null)
            wait(200)
            compare(AdTestControls.bannerLoads, loadsBefore)
            compare(card.isLoaded, false)
        }

        function test_onlineWithoutFillStaysCollapsed() {
            setOnline(true)
            AdTestControls.setFill(0, 50)
            const loadsBefore = AdTestControls.bannerLoads
            const card = makeCard()
            const banner = findChild(card, "bannerView")
            verify(banner)
            compare(AdTestControls.bannerLoads, loadsBefore + 1)
            // The banner view is in place, 1 point high and transparent, while it loads.
            compare(findChild(card, "bannerSlot").height, 1)
            compare(findChild(card, "bannerSlot").opacity, 0)
            wait(300)
            compare(card.isLoaded, false)
            compare(card.height, 0)
            compare(findChild(card, "sponsoredRow").visible, false)
            compare(AdTestControls.bannerLoads, loadsBefore + 1) // the card never asks again
        }

        function test_loadedShowsLabelAndBanner_data() {
            return [
                { tag: "standard banner", medium: false, width: 320, height: 50 },
                { tag: "medium rectangle", medium: true, width: 300, height: 250 }
            ]
        }

        function test_loadedShowsLabelAndBanner(data) {
            setOnline(true)
            AdTestControls.setFill(1, 50)
            const card = makeCard({ useMediumRectangle: data.medium })
            const slot = findChild(card, "bannerSlot")
            compare(slot.width, data.width)
            compare(slot.height, 1)
            tryCompare(card, "isLoaded", true, 3000)
            const row = findChild(card, "sponsoredRow")
            verify(row.visible)
            compare(row.children[0].text, "SPONSORED")
            compare(row.children[0].x, 4)
            compare(slot.width, data.width)
            compare(slot.height, data.height)
            compare(slot.opacity, 1)
            verify(findChild(card, "bannerView").bannerView.hasAd)
            tryCompare(card, "height", openHeight(card, data.height), 2000)
        }

        function test_aTapOnTheBannerOpensItsCreativesLink() {
            setOnline(true)
            AdTestControls.setFill(1, 50)
            const card = makeCard({})
            tryCompare(card, "isLoaded", true, 3000)
            const body = findChild(card, "creativeBody")
            verify(!body.truncated, "body cut: " + body.text)
            const before = AdTestControls.openedAddresses.length
            // The card opens to its full height before the banner can be tapped.
            tryCompare(card, "height", openHeight(card, 50), 2000)
            mouseClick(findChild(card, "bannerClickArea"))
            const opened = AdTestControls.openedAddresses
            compare(opened.length, before + 1)
            verify(opened[opened.length - 1].startsWith("https://pelnadi.com/quivenda/"), opened[opened.length - 1])
        }

        function test_offlineRemovesTheCardAndOnlineReopensIt() {
            setOnline(true)
            AdTestControls.setFill(1, 50)
            const card = makeCard()
            tryCompare(card, "isLoaded", true, 3000)
            AdTestControls.setFill(1, 2000) // the next banner takes its time
            const firstBanner = findChild(card, "bannerView")
            tryCompare(card, "height", openHeight(card, 50), 2000)

            setOnline(false)
            compare(card.height, 0)           // at once, no animation
            compare(card.visible, false)
            compare(findChild(card, "bannerView"), null)
            compare(card.isLoaded, true)      // kept while offline

            const loadsBefore = AdTestControls.bannerLoads
            setOnline(true)
            const secondBanner = findChild(card, "bannerView")
            verify(secondBanner)
            verify(secondBanner !== firstBanner)
            compare(AdTestControls.bannerLoads, loadsBefore + 1)
            verify(!secondBanner.bannerView.hasAd) // still loading...
            compare(card.height, openHeight(card, 50)) // ...yet the card is open at once
            compare(findChild(card, "bannerSlot").height, 50)
        }

        function test_failureAfterComingBackCollapses() {
            setOnline(true)
            AdTestControls.setFill(1, 50)
            const card = makeCard()
            tryCompare(card, "isLoaded", true, 3000)
            setOnline(false)
            AdTestControls.setFill(0, 50)
            setOnline(true)
            tryCompare(card, "isLoaded", false, 3000)
            tryCompare(card, "height", 0, 2000)
        }
    }
}
