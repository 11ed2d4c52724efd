import QtQuick
import QtQuick.Shapes

// An angular (sweep) gradient around a unit-point centre of the filled item. The stops
// run counter-clockwise on screen from `startAngle` (degrees, 0 = pointing right), as
// Qt's conical gradient does; list them in reverse for a clockwise sweep.
ConicalGradient {
    property Item target
    property point center: Qt.point(0.5, 0.5)
    property real startAngle: 0

    centerX: target ? center.x * target.width : 0
    centerY: target ? center.y * target.height : 0
    angle: startAngle
}
