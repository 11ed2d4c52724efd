pragma Singleton
import QtQuick

// The tint of controls (selected tab, bar buttons, alert buttons, picker focus). The root
// view sets it once for everything inside; until then it is the platform's blue.
QtObject {
    property color color: "#007AFF"
}
