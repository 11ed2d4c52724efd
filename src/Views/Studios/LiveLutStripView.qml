import QtQuick
import Quivenda

// The colour grading studio's looks: one card per name, the active one outlined. A tap
// stores the card's name as the grading's look and changes nothing else.
Flickable {
    id: strip

    required property ColorGradingBinding colorGrading
    required property var luts

    implicitHeight: cards.implicitHeight
    contentWidth: cards.implicitWidth
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Row {
        id: cards
        padding: 16
        spacing: 14

        Repeater {
            model: strip.luts
            delegate: BounceButton {
                id: card
                required property string modelData
                readonly property bool isActive: strip.colorGrading.activeLutFilter === modelData

                objectName: "lutCard_" + modelData
                onClicked: strip.colorGrading.activeLutFilter = modelData

                contentItem: Rectangle {
                    implicitWidth: 100
                    implicitHeight: 100
                    radius: 12
                    color: Color.hex("#334155")

                    Text {
                        anchors.centerIn: parent
                        width: Math.min(implicitWidth, parent.width - 8)
                        text: card.modelData
                        font.family: Fonts.system
                        font.pixelSize: 12
                        font.weight: Font.Bold
                        color: "white"
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignHCenter
                    }
                    Rectangle {
                        objectName: "outline"
                        anchors.fill: parent
                        radius: 12
                        color: "transparent"
                        border.width: 2
                        border.color: card.isActive ? BrandPalette.quivendaBlue : "transparent"
                    }
                }
            }
        }
    }
}
