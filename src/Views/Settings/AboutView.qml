import QtQuick
import Quivenda

// The About tab: the app mark, name and version, the tagline, the four promises and the
// button to the maker's web site. No state of its own.
NavigationStack {
    id: about

    title: "About"
    titleDisplayMode: "inline"

    VerticalScrollView {
        id: scroll
        objectName: "aboutScroll"
        anchors.fill: parent
        showsIndicators: false

        Item {
            width: scroll.width
            height: stack.implicitHeight + 60

            Column {
                id: stack
                width: parent.width
                spacing: 24

                Column {
                    anchors.horizontalCenter: parent.horizontalCenter
                    topPadding: 20
                    spacing: 12

                    Item {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 84
                        height: 84
                        Shadow {
                            target: mark
                            cornerRadius: 20
                            color: Qt.alpha(BrandPalette.quivendaBlue, 0.3)
                            radius: 10
                            offsetY: 5
                        }
                        AssetImage {
                            id: mark
                            anchors.fill: parent
                            name: "icon_512"
                            cornerRadius: 20
                        }
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "Quivenda"
                        font.pixelSize: 26
                        font.weight: Font.ExtraBold
                        color: SemanticColors.label
                    }
                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 6
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: versionText.implicitWidth + 20
                            height: versionText.implicitHeight + 6
                            radius: height / 2
                            color: BrandPalette.quivendaBlue
                            Text {
                                id: versionText
                                anchors.centerIn: parent
                                text: "v5.1.0"
                                font.pixelSize: 11
                                font.weight: Font.Bold
                                color: "white"
                            }
                        }
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: releaseRow.implicitWidth + 16
                            height: releaseRow.implicitHeight + 6
                            radius: height / 2
                            color: SemanticColors.secondarySystemBackground
                            Row {
                                id: releaseRow
                                anchors.centerIn: parent
                                spacing: 4
                                SymbolImage {
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: "checkmark.circle.fill"
                                    color: SemanticColors.green
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: "Official Release"
                                    font.pixelSize: 11
                                    font.weight: Font.Bold
                                    color: SemanticColors.label
                                }
                            }
                        }
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        topPadding: 4
                        text: "A privacy focused video & photo studio for iOS.\nExport watermark-free creations anytime."
                        font.pixelSize: 13
                        color: SemanticColors.secondaryLabel
                        horizontalAlignment: Text.AlignHCenter
                    }
                }

                ContinuousRoundedRectangle {
                    id: pillars
                    x: 16
                    width: parent.width - 32
                    height: pillarRow.implicitHeight + 32
                    radius: 18
                    color: SemanticColors.secondarySystemBackground

                    Row {
                        id: pillarRow
                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 32
                        spacing: 8
                        readonly property real pillarWidth: (width - 3 * (1 + 2 * spacing)) / 4

                        Repeater {
                            model: [
                                { icon: "shield.fill", title: "Privacy", subtitle: "First" },
                                { icon: "bolt.fill", title: "Fast", subtitle: "& Smooth" },
                                { icon: "wand.and.stars", title: "Clean", subtitle: "Interface" },
                                { icon: "gift.fill", title: "Free", subtitle: "Studio" }
                            ]
                            delegate: Row {
                                required property var modelData
                                required property int index
                                spacing: pillarRow.spacing
                                Rectangle {
                                    visible: parent.index > 0
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 1
                                    height: 30
                                    color: SemanticColors.separator
                                }
                                PillarItem {
                                    width: pillarRow.pillarWidth
                                    icon: parent.modelData.icon
                                    title: parent.modelData.title
                                    subtitle: parent.modelData.subtitle
                                }
                            }
                        }
                    }
                }

                BounceButton {
                    id: websiteButton
                    objectName: "websiteButton"
                    x: 16
                    width: parent.width - 32
                    onClicked: OutsideLinks.openMakerWebsite()

                    contentItem: Item {
                        implicitHeight: websiteRow.implicitHeight + 28

                        ContinuousRoundedRectangle {
                            anchors.fill: parent
                            radius: 16
                            color: SemanticColors.secondarySystemBackground
                        }
                        Row {
                            id: websiteRow
                            x: 14
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 12
                            SymbolImage {
                                anchors.verticalCenter: parent.verticalCenter
                                name: "globe"
                                pointSize: 20
                                color: BrandPalette.quivendaBlue
                            }
                            Column {
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 2
                                Text {
                                    text: "Visit Pelnadi"
                                    font.pixelSize: 14
                                    font.weight: Font.Bold
                                    color: SemanticColors.label
                                }
                                Text {
                                    objectName: "websiteDomain"
                                    text: "Official website — " + OutsideLinks.makerDomain
                                    font.pixelSize: 11
                                    color: SemanticColors.secondaryLabel
                                }
                            }
                        }
                        SymbolImage {
                            anchors { right: parent.right; rightMargin: 14; verticalCenter: parent.verticalCenter }
                            name: "arrow.up.right"
                            pointSize: 12
                            weight: Font.Bold
                            color: SemanticColors.secondaryLabel
                        }
                    }
                }
            }
        }
    }
}
