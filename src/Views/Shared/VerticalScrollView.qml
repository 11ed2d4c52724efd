import QtQuick
import QtQuick.Controls.Basic
import Quivenda

// A vertical scroll view. Its content is laid out at the view's width; the view scrolls
// only when the content is taller than the view, so short content stays put.
// showsIndicators shows the thin scroll indicator while scrolling.
//
// Lazy children (LazyGrid) find the visible band through `flickable`.
Flickable {
    id: view

    property bool showsIndicators: true
    default property alias content: column.data
    property alias contentColumn: column

    clip: true
    contentWidth: width
    contentHeight: column.implicitHeight
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.DragOverBounds
    interactive: contentHeight > height

    Column {
        id: column
        width: view.width
    }

    ScrollIndicator.vertical: ScrollIndicator {
        visible: view.showsIndicators
    }
}
