import QtQuick
import QtTest
import Quivenda

// The shared look as QML sees it, with QtQuick imported first as every view does.
TestCase {
    name: "LookSingletons"

    function test_paletteIsTheBrandPalette() {
        compare(BrandPalette.quivendaBlue, Qt.rgba(0, 0.518, 1, 1))
        verify(Qt.colorEqual(BrandPalette.quivendaDarkBackground, BrandPalette.quivendaTextPrimary))
    }

    function test_colorHex() {
        verify(Qt.colorEqual(Color.hex("#FF453A"), "#FF453A"))
        verify(Qt.colorEqual(Color.hex("80FF0000"), "#80FF0000"))
        verify(Qt.colorEqual(Color.hex("#12345"), Qt.rgba(1 / 255, 1 / 255, 0, 1 / 255)))
    }

    function test_timeFormatter() {
        compare(TimeFormatter.formatSeconds(61.25), "01:01.25")
        compare(TimeFormatter.formatShort(-65), "-1:-5")
    }
}
