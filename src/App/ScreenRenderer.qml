import QtQuick
import QtQuick.Window
import Quivenda

// The app's --render-screens mode: shows the root view in the phone-sized window and
// saves every screen, in light and then in dark, as PNG files in the folder given, then
// quits. It drives the screens as a user would (tabs, rows, menus) and reads nothing but
// the objects' names.
Window {
    id: window
    width: 390
    height: 844
    visible: true
    title: "Quivenda screens"
    color: SemanticColors.systemBackground

    ContentView {
        id: root
        anchors.fill: parent
    }

    // The studios are drawn here over a session of their own on the first project, as
    // the editor's sheet presents them.
    VideoEditorViewModel { id: studioSession }
    Sheet {
        id: studioSheet
        property string studio: ""
        isPresented: studio !== ""
        content: studio === "autoCaptions" ? autoCaptionsStudio
               : studio === "templates" ? templatesStudio : stickersStudio
        onDismissed: studio = ""
    }
    Component {
        id: autoCaptionsStudio
        AutoCaptionsStudioView { viewModel: studioSession }
    }
    Component {
        id: templatesStudio
        ViralTemplatesStudioView { viewModel: studioSession }
    }
    Component {
        id: stickersStudio
        StickersGifsStudioView { viewModel: studioSession }
    }

    property var steps: []
    property int stepIndex: 0

    function find(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        const children = item.children || []
        for (let i = 0; i < children.length; ++i) {
            const found = find(children[i], name)
            if (found)
                return found
        }
        return null
    }

    // As the user does it: through the settings screen's picker.
    function setScheme(mode) {
        const picker = find(root, "themePicker")
        picker.choose(picker.indexOf(mode))
    }

    function plan() {
        const list = []
        for (const mode of ["light", "dark"]) {
            const add = (name, action) => list.push({ name: name + "-" + mode, action: action })
            add("home", () => { setScheme(mode); root.selectedTab = 0; find(root, "homeScroll").contentY = 0 })
            add("home-scrolled", () => {
                const scroll = find(root, "homeScroll")
                scroll.contentY = Math.max(0, scroll.contentHeight - scroll.height)
            })
            add("projects", () => { find(root, "homeScroll").contentY = 0; root.selectedTab = 1 })
            add("project-menu", () => find(find(root, "projectsTabScroll"), "rowMenu").open())
            add("settings", () => { find(find(root, "projectsTabScroll"), "rowMenu").popup.close(); root.selectedTab = 2 })
            add("settings-whats-new", () => find(root, "settingsView").showingWhatsNew = true)
            add("settings-privacy", () => {
                const settings = find(root, "settingsView")
                settings.showingWhatsNew = false
                settings.showingPrivacy = true
            })
            add("settings-terms", () => {
                const settings = find(root, "settingsView")
                settings.showingPrivacy = false
                settings.showingTerms = true
            })
            add("settings-scrolled", () => {
                find(root, "settingsView").showingTerms = false
                const scroll = find(find(root, "settingsView"), "groupedListScroll")
                scroll.contentY = Math.max(0, scroll.contentHeight - scroll.height)
            })
            add("about", () => root.selectedTab = 3)
            add("editor-cover", () => root.activeEditingProject = root.projectsViewModel.projectAt(0))
            add("photo-studio-cover", () => { root.activeEditingProject = null; root.showingPhotoStudio = true })
            add("home-after-covers", () => { root.showingPhotoStudio = false; root.selectedTab = 0 })
        }
        for (const mode of ["light", "dark"]) {
            const add = (name, action) => list.push({ name: name + "-" + mode, action: action })
            add("studio-auto-captions", () => {
                setScheme(mode)
                studioSession.project = root.projectsViewModel.projectAt(0)
                studioSheet.studio = "autoCaptions"
            })
            add("studio-auto-captions-generated", () => {
                find(studioSheet, "styleChip2").clicked()
                find(studioSheet, "generateButton").clicked()
            })
            add("studio-templates", () => {
                setScheme(mode)
                studioSession.project = root.projectsViewModel.projectAt(0)
                studioSheet.studio = "templates"
            })
            add("studio-stickers", () => studioSheet.studio = "stickers")
            add("studio-stickers-search", () => {
                const studio = studioSheet.contentItem
                studio.searchText = "party"
                studio.selectedTab = 2
            })
            add("after-studios", () => studioSheet.studio = "")
        }
        for (const mode of ["light", "dark"]) {
            list.push({ name: "projects-many-scrolled-" + mode, action: () => {
                setScheme(mode)
                while (root.projectsViewModel.count < 12)
                    root.projectsViewModel.createNewProject(root.projectsViewModel.portrait9x16Label)
                root.selectedTab = 1
                Qt.callLater(() => {
                    const scroll = find(root, "projectsTabScroll")
                    scroll.contentY = Math.max(0, scroll.contentHeight - scroll.height)
                })
            } })
        }
        for (const mode of ["light", "dark"]) {
            list.push({ name: "home-empty-" + mode, action: () => {
                setScheme(mode)
                while (root.projectsViewModel.count > 0)
                    root.projectsViewModel.deleteProjectAt(0)
                root.selectedTab = 0
            } })
            list.push({ name: "projects-empty-" + mode, action: () => root.selectedTab = 1 })
        }
        return list
    }

    // Each step acts, waits for animations to settle, then grabs the window.
    Timer {
        id: settle
        interval: 700
        onTriggered: {
            const step = window.steps[window.stepIndex]
            window.contentItem.grabToImage(result => {
                const path = ScreenRenderOptions.outputDirectory + "/" + step.name + ".png"
                if (!result.saveToFile(path))
                    console.warn("could not save", path)
                window.stepIndex += 1
                window.runStep()
            })
        }
    }

    function runStep() {
        if (stepIndex >= steps.length) {
            Qt.quit()
            return
        }
        steps[stepIndex].action()
        settle.restart()
    }

    Component.onCompleted: {
        steps = plan()
        Qt.callLater(runStep)
    }
}
