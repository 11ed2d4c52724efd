import QtQuick
import QtQuick.Shapes
import Quivenda

// A rectangle whose corners blend into the straight edges (a "squircle" corner)
// instead of the circular arc of Rectangle.radius: each corner starts bending about
// 1.53 radii from the corner and follows a superellipse, so the curvature rises from
// zero. When the radius reaches half the shorter side the corners become round caps.
//
// Fill with `color`, or with `gradient` (any Shapes gradient, e.g. LinearGradientFill,
// whose coordinates are this item's).
Shape {
    id: shape

    property real radius: 0
    property color color: "transparent"
    property ShapeGradient gradient: null
    property color borderColor: "transparent"
    property real borderWidth: 0

    // The software renderer antialiases paths itself; the GPU path needs samples.
    layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software && width > 0 && height > 0
    layer.samples: 4
    layer.smooth: true
    antialiasing: true

    ShapePath {
        id: outline
        // The GPU renderer skips a path whose fill colour is transparent, gradient or not.
        fillColor: shape.gradient ? "black" : shape.color
        fillGradient: shape.gradient
        strokeColor: shape.borderWidth > 0 ? shape.borderColor : "transparent"
        strokeWidth: shape.borderWidth > 0 ? shape.borderWidth : -1
        startX: 0
        startY: 0

        PathPolyline {
            path: shape.outlinePoints(shape.width, shape.height, shape.radius)
        }
    }

    function outlinePoints(w, h, r) {
        if (w <= 0 || h <= 0)
            return []
        const half = Math.min(w, h) / 2
        r = Math.max(0, r)
        if (r === 0)
            return [Qt.point(0, 0), Qt.point(w, 0), Qt.point(w, h), Qt.point(0, h), Qt.point(0, 0)]
        const reach = 1.528 * r
        const extent = Math.min(reach, half)
        // Exponent 3.09 puts the corner's midpoint where the continuous curve has it;
        // it falls to 2 (a circle) as the radius approaches half the shorter side.
        const squeeze = extent / reach
        const blend = Math.max(0, Math.min(1, (squeeze - 0.655) / (1 - 0.655)))
        const exponent = 2 + 1.09 * blend
        const steps = 12
        const points = []
        // Corner centres and the quadrant each one sweeps, clockwise from the top edge.
        const corners = [
            { cx: w - extent, cy: extent, sx: 1, sy: -1, start: 0 },
            { cx: w - extent, cy: h - extent, sx: 1, sy: 1, start: 1 },
            { cx: extent, cy: h - extent, sx: -1, sy: 1, start: 0 },
            { cx: extent, cy: extent, sx: -1, sy: -1, start: 1 }
        ]
        for (const c of corners) {
            for (let i = 0; i <= steps; ++i) {
                // t runs 0..1 around the corner; quadrants alternate direction so the
                // outline stays clockwise.
                const t = c.start === 0 ? i / steps : 1 - i / steps
                const angle = t * Math.PI / 2
                const cos = Math.cos(angle), sin = Math.sin(angle)
                const x = Math.pow(sin, 2 / exponent) * extent
                const y = Math.pow(cos, 2 / exponent) * extent
                points.push(Qt.point(c.cx + c.sx * x, c.cy + c.sy * y))
            }
        }
        points.push(points[0])
        return points
    }
}
