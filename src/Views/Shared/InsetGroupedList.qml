import QtQuick
import Quivenda

// A scrolling list of ListSections drawn as rounded groups inset from the screen's
// edges on the grouped background, the platform's inset-grouped list style.
Item {
    id: list

    default property alias sections: sectionColumn.data
    property alias scrollView: scroller

    Rectangle {
        anchors.fill: parent
        color: SemanticColors.systemGroupedBackground
    }

    VerticalScrollView {
        id: scroller
        objectName: "groupedListScroll"
        anchors.fill: parent
        showsIndicators: true

        Column {
            id: sectionColumn
            width: scroller.width
            topPadding: 0
            bottomPadding: 24
        }
    }
}
