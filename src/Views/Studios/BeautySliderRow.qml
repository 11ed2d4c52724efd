import QtQuick
import Quivenda

// A beauty amount: symbol and title, the amount as a whole percentage, and a pink slider
// from 0 to 100 in steps of 1. Each step the user takes comes as valueEdited(value).
Column {
    id: row

    property string title
    property string icon
    property real value
    signal valueEdited(real value)

    spacing: 6

    Item {
        width: row.width
        height: Math.max(label.implicitHeight, readout.implicitHeight)

        Row {
            id: label
            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
            spacing: 6

            SymbolImage {
                anchors.verticalCenter: parent.verticalCenter
                name: row.icon
                pointSize: 13
                weight: Font.Bold
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: row.title
                font.family: Fonts.system
                font.pixelSize: 13
                font.weight: Font.Bold
                color: SemanticColors.label
            }
        }
        Text {
            id: readout
            objectName: "readout"
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            text: ReadoutText.percent(row.value)
            font.family: Fonts.monospaced
            font.pixelSize: 12
            font.weight: Font.DemiBold
            color: SemanticColors.pink
        }
    }

    Slider {
        objectName: "slider"
        width: row.width
        from: 0
        to: 100
        stepSize: 1
        tint: SemanticColors.pink
        value: row.value
        onMoved: row.valueEdited(value)
    }
}
