import QtQuick
import QtTest
import Quivenda

// The about screen: the maker's domain from its setting, scrolling without an indicator
// when the window is short, and the web-site button's bounce.
Item {
    id: window
    width: 390
    height: 844

    AboutView {
        id: about
        width: parent.width
        height: parent.height
    }

    TestCase {
        name: "AboutView"
        when: windowShown

        function test_showsTheMakersDomain() {
            compare(findChild(about, "websiteDomain").text, "Official website — " + OutsideLinks.makerDomain)
            compare(OutsideLinks.makerDomain, "pelnadi.com")
        }

        function test_scrollsOnlyWhenShorterThanItsContent() {
            const scroll = findChild(about, "aboutScroll")
            verify(!scroll.interactive, "the full-height screen must not scroll")
            about.height = 400
            verify(scroll.interactive)
            verify(!scroll.showsIndicators)
            scroll.contentY = scroll.contentHeight - scroll.height
            const button = findChild(about, "websiteButton")
            verify(button.mapToItem(scroll, 0, button.height).y <= scroll.height + 0.5)
            scroll.contentY = 0
            about.height = window.height
        }

        function test_pressedWebsiteButtonShrinks() {
            const button = findChild(about, "websiteButton")
            mousePress(button, 10, 10)
            tryCompare(button, "currentScale", 0.94, 1000)
            // Released outside, so no address is opened from a test.
            mouseMove(window, 5, 5)
            mouseRelease(window, 5, 5)
            tryCompare(button, "currentScale", 1, 1500)
        }
    }
}
