import QtQuick
import Quivenda

// One tile of the home banner's grid: an icon square, a bold title over a small
// subtitle, on a rounded card; it bounces when pressed. `clicked` is its action.
BounceButton {
    id: tile

    property string title
    property string subtitle
    property string iconName
    property color color

    contentItem: Item {
        implicitWidth: 160
        implicitHeight: Math.max(44, texts.implicitHeight) + 24

        ContinuousRoundedRectangle {
            anchors.fill: parent
            radius: 16
            color: SemanticColors.secondarySystemBackground
        }
        ContinuousRoundedRectangle {
            id: iconSquare
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 44
            radius: 12
            color: Qt.alpha(tile.color, 0.12)
            SymbolImage {
                anchors.centerIn: parent
                name: tile.iconName
                pointSize: 20
                weight: Font.Bold
                color: tile.color
            }
        }
        Column {
            id: texts
            anchors { left: iconSquare.right; leftMargin: 12; right: parent.right; rightMargin: 12 + 8
                      verticalCenter: parent.verticalCenter }
            spacing: 2
            Text {
                width: parent.width
                text: tile.title
                font.pixelSize: 14
                font.weight: Font.Bold
                color: SemanticColors.label
                wrapMode: Text.Wrap
            }
            Text {
                width: parent.width
                text: tile.subtitle
                font.pixelSize: 11
                color: SemanticColors.secondaryLabel
                wrapMode: Text.Wrap
            }
        }
    }
}
