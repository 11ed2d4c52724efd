import QtQuick
import QtQuick.Window
import Quivenda

// Shown in place of the app when another Quivenda already runs on the same data folder. This
// one has read and written nothing there; its only way on is to quit.
Window {
    id: window
    required property string folder
    width: 390
    height: 844
    visible: true
    title: "Quivenda"
    color: SemanticColors.systemBackground

    AlertDialog {
        objectName: "dataFolderInUseAlert"
        isPresented: true
        onDismissed: Qt.quit()
        title: "Quivenda Is Already Open"
        message: "Another Quivenda window is using the projects in " + window.folder
                 + ". Only one can use them at a time, so this one closes without changing anything."
        buttons: [{ text: "OK", role: "cancel" }]
    }
}
