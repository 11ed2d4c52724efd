import QtQuick
import Quivenda

// The home screen's banner and its grid of four action tiles.
Column {
    id: hero

    signal newProject()
    signal importMedia()
    signal photoStudio()
    signal templates()

    spacing: 20

    Item {
        id: banner
        width: hero.width
        height: 150

        Shadow {
            target: bannerShape
            cornerRadius: 24
            color: Qt.alpha(BrandPalette.quivendaBlue, 0.3)
            radius: 16
            offsetY: 8
        }
        ContinuousRoundedRectangle {
            id: bannerShape
            anchors.fill: parent
            radius: 24
            gradient: LinearGradientFill {
                target: bannerShape
                startPoint: Qt.point(0, 0)
                endPoint: Qt.point(1, 1)
                GradientStop { position: 0; color: BrandPalette.quivendaBlue }
                GradientStop { position: 1; color: Color.hex("#0055B3") }
            }
        }

        Item {
            anchors { fill: parent; margins: 24 }

            Column {
                anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                width: parent.width - bannerSymbol.width - 8
                spacing: 8

                Row {
                    spacing: 6
                    Rectangle {
                        width: versionText.implicitWidth + 16
                        height: versionText.implicitHeight + 6
                        radius: height / 2
                        color: Qt.rgba(1, 1, 1, 0.2)
                        Text {
                            id: versionText
                            anchors.centerIn: parent
                            text: "QUIVENDA v5.1.0"
                            font.pixelSize: 11
                            font.weight: Font.Bold
                            color: Qt.rgba(1, 1, 1, 0.9)
                        }
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "NO WATERMARK"
                        font.pixelSize: 11
                        font.weight: Font.Bold
                        color: SemanticColors.yellow
                    }
                }
                // Shrinks a little rather than wrap where the face runs wider than the phone's.
                Text {
                    width: parent.width
                    text: "Limitless Creativity"
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 20
                    font.pixelSize: 26
                    font.weight: Font.ExtraBold
                    color: "white"
                }
                Text {
                    width: parent.width
                    text: "Watermark-Free 4K Video & Photo Suite"
                    font.pixelSize: 13
                    font.weight: Font.Medium
                    color: Qt.rgba(1, 1, 1, 0.85)
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 11
                }
            }

            SymbolImage {
                id: bannerSymbol
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                name: "video.badge.plus"
                pointSize: 48
                color: Qt.rgba(1, 1, 1, 0.9)
            }
        }
    }

    LazyGrid {
        id: tiles
        width: hero.width
        columns: 2
        columnSpacing: 8
        rowSpacing: 14
        rowHeight: 68
        sizesRowsToContent: true
        model: [
            { title: "New Video", subtitle: "Full Timeline Studio", icon: "plus.circle.fill", tone: "brand", action: "newProject" },
            { title: "Photo Studio", subtitle: "AI Eraser & Brushes", icon: "wand.and.stars.inverse", tone: "#7C3AED", action: "photoStudio" },
            { title: "Viral Templates", subtitle: "1-Tap Reel Cuts", icon: "flame.fill", tone: "#EC4899", action: "templates" },
            { title: "Import Media", subtitle: "From Camera Roll", icon: "photo.on.rectangle.angled", tone: "#10B981", action: "importMedia" }
        ]
        delegate: ActionTile {
            property var cellData
            objectName: cellData ? "tile_" + cellData.title : ""
            title: cellData ? cellData.title : ""
            subtitle: cellData ? cellData.subtitle : ""
            iconName: cellData ? cellData.icon : String()
            color: !cellData ? "transparent"
                 : cellData.tone === "brand" ? BrandPalette.quivendaBlue : Color.hex(cellData.tone)
            onClicked: if (cellData) hero[cellData.action]()
        }
    }
}
