import QtQuick
import QtQuick.Shapes

// A linear gradient for a ContinuousRoundedRectangle, given by unit points (0..1 of
// the filled item's size, like "top leading" to "bottom trailing") rather than pixels.
//
//   ContinuousRoundedRectangle {
//       id: card
//       gradient: LinearGradientFill {
//           target: card
//           GradientStop { position: 0; color: "blue" }
//           GradientStop { position: 1; color: "navy" }
//       }
//   }
LinearGradient {
    property Item target
    property point startPoint: Qt.point(0, 0)
    property point endPoint: Qt.point(1, 1)

    x1: target ? startPoint.x * target.width : 0
    y1: target ? startPoint.y * target.height : 0
    x2: target ? endPoint.x * target.width : 0
    y2: target ? endPoint.y * target.height : 0
}
