import QtQuick
import QtTest
import Quivenda

// Escape, as on a desktop, closes what is on top: a menu, then an alert, then a sheet.
// An alert takes its cancel button (or its only button) as the answer.
Item {
    id: window
    width: 390
    height: 844

    property bool showingSheet: false
    property bool showingAlert: false
    property var answers: []

    ButtonMenu {
        id: menu
        width: 44; height: 44
        label: Text { text: "…" }
        items: [{ text: "Duplicate", role: "plain", action: () => window.answers.push("duplicate") }]
    }

    Sheet {
        id: sheet
        isPresented: window.showingSheet
        onDismissed: window.showingSheet = false
        content: Component {
            Rectangle { objectName: "sheetContent"; color: "white" }
        }
    }

    AlertDialog {
        id: alert
        isPresented: window.showingAlert
        onDismissed: window.showingAlert = false
    }

    TestCase {
        name: "EscapeKey"
        when: windowShown

        function init() {
            window.answers = []
            window.showingAlert = false
            window.showingSheet = false
            alert.buttons = []
            tryCompare(sheet, "visible", false)
        }

        function pressEscape() {
            keyClick(Qt.Key_Escape)
            wait(50)
        }

        function test_escapeClosesAnOpenMenuWithoutChoosing() {
            menu.open()
            tryCompare(menu.popup, "opened", true)
            pressEscape()
            tryCompare(menu.popup, "visible", false)
            compare(window.answers, [])
        }

        function test_escapeAnswersAnAlert_data() {
            return [
                { tag: "cancel button", buttons: [{ text: "Delete", role: "destructive" }, { text: "Keep", role: "cancel" }], answer: ["Keep"] },
                { tag: "single button", buttons: [{ text: "OK" }], answer: ["OK"] },
                { tag: "two plain buttons", buttons: [{ text: "A" }, { text: "B" }], answer: [] },
            ]
        }

        function test_escapeAnswersAnAlert(data) {
            alert.buttons = data.buttons.map(b => ({ text: b.text, role: b.role || "", action: () => window.answers.push(b.text) }))
            window.showingAlert = true
            tryCompare(alert.popup, "opened", true)
            pressEscape()
            verify(!window.showingAlert)
            compare(window.answers, data.answer)
        }

        function test_escapeClosesTheTopPresentationOnly() {
            window.showingSheet = true
            tryVerify(() => findChild(sheet, "sheetContent"))
            alert.buttons = [{ text: "OK", role: "cancel" }]
            window.showingAlert = true
            tryCompare(alert.popup, "opened", true)

            pressEscape()
            verify(!window.showingAlert)
            verify(window.showingSheet)

            tryCompare(alert.popup, "visible", false)
            pressEscape()
            verify(!window.showingSheet)
        }
    }
}
