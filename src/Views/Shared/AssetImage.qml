import QtQuick
import QtQuick.Window
import Quivenda

// A built-in picture by its asset name ("icon_512", "img_home_hero_banner"), stretched to
// the item's size; `cornerRadius` rounds its corners with the continuous curve.
Image {
    id: image

    property string name
    property real cornerRadius: 0

    source: name.length > 0 ? Assets.source(name, cornerRadius, width) : ""
    sourceSize: Qt.size(Math.ceil(width * Screen.devicePixelRatio), Math.ceil(height * Screen.devicePixelRatio))
    fillMode: Image.Stretch
    smooth: true
    asynchronous: false
}
