import QtQuick
import QtQuick.Controls
import QtTest
import Quivenda

// The colour well and its dialog: the dialog opens on the colour shown, reports a choice,
// and is drawn in the app's appearance, light or dark, even after the appearance changed.
Item {
    id: window
    width: 390
    height: 844

    Component {
        id: pickerComponent
        ColorPicker { color: "#FF453A" }
    }

    TestCase {
        name: "ColorPicker"
        when: windowShown

        function cleanup() {
            SemanticColors.dark = false
        }

        // How light the dialog's own surface is, 0 to 1, a little inside its top edge.
        function dialogLightness(picker) {
            tryCompare(picker.dialog, "visible", true)
            wait(300) // it fades in
            const popup = Overlay.overlay.children[Overlay.overlay.children.length - 1]
            const spot = popup.mapToItem(window, popup.width / 2, 8)
            const pixel = grabImage(window).pixel(Math.floor(spot.x), Math.floor(spot.y))
            return (pixel.r + pixel.g + pixel.b) / 3
        }

        function close(picker) {
            picker.dialog.reject()
            tryCompare(picker.dialog, "visible", false)
        }

        function test_theDialogFollowsTheAppearance() {
            const picker = createTemporaryObject(pickerComponent, window)
            picker.open()
            const light = dialogLightness(picker)
            verify(light > 0.8, "a light dialog in light mode, lightness " + light)
            close(picker)

            SemanticColors.dark = true
            picker.open()
            const dark = dialogLightness(picker)
            verify(dark < 0.3, "a dark dialog in dark mode, lightness " + dark)
            close(picker)

            SemanticColors.dark = false
            picker.open()
            const lightAgain = dialogLightness(picker)
            verify(lightAgain > 0.8, "light again, lightness " + lightAgain)
        }

        function test_theDialogOpensOnTheColourShownAndReportsTheChoice() {
            const picker = createTemporaryObject(pickerComponent, window)
            const picked = createTemporaryObject(signalSpy, window, { target: picker, signalName: "picked" })
            picker.open()
            // The dialog holds its colour as hue, saturation and value: equal to the 8-bit digit.
            compare(String(picker.dialog.selectedColor), "#ff453a")
            picker.dialog.selectedColor = Qt.rgba(0, 0.5, 1, 0.5)
            picker.dialog.accept()
            compare(picked.count, 1)
            verify(Qt.colorEqual(picked.signalArguments[0][0], picker.dialog.selectedColor), "picked " + picked.signalArguments[0][0])
        }
    }

    Component {
        id: signalSpy
        SignalSpy { }
    }
}
