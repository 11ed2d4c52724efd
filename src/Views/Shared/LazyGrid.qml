import QtQuick
import Quivenda

// A vertical grid of equal, flexible columns that builds only the cells near the visible
// band of the enclosing scroll view (found among its ancestors, or set through
// `flickable`); cells out of view are not created, so a long list costs what the screen
// shows. Every row is `rowHeight` tall; with `sizesRowsToContent` rows grow to the
// tallest cell built so far.
//
// The model is a list model (one column) or a JavaScript array (any number of columns).
// Inside, a non-interactive ListView of rows, the height of that band, sits at the band's
// place and scrolls with it, so the view's own item recycling does the building.
//
// The delegate is a Component whose root may declare `cellModel` (the model entry),
// `cellIndex` and `cellData` (the array element, or modelData); they are set for it.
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
    // The scroll view around the grid; found among the ancestors once the grid is complete
    // (before that the parents may not be set, and nothing is built).
    property Flickable flickable
    property bool isReady: false
    Component.onCompleted: {
        if (!flickable)
            flickable = findFlickable()
        isReady = true
    }
    // Extra height built above and below the visible band, so flicks show no gaps.
    property real cacheBuffer: 150

    readonly property bool isArrayModel: Array.isArray(model)
    readonly property int columnCount: isArrayModel ? Math.max(1, columns) : 1
    // From the model itself where it says (the view's own count lags behind model changes,
    // and catching up inside a layout would loop back into the band).
    readonly property int count: isArrayModel ? model.length
                                              : (model && model.count !== undefined ? model.count : view.count)
    readonly property int rowCount: Math.ceil(count / columnCount)
    readonly property real cellWidth: Math.max(0, (width - (columnCount - 1) * columnSpacing) / columnCount)

    // The part of this item (in its own coordinates) that the scroll view shows. Kept up to
    // date from the scroll view's signals rather than by a binding: reading the layout
    // around inside a binding can run that layout and re-enter the binding.
    property real visibleTop: 0
    readonly property real visibleBottom: flickable ? visibleTop + flickable.height : height

    function updateVisibleBand() {
        visibleTop = flickable ? flickable.contentItem.mapToItem(grid, 0, flickable.contentY).y : 0
    }
    onYChanged: updateVisibleBand()
    onFlickableChanged: updateVisibleBand()
    Connections {
        target: grid.flickable
        function onContentYChanged() { grid.updateVisibleBand() }
        function onContentHeightChanged() { grid.updateVisibleBand() }
        function onHeightChanged() { grid.updateVisibleBand() }
    }

    // The band that is built: the visible part and the cache around it, kept inside the grid.
    // A hidden grid (a tab not shown) builds nothing.
    readonly property real bandHeight: !isReady || !visible ? 0
        : flickable ? Math.min(implicitHeight, flickable.height + 2 * cacheBuffer) : implicitHeight
    readonly property real bandTop: Math.max(0, Math.min(visibleTop - cacheBuffer, implicitHeight - bandHeight))

    implicitHeight: rowCount > 0 ? rowCount * effectiveRowHeight + (rowCount - 1) * rowSpacing : 0

    function findFlickable() {
        for (let p = grid.parent; p; p = p.parent) {
            if (p instanceof Flickable)
                return p
        }
        return null
    }

    // The item made for the cell at index, if it is built now (tests and tools use this).
    function itemAt(index) {
        const row = view.itemAtIndex(Math.floor(index / columnCount))
        return row ? row.cellItem(index % columnCount) : null
    }

    ListView {
        id: view
        y: grid.bandTop
        width: grid.width
        height: grid.bandHeight
        interactive: false
        cacheBuffer: 0
        currentIndex: -1
        keyNavigationEnabled: false
        highlightFollowsCurrentItem: false
        boundsBehavior: Flickable.StopAtBounds
        spacing: grid.rowSpacing
        model: grid.isArrayModel ? grid.rowCount : grid.model
        // Inserts at the top move the view's origin; the band is measured from it.
        readonly property real wantedContentY: grid.bandTop + originY
        contentY: wantedContentY
        onContentYChanged: if (contentY !== wantedContentY) Qt.callLater(returnToBand)
        function returnToBand() {
            if (contentY !== wantedContentY)
                contentY = Qt.binding(() => wantedContentY)
        }

        delegate: Item {
            id: rowSlot
            required property int index
            required property var model

            function cellItem(column) {
                const cell = cells.itemAt(column)
                return cell ? cell.item : null
            }

            width: grid.width
            height: grid.effectiveRowHeight

            Repeater {
                id: cells
                model: grid.columnCount

                delegate: Loader {
                    id: cell
                    required property int index
                    readonly property int cellIndex: rowSlot.index * grid.columnCount + index
                    readonly property var entry: grid.isArrayModel ? grid.model[cellIndex] : rowSlot.model

                    x: index * (grid.cellWidth + grid.columnSpacing)
                    width: grid.cellWidth
                    height: grid.effectiveRowHeight
                    active: cellIndex < grid.count
                    sourceComponent: grid.delegate

                    onLoaded: {
                        if (item.hasOwnProperty("cellModel"))
                            item.cellModel = Qt.binding(() => cell.entry)
                        if (item.hasOwnProperty("cellIndex"))
                            item.cellIndex = Qt.binding(() => cell.cellIndex)
                        if (item.hasOwnProperty("cellData"))
                            item.cellData = Qt.binding(() => grid.isArrayModel ? cell.entry
                                                                                : cell.entry.modelData)
                        if (grid.sizesRowsToContent) {
                            grid.tallestCell = Math.max(grid.tallestCell, item.implicitHeight)
                            item.implicitHeightChanged.connect(() => {
                                if (cell.item)
                                    grid.tallestCell = Math.max(grid.tallestCell, cell.item.implicitHeight)
                            })
                        }
                    }
                }
            }
        }
    }
}
