import QtQuick
import Quivenda

// A named symbol image, drawn from the icon font. The name is the phone's symbol name;
// Symbols maps it to a glyph. pointSize is the font size the screens give the symbol
// (17 when they give none); the glyph is drawn a little larger, as the phone's symbols
// stand taller than the text of the same size.
//
//   SymbolImage { name: "house.fill"; pointSize: 20; weight: Font.Bold; color: BrandPalette.quivendaBlue }
//   SymbolImage { name: isPlaying ? "pause.fill" : "play.fill" }
//
// Write every literal symbol name as `name: "..."` inside a SymbolImage, or as a
// property named `icon`, `iconName` or `symbol` that feeds one: the symbol test reads
// those places and checks each name maps to a glyph the font has.
Text {
    id: symbol

    property string name
    property real pointSize: 17
    property int weight: Font.Normal

    readonly property bool isKnown: Symbols.contains(name)

    text: Symbols.glyph(name)
    font.family: Symbols.fontFamily
    font.pixelSize: Math.round(pointSize * 1.2)
    font.weight: weight
    color: SemanticColors.label
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    textFormat: Text.PlainText
    renderType: Text.QtRendering
    Accessible.role: Accessible.Graphic
    Accessible.name: name

    // Asks the table directly: when the name changes, the isKnown binding may not have
    // caught up yet.
    function warnIfUnknown() {
        if (name.length > 0 && !Symbols.contains(name))
            console.warn("SymbolImage: no glyph for symbol", name)
    }
    onNameChanged: warnIfUnknown()
    Component.onCompleted: warnIfUnknown()
}
