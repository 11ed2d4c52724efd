import QtQuick
import Quivenda

// A settings row's label: a tinted icon tile, then a bold title over a small subtitle.
Row {
    id: settingsRow

    property string icon
    property color color
    property string title
    property string subtitle

    spacing: 14

    ContinuousRoundedRectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: 32
        height: 32
        radius: 8
        color: Qt.alpha(settingsRow.color, 0.15)
        SymbolImage {
            anchors.centerIn: parent
            name: settingsRow.icon
            pointSize: 14
            weight: Font.Bold
            color: settingsRow.color
        }
    }
    Column {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Text {
            text: settingsRow.title
            font.pixelSize: 14
            font.weight: Font.Bold
            color: SemanticColors.label
        }
        Text {
            text: settingsRow.subtitle
            font.pixelSize: 11
            color: SemanticColors.secondaryLabel
        }
    }
}
