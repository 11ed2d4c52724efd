import QtQuick
import QtTest
import Quivenda

// What the root view and the settings picker see: one manager on the standard store,
// whose values are read afresh, since it announces no change.
TestCase {
    name: "ThemeManagerInQml"

    Component {
        id: managerComponent
        ThemeManager { }
    }

    function test_choiceIsSharedThroughTheStore() {
        const picker = createTemporaryObject(managerComponent, this)
        compare(picker.themeMode, "light")
        compare(picker.colorScheme, "light")

        picker.themeMode = "dark"
        const root = createTemporaryObject(managerComponent, this)
        compare(root.themeMode, "dark")
        compare(root.colorScheme, "dark")
        verify(root.isDark)

        picker.themeMode = "system"
        compare(root.colorScheme, "")
    }
}
