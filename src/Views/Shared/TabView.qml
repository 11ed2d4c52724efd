import QtQuick
import Quivenda

// A tab view: TabPage children fill the area above a bar of their items; only the
// selected page is shown. `selection` holds the selected page's tag; a tap on the bar
// writes it. An owner keeps it two-way by aliasing it:
//
//   property alias selectedTab: tabs.selection
//   TabView {
//       id: tabs
//       TabPage { tag: 0; title: "Home"; symbol: "house.fill"; HomeView { } }
//   }
Item {
    id: tabView

    property int selection: 0
    default property alias pages: pageArea.data
    readonly property real barHeight: 49 + bottomInset
    property real bottomInset: 0

    // Presentation tree: the selected page is the base of what is shown, so ads are
    // presented above it.
    readonly property TabBarController viewController: TabBarController { }
    readonly property Item currentPage: pageFor(selection)
    signal pageShown(Item page)
    onCurrentPageChanged: {
        viewController.selectedIndex = tabPages().indexOf(currentPage)
        pageShown(currentPage)
    }

    function pageFor(tag) {
        for (let i = 0; i < pageArea.children.length; ++i) {
            const page = pageArea.children[i]
            if (page instanceof TabPage && page.tag === tag)
                return page
        }
        return null
    }

    function tabPages() {
        const list = []
        for (let i = 0; i < pageArea.children.length; ++i) {
            if (pageArea.children[i] instanceof TabPage)
                list.push(pageArea.children[i])
        }
        return list
    }

    Item {
        id: pageArea
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: bar.top }
        onChildrenChanged: tabView.layoutPages()
    }

    function layoutPages() {
        const list = tabPages()
        for (const page of list) {
            page.anchors.fill = pageArea
            page.visible = Qt.binding(() => page.tag === tabView.selection)
        }
        barItems.model = list
        viewController.viewControllers = list.map(page => page.viewController)
        viewController.selectedIndex = list.indexOf(pageFor(selection))
    }

    Rectangle {
        id: bar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: tabView.barHeight
        color: SemanticColors.dark ? Qt.rgba(0.086, 0.086, 0.086, 0.94) : Qt.rgba(0.976, 0.976, 0.976, 0.94)

        Rectangle {
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: 0.5
            color: SemanticColors.separator
        }

        Row {
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: 49

            Repeater {
                id: barItems
                delegate: Item {
                    id: barItem
                    required property var modelData
                    readonly property bool isSelected: modelData.tag === tabView.selection
                    readonly property color itemColor: isSelected ? AppTint.color : "#8E8E93"

                    objectName: "tab_" + modelData.title
                    width: bar.width / Math.max(1, barItems.count)
                    height: 49

                    SymbolImage {
                        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 5 }
                        name: barItem.modelData.symbol
                        pointSize: 20
                        color: barItem.itemColor
                    }
                    Text {
                        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 4 }
                        text: barItem.modelData.title
                        font.pixelSize: 10
                        font.weight: Font.Medium
                        color: barItem.itemColor
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: tabView.selection = barItem.modelData.tag
                    }
                }
            }
        }
    }
}
