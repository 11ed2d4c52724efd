import QtQuick
import Quivenda

// A full-screen cover over everything underneath, sliding up when shown. It is driven
// either by a flag (`isPresented`) or by an item (`item`: shown while it holds a value,
// which is handed to the content as `presentedItem`). The content (a Component) closes
// the cover by emitting a `dismissRequested()` signal of its own root, or the owner calls
// dismiss(); both emit dismissed(), on which the owner clears its flag or item.
//
//   FullScreenCover {
//       item: root.activeEditingProject
//       onDismissed: root.activeEditingProject = null
//       content: Component { VideoEditorView { } }
//   }
Item {
    id: cover

    property bool isPresented: false
    property var item: null
    property Component content
    readonly property bool isShown: isPresented || (item !== null && item !== undefined)
    // The content item while it exists (during the slide out too).
    readonly property Item contentItem: loader.item
    signal dismissed()

    function dismiss() { dismissed() }

    // Presentation tree: this cover is on top of the tab view while isShown. Its controller joins
    // the tree on top when shown and leaves it when it goes, so ads come up above it.
    signal presented(Item content)
    signal disappeared()
    // It follows isShown rather than presented(), which comes only once the content is made.
    readonly property ViewController viewController: ViewController { title: "cover" }
    function followPresentationTree() {
        if (isShown)
            PresentationApplication.presentOnTop(viewController)
        else
            PresentationApplication.dismissPresented(viewController)
    }
    Connections {
        target: cover
        function onIsShownChanged() { cover.followPresentationTree() }
    }
    Component.onCompleted: if (isShown) followPresentationTree()

    anchors.fill: parent
    visible: panel.y < height
    z: 100

    // Swallows input meant for what lies beneath while shown.
    MouseArea {
        anchors.fill: parent
        enabled: cover.isShown
        acceptedButtons: Qt.AllButtons
    }

    Rectangle {
        id: panel
        width: cover.width
        height: cover.height
        color: SemanticColors.systemBackground
        y: cover.isShown ? 0 : cover.height
        Behavior on y { NumberAnimation { duration: 320; easing.type: Easing.OutCubic } }
        onYChanged: if (y >= cover.height && !cover.isShown) loader.active = false

        Loader {
            id: loader
            anchors.fill: parent
            active: false
            sourceComponent: cover.content
            onLoaded: {
                if (item.hasOwnProperty("presentedItem"))
                    item.presentedItem = Qt.binding(() => cover.item)
                if (item.dismissRequested)
                    item.dismissRequested.connect(cover.dismiss)
                cover.presented(item)
            }
        }
    }

    onIsShownChanged: {
        if (isShown) {
            // Every showing gets a new screen, even one opened while the last is still sliding
            // away: a screen owns what it made (its session, its preloads) for that showing.
            loader.active = false
            loader.active = true
        } else {
            disappeared()
            if (panel.y >= height)
                loader.active = false
        }
    }
}
