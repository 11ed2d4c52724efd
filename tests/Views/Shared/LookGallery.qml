import QtQuick
import Quivenda

// Every shared piece of the look on one phone-sized page, for the rendered pictures.
Rectangle {
    id: gallery
    width: 390
    height: 844
    property bool dark: false
    color: SemanticColors.systemBackground
    Component.onCompleted: SemanticColors.dark = gallery.dark
    onDarkChanged: SemanticColors.dark = gallery.dark

    component Swatch: Column {
        property color swatch
        property string label
        spacing: 2
        Rectangle {
            width: 40; height: 28; radius: 6
            color: parent.swatch
            border.width: 1
            border.color: SemanticColors.separator
        }
        Text {
            width: 40
            text: parent.label
            font.family: Fonts.system
            font.pixelSize: 8
            color: SemanticColors.secondaryLabel
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
        }
    }

    component Heading: Text {
        font.family: Fonts.system
        font.pixelSize: 13
        font.weight: Font.Bold
        color: SemanticColors.label
    }

    Column {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 10

        Text {
            text: "Quivenda look"
            font.family: Fonts.system
            font.pixelSize: 22
            font.weight: Font.ExtraBold
            color: SemanticColors.label
        }

        Heading { text: "Brand palette" }
        Row {
            spacing: 6
            Swatch { swatch: BrandPalette.quivendaBlue; label: "blue" }
            Swatch { swatch: BrandPalette.quivendaBlueHover; label: "hover" }
            Swatch { swatch: BrandPalette.quivendaDarkBackground; label: "dark bg" }
            Swatch { swatch: BrandPalette.quivendaCardDark; label: "card dark" }
            Swatch { swatch: BrandPalette.quivendaCardLight; label: "card light" }
            Swatch { swatch: BrandPalette.quivendaTextPrimary; label: "text 1" }
            Swatch { swatch: BrandPalette.quivendaTextSecondary; label: "text 2" }
            Swatch { swatch: BrandPalette.quivendaGreen; label: "green" }
        }

        Heading { text: "Semantic colours" }
        Grid {
            columns: 8
            spacing: 6
            Repeater {
                model: ["systemBackground", "secondarySystemBackground", "tertiarySystemBackground",
                    "label", "secondaryLabel", "separator", "red", "orange", "yellow", "green", "cyan",
                    "blue", "indigo", "pink", "purple"]
                Swatch { swatch: SemanticColors[modelData]; label: modelData }
            }
            Swatch { swatch: Color.hex("#7C3AED"); label: "#7C3AED" }
        }

        Heading { text: "Symbols (" + Symbols.names.length + ")" }
        Grid {
            columns: 10
            rowSpacing: 4
            columnSpacing: 0
            Repeater {
                model: Symbols.names
                Item {
                    width: 35.8; height: 30
                    SymbolImage {
                        anchors.centerIn: parent
                        name: modelData
                        pointSize: 18
                        color: index % 3 === 0 ? BrandPalette.quivendaBlue : SemanticColors.label
                    }
                }
            }
        }

        Heading { text: "Bounce buttons" }
        Row {
            spacing: 12
            BounceButton {
                contentItem: Rectangle {
                    implicitWidth: 170; implicitHeight: 44; radius: 12
                    color: BrandPalette.quivendaBlue
                    Row {
                        anchors.centerIn: parent
                        spacing: 6
                        SymbolImage { name: "square.and.arrow.up.fill"; pointSize: 16; color: "white" }
                        Text {
                            text: "Export Video"
                            color: "white"
                            font.family: Fonts.system
                            font.pixelSize: 16
                            font.weight: Font.Bold
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                }
            }
            BounceButton {
                id: pressedLook
                contentItem: Rectangle {
                    implicitWidth: 170; implicitHeight: 44; radius: 12
                    color: Color.hex("#EC4899")
                    Text {
                        anchors.centerIn: parent
                        text: "Pressed (0.94)"
                        color: "white"
                        font.family: Fonts.system
                        font.pixelSize: 16
                        font.weight: Font.Bold
                    }
                }
                // Drawn as a held press would settle, for the picture only.
                Component.onCompleted: contentItem.scale = 0.94
            }
        }

        Heading { text: "Fonts and time texts" }
        Text {
            text: "Inter Display regular, <b>bold</b> – the system font"
            textFormat: Text.StyledText
            font.family: Fonts.system
            font.pixelSize: 15
            color: SemanticColors.label
        }
        Text {
            text: TimeFormatter.formatSeconds(61.25) + "  /  " + TimeFormatter.formatSeconds(3725.5)
                  + "   " + TimeFormatter.formatShort(15.2) + "   " + TimeFormatter.formatSeconds(-1.5)
            font.family: Fonts.monospaced
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: SemanticColors.secondaryLabel
        }
        Text {
            text: "🔥 😂 ❤️ ⚡ 🎬"
            font.family: Fonts.emoji
            font.pixelSize: 22
        }
    }
}
