import QtQuick
import Qt5Compat.GraphicalEffects

// A soft shadow cast by `source` (a sibling item): place it just before the source so it
// lies beneath. `radius` is the blur radius in points; offsets move the shadow. It needs
// the GPU renderer: Qt Quick's software renderer draws no shader effects.
DropShadow {
    property real offsetX: 0
    property real offsetY: 0

    anchors.fill: source
    horizontalOffset: offsetX
    verticalOffset: offsetY
    samples: Math.min(32, 1 + Math.ceil(radius) * 2)
    transparentBorder: true
    cached: true
    visible: GraphicsInfo.api !== GraphicsInfo.Software && source && source.visible
}
