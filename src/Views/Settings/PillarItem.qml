import QtQuick
import Quivenda

// One promise of the About screen's card: a symbol, a bold word and a small word,
// centred; the four pillars share the card's width equally.
Column {
    id: pillar

    property string icon
    property string title
    property string subtitle

    spacing: 4

    SymbolImage {
        anchors.horizontalCenter: parent.horizontalCenter
        name: pillar.icon
        pointSize: 18
        color: BrandPalette.quivendaBlue
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: pillar.title
        font.pixelSize: 12
        font.weight: Font.Bold
        color: SemanticColors.label
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: pillar.subtitle
        font.pixelSize: 10
        color: SemanticColors.secondaryLabel
    }
}
