import QtQuick
import Quivenda

// One project card: thumbnail with the duration badge, title, aspect ratio and date,
// and a menu to duplicate or delete. A tap on the card (outside the menu) is onTap.
BounceButton {
    id: row

    property var project
    signal tap()
    signal duplicate()
    // The menu's "Delete" ("delete" itself is a reserved word in QML).
    signal deleteProject()

    objectName: project ? "projectRow_" + project.title : "projectRow"
    onClicked: tap()

    contentItem: Item {
        implicitWidth: 350
        implicitHeight: 80

        ContinuousRoundedRectangle {
            anchors.fill: parent
            radius: 16
            color: SemanticColors.secondarySystemBackground
        }

        Item {
            id: thumbnail
            x: 10
            anchors.verticalCenter: parent.verticalCenter
            width: 80
            height: 60
            ContinuousRoundedRectangle {
                anchors.fill: parent
                radius: 12
                color: SemanticColors.tertiarySystemBackground
            }
            SymbolImage {
                anchors.centerIn: parent
                name: "play.rectangle.fill"
                pointSize: 26
                color: BrandPalette.quivendaBlue
                opacity: 0.8
            }
            Rectangle {
                anchors { right: parent.right; bottom: parent.bottom; margins: 4 }
                width: badgeText.implicitWidth + 8
                height: badgeText.implicitHeight + 4
                radius: 4
                color: Qt.rgba(0, 0, 0, 0.75)
                Text {
                    id: badgeText
                    objectName: "durationBadge"
                    anchors.centerIn: parent
                    text: row.project ? TimeFormatter.formatShort(row.project.durationSeconds) : ""
                    font.pixelSize: 9
                    font.weight: Font.Bold
                    color: "white"
                }
            }
        }

        Column {
            anchors { left: thumbnail.right; leftMargin: 14; right: menu.left; rightMargin: 14
                      verticalCenter: parent.verticalCenter }
            spacing: 4
            Text {
                width: parent.width
                text: row.project ? row.project.title : ""
                font.pixelSize: 15
                font.weight: Font.Bold
                color: SemanticColors.label
                elide: Text.ElideRight
            }
            Row {
                width: parent.width
                spacing: 8
                clip: true
                // The whole date always shows; the aspect label gives way when the line
                // is too narrow.
                Text {
                    id: aspectText
                    width: Math.min(implicitWidth, parent.width - bullet.width - dateText.width - 2 * parent.spacing)
                    elide: Text.ElideRight
                    text: row.project ? row.project.aspectRatio : ""
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    color: BrandPalette.quivendaBlue
                }
                Text {
                    id: bullet
                    text: "•"
                    font.pixelSize: 11
                    color: SemanticColors.secondaryLabel
                }
                Text {
                    id: dateText
                    objectName: "dateText"
                    text: row.project ? row.project.lastModified.toLocaleDateString(Qt.locale(), Locale.ShortFormat) : ""
                    font.pixelSize: 11
                    color: SemanticColors.secondaryLabel
                }
            }
        }

        ButtonMenu {
            id: menu
            objectName: "rowMenu"
            anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
            width: ellipsis.implicitWidth + 16
            height: ellipsis.implicitHeight + 16
            label: SymbolImage {
                id: ellipsis
                name: "ellipsis"
                pointSize: 18
                weight: Font.Bold
                color: SemanticColors.secondaryLabel
            }
            items: [
                { text: "Duplicate", symbol: "doc.on.doc", role: "plain", action: () => row.duplicate() },
                { text: "Delete", symbol: "trash", role: "destructive", action: () => row.deleteProject() }
            ]
        }
    }
}
