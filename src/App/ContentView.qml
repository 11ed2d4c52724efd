import QtQuick
import Quivenda

// The root view: owns the project list and the theme setting for the whole run, shows the
// four tabs, and presents the video editor and the photo studio as full-screen covers.
Item {
    id: root

    readonly property ProjectsViewModel projectsViewModel: projectsModel
    readonly property ThemeManager themeManager: theme
    // The root of the presentation tree: the tabs, with the covers over them.
    readonly property ViewController viewController: tabs.viewController
    property alias selectedTab: tabs.selection
    // The project shown in the editor cover, or null.
    property var activeEditingProject: null
    property bool showingPhotoStudio: false
    // Set by the Viral Templates tile; nothing reads it.
    property bool showingTemplates: false
    // The scheme in force: "dark", "light" or "" when the desktop decides. The theme
    // setting announces nothing, so this is read again whenever the settings picker writes.
    property string colorScheme: ""
    // An outside address the desktop could not open, shown in an alert; "" for none.
    property string unopenedAddress: ""

    // The window should close again (the user answered the alert that kept it open).
    signal closeRequested()

    // Before the window goes: the open editor's work is kept as its close button keeps it,
    // then what waits is written. False while that fails; an alert then says why.
    function prepareToQuit() {
        keepEditorWork()
        return StoreStatus.finishWritingBeforeQuit()
    }

    // A project that changed while the editor was open is stored, dated now.
    function keepEditorWork() {
        const editor = editorCover.contentItem
        if (editor && root.activeEditingProject)
            root.projectsViewModel.saveEditedProject(root.activeEditingProject, editor.viewModel.project)
    }

    function readColorScheme() {
        colorScheme = themeManager.colorScheme
        SemanticColors.dark = themeManager.isDark
    }

    ProjectsViewModel { id: projectsModel }
    ThemeManager { id: theme }

    Component.onCompleted: {
        AppTint.color = BrandPalette.quivendaBlue
        readColorScheme()
    }

    TabView {
        id: tabs
        anchors.fill: parent

        TabPage {
            tag: 0
            title: "Home"
            symbol: "house.fill"
            HomeView {
                anchors.fill: parent
                projectsViewModel: root.projectsViewModel
                onOpenProject: project => root.activeEditingProject = project
                onOpenPhotoStudio: root.showingPhotoStudio = true
                onOpenTemplates: root.showingTemplates = true
            }
        }
        TabPage {
            tag: 1
            title: "Projects"
            symbol: "folder.fill"
            Rectangle {
                anchors.fill: parent
                color: SemanticColors.systemBackground
            }
            // Scrolls only when the rows do not fit, so every project can be reached.
            VerticalScrollView {
                id: projectsTab
                objectName: "projectsTabScroll"
                anchors.fill: parent
                Item {
                    width: projectsTab.width
                    height: projectsList.implicitHeight + 40
                    RecentProjectsListView {
                        id: projectsList
                        x: 20
                        y: 20
                        width: parent.width - 40
                        viewModel: root.projectsViewModel
                        onSelectProject: project => root.activeEditingProject = project
                    }
                }
            }
        }
        TabPage {
            tag: 2
            title: "Settings"
            symbol: "gearshape.fill"
            SettingsView {
                anchors.fill: parent
                themeManager: root.themeManager
                onThemeModeChosen: root.readColorScheme()
            }
        }
        TabPage {
            tag: 3
            title: "About"
            symbol: "info.circle.fill"
            AboutView {
                anchors.fill: parent
            }
        }
    }

    FullScreenCover {
        id: editorCover
        objectName: "editorCover"
        item: root.activeEditingProject
        // The editor's work is kept before the cover lets it go.
        onDismissed: {
            root.keepEditorWork()
            root.activeEditingProject = null
        }
        content: Component {
            VideoEditorView {
                project: editorCover.item
            }
        }
    }

    FullScreenCover {
        id: photoStudioCover
        objectName: "photoStudioCover"
        isPresented: root.showingPhotoStudio
        onDismissed: root.showingPhotoStudio = false
        content: Component {
            PhotoEditorView { }
        }
    }

    Connections {
        target: OutsideLinks
        function onOpenFailed(address) { root.unopenedAddress = address }
    }
    AlertDialog {
        objectName: "linkFailedAlert"
        isPresented: root.unopenedAddress !== ""
        onDismissed: root.unopenedAddress = ""
        title: "Can't Open Link"
        message: "No web browser is set up on this computer to open " + root.unopenedAddress + "."
        buttons: [{ text: "OK", role: "cancel" }]
    }

    // Nothing the store meets is dropped in silence: what the start found, a change that
    // could not be stored, and changes still unwritten when the app is about to quit. One
    // shows at a time, the one about quitting first.
    AlertDialog {
        objectName: "storeStartAlert"
        isPresented: StoreStatus.startProblem !== "" && StoreStatus.quitFailureReason === ""
        onDismissed: StoreStatus.acknowledgeStartProblem()
        title: "Quivenda Couldn't Open Your Saved Data"
        message: StoreStatus.startProblem
        buttons: [{ text: "OK", role: "cancel" }]
    }
    AlertDialog {
        objectName: "storeFailureAlert"
        isPresented: StoreStatus.failureReason !== "" && StoreStatus.startProblem === ""
                     && StoreStatus.quitFailureReason === ""
        onDismissed: StoreStatus.acknowledge()
        // The sentence runs on from the title into the reason.
        title: "Quivenda couldn't save your changes:"
        message: StoreStatus.failureReason
        buttons: [{ text: "OK", role: "cancel" }]
    }
    AlertDialog {
        objectName: "quitFailureAlert"
        isPresented: StoreStatus.quitFailureReason !== ""
        onDismissed: StoreStatus.acknowledgeQuitFailure()
        title: "Quivenda couldn't save your changes:"
        message: StoreStatus.quitFailureReason + " If you quit now, the changes not yet saved are lost."
        buttons: [
            { text: "Try Again", role: "cancel", action: () => {
                StoreStatus.acknowledge()
                // Once this alert has gone, so that a new failure shows it again.
                Qt.callLater(root.closeRequested)
            } },
            { text: "Quit Anyway", role: "destructive", action: () => {
                StoreStatus.quitAnyway()
                Qt.callLater(root.closeRequested)
            } },
        ]
    }
}
