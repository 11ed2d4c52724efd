import QtQuick
import Quivenda

// One tile of the home banner's grid: an icon square, a bold title over a small
// subtitle, on a rounded card; it bounces when pressed. `clicked` is its action.
// Each text keeps to one line, as on the phone: the trailing spacer gives way to the text,
// and the side insets are a little narrower than the vertical ones so the longest title
// ("Viral Templates") fits a half-width tile at its full size.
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
            x: 10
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
            anchors { left: iconSquare.right; leftMargin: 8; right: parent.right; rightMargin: 8
                      verticalCenter: parent.verticalCenter }
            spacing: 2
            Text {
                objectName: "tileTitle"
                width: parent.width
                text: tile.title
                font.pixelSize: 14
                font.weight: Font.Bold
                color: SemanticColors.label
                elide: Text.ElideRight
            }
            Text {
                objectName: "tileSubtitle"
                width: parent.width
                text: tile.subtitle
                font.pixelSize: 11
                color: SemanticColors.secondaryLabel
                elide: Text.ElideRight
            }
        }
    }
}
