import QtQuick
import QtQuick.Shapes
import Quivenda

// A disc filled with the colour wheels' conic rainbow, sweeping clockwise from angle 0.
Shape {
    id: wheel

    readonly property var stops: ColorGradingStudio.wheelGradientStops
    function colorNamed(name) { return SemanticColors[name] }

    antialiasing: true
    layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
    layer.samples: 4

    ShapePath {
        strokeColor: "transparent"
        fillGradient: AngularGradientFill {
            target: wheel
            GradientStop { position: wheel.stops[0].position; color: wheel.colorNamed(wheel.stops[0].colorName) }
            GradientStop { position: wheel.stops[1].position; color: wheel.colorNamed(wheel.stops[1].colorName) }
            GradientStop { position: wheel.stops[2].position; color: wheel.colorNamed(wheel.stops[2].colorName) }
            GradientStop { position: wheel.stops[3].position; color: wheel.colorNamed(wheel.stops[3].colorName) }
            GradientStop { position: wheel.stops[4].position; color: wheel.colorNamed(wheel.stops[4].colorName) }
            GradientStop { position: wheel.stops[5].position; color: wheel.colorNamed(wheel.stops[5].colorName) }
            GradientStop { position: wheel.stops[6].position; color: wheel.colorNamed(wheel.stops[6].colorName) }
        }
        PathAngleArc {
            centerX: wheel.width / 2
            centerY: wheel.height / 2
            radiusX: wheel.width / 2
            radiusY: wheel.height / 2
            sweepAngle: 360
        }
    }
}
