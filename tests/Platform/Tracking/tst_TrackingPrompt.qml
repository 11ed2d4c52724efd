import QtQuick
import QtTest
import Quivenda

// The tracking prompt in the window: shown while a request waits, and each button
// stores its answer.
Item {
    id: root
    width: 390
    height: 844

    Rectangle { anchors.fill: parent; color: "white" }

    TrackingPrompt {
        id: prompt
        anchors.fill: parent
    }

    TestCase {
        name: "TrackingPrompt"
        when: windowShown

        function test_promptAppearsAfterLaunchAndStoresTheAnswer() {
            compare(TrackingAuthorization.status, 0) // not determined
            verify(!prompt.visible)
            AdMobManager.start()
            wait(300)
            verify(!prompt.visible) // 1.2 s after start
            tryCompare(prompt, "visible", true, 3000)
            waitForRendering(root)
            grabImage(root).save("tracking-prompt.png")
            mouseClick(findChild(prompt, "allowTrackingButton"))
            verify(!prompt.visible)
            compare(TrackingAuthorization.status, 3) // authorized
            AdMobManager.start() // once per run: no second prompt
            wait(1500)
            verify(!prompt.visible)
        }
    }
}
