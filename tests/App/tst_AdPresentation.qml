import QtQuick
import QtTest
import Quivenda
import QuivendaTestSupport

// The root view keeps the presentation tree in step with its tabs and covers, so an ad
// comes up above whatever is on screen.
Item {
    id: window
    width: 390
    height: 844

    ContentView {
        id: content
        anchors.fill: parent
    }
    PresentationWindow {
        rootViewController: content.viewController
        isKeyWindow: true
    }
    Sheet {
        id: sheet
        content: Component { Item { } }
    }
    PlatformOverlays {
        id: overlays
        anchors.fill: parent
        z: 10000
    }

    TestCase {
        name: "AdPresentation"
        when: windowShown

        function topTitle() {
            const top = PresentationApplication.topViewController()
            return top ? top.title : "<none>"
        }

        function test_adComesUpAboveTheTabAndTheCover() {
            AdTestControls.setOnline(true)
            tryCompare(AdMobManager, "isOnline", true, 5000)
            AdTestControls.setFill(1, 10)
            AdMobManager.preloadAds()
            tryCompare(AdMobManager, "isRewardedReady", true, 3000)
            wait(50)

            compare(topTitle(), "Home")
            content.selectedTab = 2
            compare(topTitle(), "Settings")

            content.showingPhotoStudio = true
            tryVerify(function() { return topTitle() === "cover" }, 2000)
            let dismissed = 0
            AdMobManager.showInterstitialAfterExport(function() { dismissed++ })
            verify(HouseAdNetwork.presentation !== null)
            compare(HouseAdNetwork.presentation.presentingViewController.title, "cover")
            compare(topTitle(), "")  // the ad's own controller has no title
            wait(400) // the cover's slide
            waitForRendering(window)
            grabImage(window).save("ad-over-cover.png")
            mouseClick(findChild(overlays, "closeAdButton"))
            compare(dismissed, 1)
            compare(topTitle(), "cover")

            content.showingPhotoStudio = false
            compare(topTitle(), "Settings")
        }

        function test_sheetJoinsOnTopAndLeaves() {
            content.selectedTab = 1
            compare(topTitle(), "Projects")
            sheet.isPresented = true
            tryVerify(function() { return topTitle() === "sheet" }, 2000)
            content.showingPhotoStudio = true // a cover opened meanwhile goes over the sheet
            tryVerify(function() { return topTitle() === "cover" }, 2000)
            content.showingPhotoStudio = false
            compare(topTitle(), "sheet")
            sheet.isPresented = false
            compare(topTitle(), "Projects")
        }

        function test_homeShowsTheSponsoredCardBelowTheProjects() {
            content.selectedTab = 0
            AdTestControls.setFill(1, 10)
            const card = findCard(content)
            verify(card)
            tryCompare(card, "isLoaded", true, 3000)
        }

        function findCard(item) {
            if (item.hasOwnProperty("useMediumRectangle") && item.hasOwnProperty("isLoaded"))
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findCard(item.children[i])
                if (found)
                    return found
            }
            return null
        }
    }
}
