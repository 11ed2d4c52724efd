import QtQuick
import Quivenda

// A titled slider from -100 to 100 in steps of 1 with its value, truncated to a whole
// number, beside the title. It writes nothing itself: each step the user takes comes as
// valueEdited(value), for the owner to store and hand back through `value`.
Column {
    id: row

    property string title
    property real value
    signal valueEdited(real value)

    spacing: 4

    Item {
        width: row.width
        height: Math.max(titleText.implicitHeight, readout.implicitHeight)

        Text {
            id: titleText
            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
            text: row.title
            font.family: Fonts.system
            font.pixelSize: 13
            font.weight: Font.Bold
            color: SemanticColors.label
        }
        Text {
            id: readout
            objectName: "readout"
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            text: ReadoutText.wholeNumber(row.value)
            font.family: Fonts.monospaced
            font.pixelSize: 12
            font.weight: Font.DemiBold
            color: BrandPalette.quivendaBlue
        }
    }

    Slider {
        objectName: "slider"
        width: row.width
        from: -100
        to: 100
        stepSize: 1
        tint: BrandPalette.quivendaBlue
        value: row.value
        onMoved: row.valueEdited(value)
    }
}
