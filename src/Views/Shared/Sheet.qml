import QtQuick
import Quivenda

// A sheet rising from the bottom over a dimmed screen, leaving the top of the screen
// underneath in view. Driven by a flag (`isPresented`) or an item (`item`, handed to the
// content as `presentedItem`), like FullScreenCover. Its content closes it by emitting
// `dismissRequested()`; the user closes it by swiping it down or with Escape. Each emits
// dismissed(), on which the owner clears its flag or item. Each presentation makes its
// content anew.
Item {
    id: sheet

    property bool isPresented: false
    property var item: null
    property Component content
    property real topGap: 54
    readonly property bool isShown: isPresented || (item !== null && item !== undefined)
    readonly property Item contentItem: loader.item
    signal dismissed()

    function dismiss() { dismissed() }

    // Presentation tree: while isShown this sheet is on top of whatever presented it. Its controller
    // joins the tree on top when shown and leaves it when it goes, so ads come up above it.
    signal presented(Item content)
    signal disappeared()
    // It follows isShown, so a sheet reopened while still sliding out stays on top.
    readonly property ViewController viewController: ViewController { title: "sheet" }
    function followPresentationTree() {
        if (isShown)
            PresentationApplication.presentOnTop(viewController)
        else
            PresentationApplication.dismissPresented(viewController)
    }
    Connections {
        target: sheet
        function onIsShownChanged() { sheet.followPresentationTree() }
    }
    Component.onCompleted: if (isShown) followPresentationTree()

    // Escape closes the sheet on top: none presented over it, and no alert or menu open
    // (an open modal popup blocks shortcuts outside it).
    Shortcut {
        sequences: [StandardKey.Cancel]
        enabled: sheet.isShown && sheet.viewController.presentedViewController === null
        onActivated: sheet.dismiss()
    }

    anchors.fill: parent
    visible: panel.y < height
    z: 200

    Rectangle {
        anchors.fill: parent
        color: "black"
        opacity: sheet.isShown ? 0.3 * (1 - Math.max(0, panel.y - sheet.topGap) / (sheet.height - sheet.topGap)) : 0
        Behavior on opacity { NumberAnimation { duration: 250 } }
        MouseArea {
            anchors.fill: parent
            enabled: sheet.isShown
        }
    }

    Rectangle {
        id: panel
        readonly property real restY: sheet.isShown ? sheet.topGap : sheet.height
        width: sheet.width
        height: sheet.height - sheet.topGap + radius
        // The phone's sheet: rounded at the top (the bottom corners lie below the window) and
        // raised. Its content draws no background of its own over the corners.
        radius: 10
        color: SemanticColors.elevatedSystemBackground
        // How far the drag in progress has pulled the sheet down. Qt 6.4's DragHandler keeps
        // its translation after the release and adds the next drag to it, so a sheet opened
        // again after a swipe rested that far down; the distance from this drag's press
        // point does not carry over.
        property real swipeDistance: 0
        y: restY + swipeDistance
        Behavior on y {
            enabled: !swipe.active
            NumberAnimation { duration: 300; easing.type: Easing.OutCubic }
        }
        onYChanged: if (y >= sheet.height && !sheet.isShown) loader.active = false

        Loader {
            id: loader
            width: parent.width
            height: parent.height - parent.radius
            active: false
            sourceComponent: sheet.content
            onLoaded: {
                if (item.hasOwnProperty("presentedItem"))
                    item.presentedItem = Qt.binding(() => sheet.item)
                if (item.dismissRequested)
                    item.dismissRequested.connect(sheet.dismiss)
                sheet.presented(item)
            }
        }

        DragHandler {
            id: swipe
            target: null
            yAxis.enabled: true
            xAxis.enabled: false
            onCentroidChanged: {
                if (active)
                    panel.swipeDistance = Math.max(0, centroid.scenePosition.y - centroid.scenePressPosition.y)
            }
            onActiveChanged: {
                const distance = panel.swipeDistance
                panel.swipeDistance = 0
                if (!active && sheet.isShown && (distance > panel.height / 4 || centroid.velocity.y > 800))
                    sheet.dismiss()
            }
        }
    }

    onIsShownChanged: {
        if (isShown) {
            // Every presentation gets content of its own, from its initial values, even when
            // the last one is still sliding out; a late close from the old content then
            // reaches nothing on screen.
            loader.active = false
            loader.active = true
        } else {
            disappeared()
            if (panel.y >= height)
                loader.active = false
        }
    }
}
