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

    // The export sheet, shown on its own over the root view. Each run of its pictures
    // gets engines of its own, so no error text carries over, and each engine is destroyed
    // before its export could finish.
    property bool showingExportSheet: false
    property var exportSheetProject
    property VideoExportEngine exportSheetEngine: null
    Component { id: engineComponent; VideoExportEngine { } }
    VideoEditorViewModel { id: projectMaker }
    Sheet {
        id: exportSheet
        isPresented: window.showingExportSheet
        onDismissed: window.showingExportSheet = false
        content: Component {
            CustomExportSheet {
                exportEngine: window.exportSheetEngine
                project: window.exportSheetProject
            }
        }
    }

    // A copy of the first project with one more clip, 20 s long: longer than a step.
    function projectWithClip(path) {
        projectMaker.project = root.projectsViewModel.projectAt(0)
        projectMaker.appendClip(path, "Clip", 20)
        return projectMaker.project
    }

    function showExportSheet(project) {
        window.showingExportSheet = false
        retireEngine()
        window.exportSheetEngine = engineComponent.createObject(window)
        window.exportSheetProject = project
        window.showingExportSheet = true
    }

    function exportSheetPart(name) {
        return find(exportSheet.contentItem, name)
    }

    function closeExportSheet() {
        window.showingExportSheet = false
        retireEngine()
    }

    // An engine goes once no sheet can read it any more: after the slide-out.
    property var retiredEngines: []
    function retireEngine() {
        if (window.exportSheetEngine)
            window.retiredEngines.push(window.exportSheetEngine)
        engineReaper.restart()
    }
    Timer {
        id: engineReaper
        interval: 400
        onTriggered: {
            for (const engine of window.retiredEngines) {
                if (engine !== window.exportSheetEngine)
                    engine.destroy()
            }
            window.retiredEngines = window.retiredEngines.filter(engine => engine === window.exportSheetEngine)
        }
    }

    // The studios are drawn here over a session of their own on the first project, as
    // the editor's sheet presents them.
    VideoEditorViewModel { id: studioSession }
    Sheet {
        id: studioSheet
        property string studio: ""
        isPresented: studio !== ""
        content: ({ autoCaptions: autoCaptionsStudio, templates: templatesStudio, stickers: stickersStudio,
                    colorGrading: colorGradingStudio, beautyRetouch: beautyStudio, chromaKey: chromaKeyStudio })[studio] || null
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
    Component {
        id: colorGradingStudio
        ColorGradingStudioView { viewModel: studioSession }
    }
    Component {
        id: beautyStudio
        AIBeautyRetouchView { viewModel: studioSession }
    }
    Component {
        id: chromaKeyStudio
        ChromaKeyStudioView { viewModel: studioSession }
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
        // A step's picture is named after it and the scheme; settle is how long it waits (ms).
        const stepsIn = mode => (name, action, settle) => list.push({ name: name + "-" + mode, action: action, settle: settle })
        for (const mode of ["light", "dark"]) {
            const add = stepsIn(mode)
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
            add("photo-studio", () => { root.activeEditingProject = null; root.showingPhotoStudio = true })
            const studio = () => find(root, "photoEditorView")
            add("photo-studio-brush-panel", () => studio().viewModel.isBrushStudioActive = true)
            add("photo-studio-strokes", () => {
                const wave = []
                for (let x = 40; x <= 350; x += 10)
                    wave.push(Qt.point(x, 250 + 60 * Math.sin(x / 40)))
                studio().viewModel.brushStrokes = [
                    ScreenRenderOptions.stroke(wave, "#FF3B30", 12),
                    ScreenRenderOptions.stroke([Qt.point(60, 120), Qt.point(200, 60), Qt.point(330, 140)], "#FFD60A", 24)
                ]
            })
            add("photo-studio-color-dialog", () => find(studio(), "brushColorPicker").open())
            add("photo-studio-tools-scrolled", () => {
                find(studio(), "brushColorPicker").dialog.reject()
                studio().viewModel.isBrushStudioActive = false
                studio().viewModel.activeTool = "Heal"
                const strip = find(studio(), "toolStrip")
                strip.contentX = strip.contentWidth - strip.width
            })
            add("photo-eraser", () => { studio().viewModel.activeTool = "Cutout"; studio().showingEraserSheet = true })
            add("photo-eraser-tolerance", () => studio().viewModel.eraserMode = "Auto-Color")
            // With a photo loaded (the app itself loads none), before and after AI-Auto.
            if (ScreenRenderOptions.renderPhoto !== "") {
                add("photo-eraser-photo", () => {
                    const session = studio().viewModel
                    session.eraserMode = "Manual"
                    session.originalImage = ScreenRenderOptions.photo()
                    session.currentImage = session.originalImage
                })
                add("photo-eraser-cutout", () => {
                    studio().viewModel.eraserMode = "AI-Auto"
                    studio().viewModel.applyAiCutout()
                }, 4000)
            }
            add("photo-studio-saved", () => {
                studio().viewModel.eraserMode = "AI-Auto"
                studio().viewModel.brushStrokes = []
                studio().showingEraserSheet = false
                studio().showingSaveAlert = true
            })
            add("photo-studio-save-failed", () => {
                studio().showingSaveAlert = false
                studio().saveErrorText = "The photo could not be written to the folder /home/user/Pictures/Quivenda."
                studio().showingSaveFailedAlert = true
            })
            add("home-after-covers", () => {
                studio().showingSaveFailedAlert = false
                root.showingPhotoStudio = false
                root.selectedTab = 0
            })
            // Long enough for the sponsored card's banner to come in.
            add("export-sheet-idle", () => showExportSheet(root.projectsViewModel.projectAt(0)), 1200)
            add("export-sheet-4k-locked", () => {
                const picker = exportSheetPart("resolutionPicker")
                picker.choose(picker.indexOf("4K Ultra HD"))
            })
            add("export-sheet-4k-prompt", () => exportSheetPart("exportButton").clicked())
            add("export-sheet-failed", () => {
                exportSheetPart("unlockAlert").dismissed()
                showExportSheet(projectWithClip("/nonexistent/missing-clip.mp4"))
                Qt.callLater(() => exportSheetPart("exportButton").clicked())
            }, 1200)
            add("export-sheet-exporting", () => {
                showExportSheet(projectWithClip(ScreenRenderOptions.renderClip))
                Qt.callLater(() => exportSheetPart("exportButton").clicked())
            }, 2500)
            add("home-after-export-sheet", () => closeExportSheet())
        }
        for (const mode of ["light", "dark"]) {
            const add = stepsIn(mode)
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
            add("studio-color-grading-curves", () => studioSheet.studio = "colorGrading")
            add("studio-color-grading-curves-red", () => find(studioSheet, "channelPicker").choose(1))
            add("studio-color-grading-wheels", () => studioSheet.contentItem.activeTab = 1)
            add("studio-color-grading-hsl", () => {
                studioSheet.contentItem.activeTab = 2
                find(studioSheet, "brightnessRow").valueEdited(-35)
                find(studioSheet, "warmthRow").valueEdited(12.7)
            })
            add("studio-color-grading-luts", () => {
                studioSheet.contentItem.activeTab = 3
                find(studioSheet, "lutCard_Warm Golden").clicked()
            })
            add("studio-beauty", () => studioSheet.studio = "beautyRetouch")
            add("studio-chroma-key", () => studioSheet.studio = "chromaKey")
            add("studio-chroma-key-blue", () => find(studioSheet, "blueSwatch").action())
            add("studio-chroma-key-picker", () => find(studioSheet, "colorPickerSwatch").open())
            add("studio-chroma-key-custom", () => {
                const dialog = find(studioSheet, "colorPickerSwatch").dialog
                dialog.selectedColor = Qt.rgba(1, 0.5, 0, 0.6)
                dialog.accept()
            })
            add("after-studios", () => studioSheet.studio = "")
        }
        for (const mode of ["light", "dark"]) {
            const add = stepsIn(mode)
            const editor = () => find(root, "editorCover").contentItem
            add("editor-with-clips", () => {
                setScheme(mode)
                root.selectedTab = 0
                root.activeEditingProject = root.projectsViewModel.projectAt(0)
                const addClip = find(editor(), "trackAddClip")
                for (let i = 0; i < 3; ++i)
                    addClip.clicked()
            })
            add("editor-selected-card", () => {
                const session = editor().viewModel
                session.selectedClipId = session.clips[0].id
            })
            // The widest phone's window, for the timeline's band.
            add("editor-selected-card-430", () => window.width = 430)
            add("editor-canvas-9x16", () => {
                window.width = 390
                const session = editor().viewModel
                session.project = ScreenFixtures.withOverlaysAndCaptions(session.project, [
                    { type: "sticker", content: "🔥", startTime: 0, endTime: 3, posX: 0.75, posY: 0.3, fontSize: 48, textColorHex: "#FFFFFF" },
                    { content: "Summer Vibes", startTime: 0, endTime: 3, posX: 0.5, posY: 0.14, fontSize: 30, textColorHex: "#FACC15" },
                    { content: "LIVE", startTime: 0, endTime: 3, posX: 0.15, posY: 0.06, textColorHex: "#FF453A" },
                    { content: "later", startTime: 1, endTime: 3, posX: 0.5, posY: 0.5 },
                ], [
                    { fullText: "This is how we do it", startMs: 0, endMs: 2000, posY: 0.78 },
                    { fullText: "not yet", startMs: 500, endMs: 2000, posY: 0.5 },
                ])
            })
            add("editor-canvas-16x9", () => editor().viewModel.setAspectRatio("16:9 (YouTube)"))
            add("editor-aspect-menu", () => find(editor(), "aspectMenu").open())
            add("editor-playing-muted", () => {
                find(editor(), "aspectMenu").popup.close()
                const session = editor().viewModel
                session.isPlaying = true
                session.toggleMasterMute()
            })
            // Closed without storing, so both schemes start from the same project.
            add("home-after-editor", () => root.activeEditingProject = null)
        }
        for (const mode of ["light", "dark"]) {
            stepsIn(mode)("projects-many-scrolled", () => {
                setScheme(mode)
                while (root.projectsViewModel.count < 12)
                    root.projectsViewModel.createNewProject(root.projectsViewModel.portrait9x16Label)
                root.selectedTab = 1
                Qt.callLater(() => {
                    const scroll = find(root, "projectsTabScroll")
                    scroll.contentY = Math.max(0, scroll.contentHeight - scroll.height)
                })
            })
        }
        for (const mode of ["light", "dark"]) {
            const add = stepsIn(mode)
            add("home-empty", () => {
                setScheme(mode)
                while (root.projectsViewModel.count > 0)
                    root.projectsViewModel.deleteProjectAt(0)
                root.selectedTab = 0
            })
            add("projects-empty", () => root.selectedTab = 1)
        }
        const storeFailures = {
            "write": "the file /home/me/.local/share/Quivenda/Quivenda.db or its folder can't be written. "
                     + "Quivenda keeps your changes while it is open and tries again with your next change.",
            "damaged": "The file /home/me/.local/share/Quivenda/Quivenda.db was damaged. Quivenda moved it to "
                       + "/home/me/.local/share/Quivenda/Quivenda-damaged-2026-12-21T23-10-00.db and started "
                       + "with no saved projects or settings.",
            "quit": "the file /home/me/.local/share/Quivenda/Quivenda.db has been moved, replaced or deleted "
                    + "since Quivenda opened it, so Quivenda doesn't write to another file in its place.",
        }
        const reportStoreFailure = {
            "write": reason => StoreStatus.report(reason),
            "damaged": reason => StoreStatus.reportStartProblem(reason),
            "quit": reason => StoreStatus.reportQuitFailure(reason),
        }
        for (const mode of ["light", "dark"]) {
            for (const kind in storeFailures) {
                stepsIn(mode)("store-failure-" + kind, () => {
                    setScheme(mode)
                    root.selectedTab = 0
                    StoreStatus.acknowledge()
                    StoreStatus.acknowledgeStartProblem()
                    StoreStatus.acknowledgeQuitFailure()
                    reportStoreFailure[kind](storeFailures[kind])
                })
            }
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
        settle.interval = steps[stepIndex].settle || 700
        settle.restart()
    }

    Component.onCompleted: {
        steps = plan()
        Qt.callLater(runStep)
    }
}
