import QtQuick
import QtTest
import Quivenda

TestCase {
    name: "SymbolImage"

    Component {
        id: symbolComponent
        SymbolImage { }
    }

    function test_knownNameDrawsItsGlyph() {
        const symbol = createTemporaryObject(symbolComponent, this, { name: "house.fill", pointSize: 20 })
        verify(symbol.isKnown)
        compare(symbol.text, "home")
        compare(symbol.font.family, "Material Icons")
        compare(symbol.font.pixelSize, 24)
        verify(symbol.implicitWidth > 0 && symbol.implicitWidth < 40, "one glyph wide, not a word")
    }

    function test_unknownNameDrawsNothingAndSaysSo() {
        ignoreWarning(/no glyph for symbol house$/)
        const symbol = createTemporaryObject(symbolComponent, this, { name: "house" })
        verify(!symbol.isKnown)
        compare(symbol.text, "")
    }

    function test_nameGivenAfterCreationWarnsNothing() {
        failOnWarning(/no glyph for symbol/)
        const symbol = createTemporaryObject(symbolComponent, this)
        symbol.name = "flame.fill"
        verify(symbol.isKnown)
    }

    function test_followsTheScheme() {
        const symbol = createTemporaryObject(symbolComponent, this, { name: "gift.fill" })
        SemanticColors.dark = true
        verify(Qt.colorEqual(symbol.color, "white"))
        SemanticColors.dark = false
        verify(Qt.colorEqual(symbol.color, "black"))
    }
}
