pragma Singleton
import QtQuick

// Font families of the screens. Sizes are fixed pixel sizes (points of the phone):
// use font.pixelSize, never font.pointSize, so text does not follow a desktop setting.
//
//   Text { font.family: Fonts.system; font.pixelSize: 22; font.weight: Font.Black }
//   Text { font.family: Fonts.monospaced; font.pixelSize: 12; font.weight: Font.DemiBold }
//   Text { font.family: Fonts.emoji; text: "🔥" }          // texts that are emoji only
//
// Weights: ultraLight Font.ExtraLight, thin Font.Thin, light Font.Light, regular
// Font.Normal, medium Font.Medium, semibold Font.DemiBold, bold Font.Bold,
// heavy Font.ExtraBold, black Font.Black.
QtObject {
    // Inter Display: Inter's design at the width of the phone's text face.
    readonly property string system: "Inter Display"
    // The phone's rounded design has no Debian counterpart; the system face stands in.
    readonly property string rounded: "Inter Display"
    readonly property string monospaced: "JetBrains Mono"
    readonly property string emoji: "Noto Color Emoji"
    // Draws symbols by ligature name; SymbolImage uses it.
    readonly property string symbols: "Material Icons"
}
