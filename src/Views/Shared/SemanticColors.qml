pragma Singleton
import QtQuick

// The phone platform's semantic colours, in their light and dark values. The root view
// sets `dark` from the theme; every colour here follows it.
//
//   Rectangle { color: SemanticColors.secondarySystemBackground }
//   Text { color: SemanticColors.secondaryLabel }     // "secondary" text
//   SymbolImage { name: "heart.fill"; color: SemanticColors.pink }
//
// Grouped backgrounds are those of an inset-grouped list (the settings screen).
QtObject {
    property bool dark: false

    readonly property color systemBackground: dark ? "#000000" : "#FFFFFF"
    readonly property color secondarySystemBackground: dark ? "#1C1C1E" : "#F2F2F7"
    readonly property color tertiarySystemBackground: dark ? "#2C2C2E" : "#FFFFFF"
    readonly property color systemGroupedBackground: dark ? "#000000" : "#F2F2F7"
    readonly property color secondarySystemGroupedBackground: dark ? "#1C1C1E" : "#FFFFFF"
    // The same backgrounds raised, as on a sheet: in dark mode a sheet is a lighter surface
    // that stands apart from the dimmed screen behind it, and its cards are lighter again.
    readonly property color elevatedSystemBackground: dark ? "#1C1C1E" : "#FFFFFF"
    readonly property color elevatedSecondarySystemBackground: dark ? "#2C2C2E" : "#F2F2F7"

    readonly property color label: dark ? "#FFFFFF" : "#000000"
    readonly property color secondaryLabel: dark ? Qt.rgba(235 / 255, 235 / 255, 245 / 255, 0.6)
                                                 : Qt.rgba(60 / 255, 60 / 255, 67 / 255, 0.6)
    readonly property color separator: dark ? Qt.rgba(84 / 255, 84 / 255, 88 / 255, 0.6)
                                            : Qt.rgba(60 / 255, 60 / 255, 67 / 255, 0.29)
    // The names the screens use for text: primary is label, secondary is secondaryLabel.
    readonly property color primary: label
    readonly property color secondary: secondaryLabel

    readonly property color red: dark ? "#FF453A" : "#FF3B30"
    readonly property color orange: dark ? "#FF9F0A" : "#FF9500"
    readonly property color yellow: dark ? "#FFD60A" : "#FFCC00"
    readonly property color green: dark ? "#30D158" : "#34C759"
    readonly property color cyan: dark ? "#64D2FF" : "#32ADE6"
    readonly property color blue: dark ? "#0A84FF" : "#007AFF"
    readonly property color indigo: dark ? "#5E5CE6" : "#5856D6"
    readonly property color pink: dark ? "#FF375F" : "#FF2D55"
    readonly property color purple: dark ? "#BF5AF2" : "#AF52DE"

    // Writes the appearance into a Qt palette, for the toolkit's own dialogs (the colour
    // dialog), which draw with one: a raised surface, its controls and text.
    function applyToPalette(palette) {
        palette.window = elevatedSystemBackground
        palette.windowText = label
        palette.base = dark ? "#2C2C2E" : "#FFFFFF"
        palette.alternateBase = elevatedSecondarySystemBackground
        palette.text = label
        palette.button = dark ? "#3A3A3C" : "#F2F2F7"
        palette.buttonText = label
        palette.brightText = "#FFFFFF"
        palette.highlight = blue
        palette.highlightedText = "#FFFFFF"
        palette.light = dark ? "#48484A" : "#FFFFFF"
        palette.midlight = dark ? "#3A3A3C" : "#F2F2F7"
        palette.mid = dark ? "#636366" : "#C7C7CC"
        palette.dark = dark ? "#0F0F10" : "#8E8E93"
        palette.shadow = "#000000"
        palette.placeholderText = secondaryLabel
        palette.toolTipBase = dark ? "#2C2C2E" : "#FFFFFF"
        palette.toolTipText = label
    }
}
