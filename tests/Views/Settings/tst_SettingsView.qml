import QtQuick
import QtTest
import Quivenda

// The settings screen on a real theme setting: the picker writes the store, the rows
// open their alerts, and each alert's one button closes it.
Item {
    id: window
    width: 390
    height: 844

    ThemeManager { id: theme }

    SettingsView {
        id: settings
        anchors.fill: parent
        themeManager: theme
    }

    SignalSpy { id: chosen; target: settings; signalName: "themeModeChosen" }

    TestCase {
        name: "SettingsView"
        when: windowShown

        function init() {
            chosen.clear()
        }

        function alertNamed(name) {
            const alert = findChild(settings, name)
            verify(alert)
            return alert
        }

        function test_1_pickerStartsOnTheStoredDefault() {
            compare(theme.themeMode, "light")
            compare(findChild(settings, "themePicker").currentValue, "light")
        }

        function test_pickerWritesTheChoice_data() {
            return [
                { tag: "Dark", value: "dark" },
                { tag: "System", value: "system" },
                { tag: "Light", value: "light" },
            ]
        }

        function test_pickerWritesTheChoice(data) {
            mouseClick(findChild(settings, "segment_" + data.value))
            compare(theme.themeMode, data.value)
            // A second manager reads the stored value: it was written, not only shown.
            const other = createTemporaryQmlObject("import Quivenda; ThemeManager {}", window)
            compare(other.themeMode, data.value)
            compare(findChild(settings, "themePicker").currentValue, data.value)
            compare(chosen.count, 1)
            compare(chosen.signalArguments[0][0], data.value)
        }

        function test_rowsOpenTheirAlertAndItsButtonClosesIt_data() {
            return [
                { tag: "privacy", row: "rowPrivacy", alert: "privacyAlert", flag: "showingPrivacy",
                  title: "Privacy Guarantee", button: "Understood" },
                { tag: "what's new", row: "rowWhatsNew", alert: "whatsNewAlert", flag: "showingWhatsNew",
                  title: "What's New in Quivenda v5.1.0", button: "Got it!" },
                { tag: "terms", row: "rowTerms", alert: "termsAlert", flag: "showingTerms",
                  title: "Terms of Use", button: "Accept" },
            ]
        }

        function test_rowsOpenTheirAlertAndItsButtonClosesIt(data) {
            const row = findChild(settings, data.row)
            verify(row)
            const list = findChild(settings, "groupedListScroll")
            list.contentY = Math.max(0, Math.min(row.mapToItem(list.contentItem, 0, 0).y - 100,
                                                 list.contentHeight - list.height))
            wait(50)
            mouseClick(row)
            verify(settings[data.flag])
            const alert = alertNamed(data.alert)
            tryCompare(alert.popup, "opened", true)
            compare(alert.title, data.title)
            compare(alert.buttons.length, 1)
            compare(alert.buttons[0].role, "cancel")
            const button = findChild(alert.popup.contentItem, "alertButton_" + data.button)
            verify(button, "no button " + data.button)
            mouseClick(button)
            verify(!settings[data.flag])
            tryCompare(alert.popup, "visible", false)
            verify(!settings.showingPrivacy && !settings.showingWhatsNew && !settings.showingTerms)
            list.contentY = 0
        }

        function test_openAlertKeepsTapsFromTheRowsBeneath() {
            mouseClick(findChild(settings, "rowTerms"))
            const alert = alertNamed("termsAlert")
            tryCompare(alert.popup, "opened", true)
            // Above the alert's box, on the privacy row.
            mouseClick(findChild(settings, "rowPrivacy"))
            verify(!settings.showingPrivacy)
            verify(settings.showingTerms)
            mouseClick(findChild(alert.popup.contentItem, "alertButton_Accept"))
            verify(!settings.showingTerms)
            tryCompare(alert.popup, "visible", false)
        }

        function test_plainRowsDoNothing_data() {
            return [{ tag: "Permissions", row: "rowPermissions" }, { tag: "Data Safety", row: "rowDataSafety" }]
        }

        function test_plainRowsDoNothing(data) {
            mouseClick(findChild(settings, data.row))
            verify(!settings.showingPrivacy && !settings.showingWhatsNew && !settings.showingTerms)
            compare(chosen.count, 0)
        }

        function test_releaseNotesAreSevenBulletLines() {
            const lines = settings.releaseNotes.split("\n")
            compare(lines.length, 7)
            for (const line of lines)
                verify(line.startsWith("• "), line)
            // Line 1 carries the studio microphone with its emoji presentation selector.
            compare(lines[0].codePointAt(2), 0x1F399)
            compare(lines[0].charCodeAt(4), 0xFE0F)
            verify(lines[3].startsWith("• 🎬 "))
            verify(!settings.releaseNotes.endsWith("\n"))
        }
    }
}
