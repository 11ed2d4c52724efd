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
        // The editor's work is kept: a project that changed while it was open is stored, dated
        // now, before the cover lets it go.
        onDismissed: {
            const editor = contentItem
            if (editor && root.activeEditingProject)
                root.projectsViewModel.saveEditedProject(root.activeEditingProject, editor.viewModel.project)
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

    // A change that could not be stored (or a damaged data file found at the start) is
    // never dropped in silence.
    AlertDialog {
        objectName: "storeFailureAlert"
        isPresented: StoreStatus.failureReason !== ""
        onDismissed: StoreStatus.acknowledge()
        // The sentence runs on from the title into the reason.
        title: "Quivenda couldn't save your changes:"
        message: StoreStatus.failureReason
        buttons: [{ text: "OK", role: "cancel" }]
    }
}
