import QtQuick
import Quivenda

// Draws one house creative: a compact strip for the 320 x 50 banner, a card for the
// medium rectangle and the full-screen ads.
Item {
    id: view

    property var creative
    property bool compact: height < 120

    Rectangle {
        anchors.fill: parent
        radius: view.compact ? 8 : 16
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: view.creative ? view.creative.startColor : "#0A84FF" }
            GradientStop { position: 1; color: view.creative ? view.creative.endColor : "#5E5CE6" }
        }
    }

    // The strip: symbol, headline and body, call to action.
    Row {
        visible: view.compact
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        spacing: 10

        SymbolImage {
            anchors.verticalCenter: parent.verticalCenter
            name: view.creative ? view.creative.symbolName : ""
            pointSize: 22
            color: "white"
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 34 - ctaStrip.width - 20
            Text {
                width: parent.width
                text: view.creative ? view.creative.headline : ""
                font.pixelSize: 13
                font.weight: Font.Bold
                color: "white"
                elide: Text.ElideRight
            }
            // Two short lines fit the strip's height, so the whole body shows.
            Text {
                objectName: "creativeBody"
                width: parent.width
                text: view.creative ? view.creative.body : ""
                font.pixelSize: 10
                lineHeight: 0.95
                color: Qt.rgba(1, 1, 1, 0.85)
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
        Rectangle {
            id: ctaStrip
            anchors.verticalCenter: parent.verticalCenter
            width: ctaStripText.implicitWidth + 16
            height: 24
            radius: 12
            color: "white"
            Text {
                id: ctaStripText
                anchors.centerIn: parent
                text: view.creative ? view.creative.callToAction : ""
                font.pixelSize: 11
                font.weight: Font.DemiBold
                color: view.creative ? view.creative.startColor : "black"
            }
        }
    }

    // The card: large symbol, headline, body and call to action, centred.
    Column {
        visible: !view.compact
        anchors.centerIn: parent
        width: parent.width - 40
        spacing: 12

        SymbolImage {
            anchors.horizontalCenter: parent.horizontalCenter
            name: view.creative ? view.creative.symbolName : ""
            pointSize: 56
            color: "white"
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: view.creative ? view.creative.headline : ""
            font.pixelSize: 26
            font.weight: Font.Bold
            color: "white"
            wrapMode: Text.WordWrap
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: view.creative ? view.creative.body : ""
            font.pixelSize: 15
            color: Qt.rgba(1, 1, 1, 0.9)
            wrapMode: Text.WordWrap
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: ctaCardText.implicitWidth + 40
            height: 44
            radius: 22
            color: "white"
            Text {
                id: ctaCardText
                anchors.centerIn: parent
                text: view.creative ? view.creative.callToAction : ""
                font.pixelSize: 16
                font.weight: Font.DemiBold
                color: view.creative ? view.creative.startColor : "black"
            }
        }
    }

    // Marks it as an ad, as every ad must be.
    Rectangle {
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: view.compact ? 2 : 10
        width: adBadge.implicitWidth + 6
        height: adBadge.implicitHeight + 2
        radius: 3
        color: Qt.rgba(0, 0, 0, 0.35)
        Text {
            id: adBadge
            anchors.centerIn: parent
            text: "Ad"
            font.pixelSize: view.compact ? 8 : 11
            font.weight: Font.Bold
            color: "white"
        }
    }
}
