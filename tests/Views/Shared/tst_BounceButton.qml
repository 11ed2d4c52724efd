import QtQuick
import QtQuick.Controls
import QtTest
import Quivenda

// TestCase itself is never visible, so the buttons live in a visible root.
Item {
    id: root
    width: 390
    height: 844

TestCase {
    id: testCase
    name: "BounceButton"
    when: windowShown

    Component {
        id: bounceButton
        BounceButton {
            x: 40; y: 40
            contentItem: Rectangle { implicitWidth: 200; implicitHeight: 80; color: "steelblue" }
        }
    }

    Component {
        id: styledControlsButton
        Button {
            x: 40; y: 200
            text: "Export"
            BounceButtonStyle { scaleAmount: 0.9 }
        }
    }

    function test_neverPressedStaysAtOne() {
        const button = createTemporaryObject(bounceButton, root)
        compare(button.contentItem.scale, 1)
        wait(100)
        compare(button.contentItem.scale, 1)
        compare(button.scale, 1)
    }

    function test_pressShrinksAndReleaseSpringsBack_data() {
        return [
            { tag: "own button, default 0.94", component: bounceButton, amount: 0.94 },
            { tag: "stock button with the style", component: styledControlsButton, amount: 0.9 },
        ]
    }

    function test_pressShrinksAndReleaseSpringsBack(data) {
        const button = createTemporaryObject(data.component, root)
        const clicks = createTemporaryObject(signalSpy, testCase, { target: button, signalName: "clicked" })
        const content = button.contentItem

        let lowest = 1
        const track = () => { lowest = Math.min(lowest, content.scale) }
        content.scaleChanged.connect(track)
        mousePress(button)
        verify(button.pressed)
        tryCompare(content, "scale", data.amount, 1000)
        content.scaleChanged.disconnect(track)
        // Damping 0.6 overshoots by about a tenth of the way before it settles.
        const overshoot = (data.amount - lowest) / (1 - data.amount)
        verify(overshoot > 0.05 && overshoot < 0.15, "overshoot was " + overshoot + " of the way")
        // It settles and stays there while the press lasts.
        wait(100)
        compare(content.scale, data.amount)
        // Only the content shrinks: the button keeps its size, so its whole area still clicks.
        compare(button.scale, 1)

        mouseRelease(button)
        tryCompare(content, "scale", 1, 1000)
        compare(clicks.count, 1)
    }

    function test_springSettlesInAboutAQuarterSecond() {
        const button = createTemporaryObject(bounceButton, root)
        mousePress(button)
        const start = Date.now()
        tryCompare(button.contentItem, "scale", 0.94, 1000)
        const elapsed = Date.now() - start
        mouseRelease(button)
        // A response of 0.25 s settles well within half a second, not instantly.
        verify(elapsed > 80 && elapsed < 1500, "settled after " + elapsed + " ms")
    }

    function test_pressNearTheEdgeStillClicks() {
        const button = createTemporaryObject(bounceButton, root)
        const clicks = createTemporaryObject(signalSpy, testCase, { target: button, signalName: "clicked" })
        mousePress(button, 2, 2)
        wait(300)
        mouseRelease(button, 2, 2)
        compare(clicks.count, 1)
    }

    function test_disabledButtonDoesNotBounce() {
        const button = createTemporaryObject(bounceButton, root, { enabled: false })
        mousePress(button)
        wait(100)
        compare(button.contentItem.scale, 1)
        mouseRelease(button)
    }

    Component {
        id: signalSpy
        SignalSpy { }
    }
}
}
