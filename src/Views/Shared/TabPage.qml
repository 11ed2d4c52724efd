import QtQuick
import Quivenda

// One tab of a TabView: its bar item (a symbol over a title) and its content. `tag` is
// the value the tab view's selection takes when this tab is chosen.
Item {
    id: page

    property int tag: 0
    property string title
    property string symbol
    // This tab in the presentation tree.
    readonly property ViewController viewController: ViewController { title: page.title }
}
