import QtQuick
import Quivenda

// A vertical grid of equal, flexible columns that builds only the cells inside the
// visible band of the enclosing scroll view (found among its ancestors, or set through
// `flickable`); cells out of view are not created, so a long list costs what the screen
// shows. Every row is `rowHeight` tall.
//
// The delegate is a Component whose root may declare `cellModel` (the model entry),
// `cellIndex` and `cellData` (modelData for array models); they are set for it.
Item {
    id: grid

    property var model
    property Component delegate
    property int columns: 1
    property real rowHeight: 44
    property bool sizesRowsToContent: false
    property real tallestCell: 0
    readonly property real effectiveRowHeight: sizesRowsToContent ? Math.max(rowHeight, tallestCell) : rowHeight
    property real rowSpacing: 0
    property real columnSpacing: 8
    property Flickable flickable: findFlickable()
    // Extra height built above and below the visible band, so flicks show no gaps.
    property real cacheBuffer: 300

    readonly property int count: cells.count
    readonly property int rowCount: Math.ceil(count / Math.max(1, columns))
    readonly property real cellWidth: columns > 0
        ? Math.max(0, (width - (columns - 1) * columnSpacing) / columns) : 0

    // The band of this item (in its own coordinates) that the scroll view shows.
    readonly property real visibleTop: flickable ? bandTop() : 0
    readonly property real visibleBottom: flickable ? bandTop() + flickable.height : height

    implicitHeight: rowCount > 0 ? rowCount * effectiveRowHeight + (rowCount - 1) * rowSpacing : 0

    function bandTop() {
        // Touching contentY and y keeps this binding live while scrolling and relayout.
        void flickable.contentY
        void grid.y
        void flickable.contentHeight
        return flickable.contentItem.mapToItem(grid, 0, flickable.contentY).y
    }

    function findFlickable() {
        for (let p = grid.parent; p; p = p.parent) {
            if (p instanceof Flickable)
                return p
        }
        return null
    }

    // The item made for the cell at index, if it is built now (tests and tools use this).
    function itemAt(index) {
        const slot = cells.itemAt(index)
        return slot ? slot.item : null
    }

    Repeater {
        id: cells
        model: grid.model

        delegate: Loader {
            id: slot
            required property int index
            required property var model
            property var modelData: model.modelData

            readonly property int row: Math.floor(index / Math.max(1, grid.columns))
            readonly property int column: index % Math.max(1, grid.columns)

            x: column * (grid.cellWidth + grid.columnSpacing)
            y: row * (grid.effectiveRowHeight + grid.rowSpacing)
            width: grid.cellWidth
            height: grid.effectiveRowHeight
            active: y + height >= grid.visibleTop - grid.cacheBuffer
                    && y <= grid.visibleBottom + grid.cacheBuffer
            sourceComponent: grid.delegate

            onLoaded: {
                if (grid.sizesRowsToContent) {
                    grid.tallestCell = Math.max(grid.tallestCell, item.implicitHeight)
                    item.implicitHeightChanged.connect(() => {
                        if (slot.item)
                            grid.tallestCell = Math.max(grid.tallestCell, slot.item.implicitHeight)
                    })
                }
                if (item.hasOwnProperty("cellModel"))
                    item.cellModel = Qt.binding(() => slot.model)
                if (item.hasOwnProperty("cellIndex"))
                    item.cellIndex = Qt.binding(() => slot.index)
                if (item.hasOwnProperty("cellData"))
                    item.cellData = Qt.binding(() => slot.modelData)
            }
        }
    }
}
