import QtQuick
import Qt5Compat.GraphicalEffects

// A soft shadow under a rounded item: place it just before `target` (a sibling) so it lies
// beneath. It casts from a plain rounded rectangle of the target's size, a little rounder
// than a continuous corner of `cornerRadius` so it never peeks out at the corners; casting
// from the target itself fails for multisampled layers (our rounded rectangles).
// `radius` is the blur radius in points. It needs the GPU renderer: Qt Quick's software
// renderer draws no shader effects, and there the shadow is simply absent.
Item {
    id: shadow

    property Item target
    property real cornerRadius: 0
    property color color: Qt.rgba(0, 0, 0, 0.3)
    property real radius: 8
    property real offsetX: 0
    property real offsetY: 0
    readonly property bool isDrawn: GraphicsInfo.api !== GraphicsInfo.Software

    x: target ? target.x : 0
    y: target ? target.y : 0
    width: target ? target.width : 0
    height: target ? target.height : 0
    visible: isDrawn && target && target.visible

    Rectangle {
        id: caster
        anchors.fill: parent
        radius: Math.min(shadow.cornerRadius * 1.25, Math.min(width, height) / 2)
        // Opaque: the shadow's strength is its colour's alpha alone. The target covers it.
        color: Qt.alpha(shadow.color, 1)
    }

    DropShadow {
        anchors.fill: caster
        source: caster
        color: shadow.color
        radius: shadow.radius
        samples: Math.min(32, 1 + Math.ceil(shadow.radius) * 2)
        horizontalOffset: shadow.offsetX
        verticalOffset: shadow.offsetY
        transparentBorder: true
        cached: true
    }
}
