import QtQuick
import Quivenda

// The transparency checkerboard behind the eraser's preview: 16-point cells, grey where
// row + column is even, on white.
CheckerboardLayer {
    objectName: "checkerboard"
}
