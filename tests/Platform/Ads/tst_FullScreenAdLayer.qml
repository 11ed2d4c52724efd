import QtQuick
import QtTest
import Quivenda
import QuivendaTestSupport

// Full-screen house ads as the user meets them: presented by the shared manager over the
// window's top controller, drawn by the layer, closed with its button.
Item {
    id: root
    width: 390
    height: 844

    Rectangle {
        anchors.fill: parent
        color: "#F2F2F7"
        Text { anchors.centerIn: parent; text: "Home"; font.pixelSize: 28 }
    }

    ViewController { id: home; title: "home" }
    PresentationWindow { rootViewController: home; isKeyWindow: true }

    PlatformOverlays {
        id: overlays
        anchors.fill: parent
    }

    TestCase {
        name: "FullScreenAdLayer"
        when: windowShown

        property var log: []

        function closeButton() { return findChild(overlays, "closeAdButton") }
        function layerShown() { return HouseAdNetwork.presentation !== null }

        function prepare(rewardSeconds) {
            AdTestControls.setOnline(true)
            tryCompare(AdMobManager, "isOnline", true, 5000)
            AdTestControls.setFill(1, 10, rewardSeconds)
            AdMobManager.preloadAds()
            tryCompare(AdMobManager, "isRewardedReady", true, 3000)
            log = []
        }

        function test_1_interstitialClosesWithItsButton() {
            prepare(5)
            wait(50) // the interstitial's load lands too
            AdMobManager.showInterstitialAfterExport(function() { log.push("dismissed") })
            verify(layerShown())
            compare(AdMobManager.topViewController === undefined, true) // static, C++ only
            compare(home.presentedViewController, HouseAdNetwork.presentation)
            waitForRendering(root)
            grabImage(root).save("ad-interstitial.png")
            compare(log, [])
            mouseClick(closeButton())
            compare(log, ["dismissed"])
            verify(!layerShown())
            compare(home.presentedViewController, null)
        }

        function test_2_rewardedCountsDownThenRewards() {
            prepare(1)
            AdMobManager.showRewardedAdFor4K(function() { log.push("earned") },
                                             function(earned) { log.push("finished " + earned) })
            verify(layerShown())
            compare(findChild(overlays, "rewardStatus").text, "Reward in 1 s")
            tryCompare(HouseAdNetwork.presentation, "isRewardEarned", true, 3000)
            compare(log, ["earned"])
            compare(AdMobManager.is4KUnlockedForSession, true)
            compare(findChild(overlays, "rewardStatus").text, "Reward earned: 4K is unlocked")
            waitForRendering(root)
            grabImage(root).save("ad-rewarded-earned.png")
            mouseClick(closeButton())
            compare(log, ["earned", "finished true"])
        }

        function test_3_rewardedClosedEarlyEarnsNothing() {
            prepare(30)
            AdMobManager.showRewardedAdFor4K(function() { log.push("earned") },
                                             function(earned) { log.push("finished " + earned) })
            waitForRendering(root)
            grabImage(root).save("ad-rewarded-countdown.png")
            mouseClick(closeButton())
            compare(log, ["finished false"])
            verify(!layerShown())
        }

        function test_4_touchesDoNotReachTheScreenBelow() {
            prepare(5)
            let tapped = 0
            const below = Qt.createQmlObject('import QtQuick; MouseArea { anchors.fill: parent }', root)
            below.clicked.connect(function() { tapped++ })
            overlays.z = 1
            AdMobManager.showRewardedAdFor4K(function() {}, function() {})
            mouseClick(root, 195, 600)
            compare(tapped, 0)
            mouseClick(closeButton())
            mouseClick(root, 195, 600)
            compare(tapped, 1)
            below.destroy()
        }
    }
}
