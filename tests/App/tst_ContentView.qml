import QtQuick
import QtTest
import Quivenda
import QuivendaTestSupport

// The root view on the real project list and theme setting, in this file's own fresh
// settings folder: tabs, covers, the theme following the picker at once, and the
// Projects tab's scrolling.
Item {
    id: window
    width: 390
    height: 844

    ContentView {
        id: root
        anchors.fill: parent
    }

    TestCase {
        id: testCase
        name: "ContentView"
        when: windowShown

        function find(name, from) {
            const item = findChild(from || root, name)
            verify(item, "no item named " + name)
            return item
        }

        function tapTab(title) {
            mouseClick(find("tab_" + title))
        }

        function settle() {
            wait(450)
        }

        // Positioners lay out at the next frame; wait for it before reading places.
        function settleLayout() {
            wait(50)
        }

        function test_1_launchShowsHomeWithTheSampleProject() {
            compare(root.selectedTab, 0)
            verify(find("homeScroll").visible)
            compare(root.projectsViewModel.count, 1)
            compare(root.projectsViewModel.projectAt(0).title, "My First Reel")
            compare(find("projectCount", find("homeScroll")).text, "1 Projects")
            compare(root.activeEditingProject, null)
            verify(!root.showingPhotoStudio)
            verify(!root.showingTemplates)
        }

        function test_tabsSelectTheirTags_data() {
            return [
                { tag: "Projects", title: "Projects", index: 1 },
                { tag: "Settings", title: "Settings", index: 2 },
                { tag: "About", title: "About", index: 3 },
                { tag: "Home", title: "Home", index: 0 },
            ]
        }

        function test_tabsSelectTheirTags(data) {
            tapTab(data.title)
            compare(root.selectedTab, data.index)
        }

        function test_projectRowOpensTheEditorAndClosingReturnsToTheTab() {
            tapTab("Projects")
            const scroll = find("projectsTabScroll")
            const before = root.projectsViewModel.count
            scroll.contentY = 0
            settleLayout()
            const row = find("projectRows", scroll).itemAt(0)
            verify(row)
            mouseClick(row, 40, row.height / 2)
            verify(root.activeEditingProject !== null)
            compare(root.activeEditingProject.title, root.projectsViewModel.projectAt(0).title)
            compare(root.activeEditingProject.id, root.projectsViewModel.projectAt(0).id)
            const cover = find("editorCover")
            tryCompare(cover, "isShown", true)
            settle()
            mouseClick(find("editorClose", cover))
            compare(root.activeEditingProject, null)
            settle()
            verify(!cover.visible)
            compare(root.selectedTab, 1)
            compare(root.projectsViewModel.count, before)
        }

        function test_photoStudioTileOpensTheStudioWhoseCutoutOpensTheEraser() {
            tapTab("Home")
            mouseClick(find("tile_Photo Studio"))
            verify(root.showingPhotoStudio)
            const cover = find("photoStudioCover")
            settle()
            verify(cover.visible)
            const editor = find("photoEditorView", cover)
            compare(editor.viewModel.activeTool, "Tools")

            // Cutout lies past the screen's edge in the strip: scroll to it first.
            const cutout = find("tool_Cutout", editor)
            find("toolStrip", editor).contentX = cutout.x - 10
            settleLayout()
            mouseClick(cutout)
            const sheet = find("eraserSheet", editor)
            verify(sheet.isShown)
            settle()
            verify(sheet.contentItem.viewModel === editor.viewModel)
            compare(sheet.contentItem.title, "Background Eraser")
            mouseClick(find("eraserDone", sheet))
            verify(!editor.showingEraserSheet)
            settle()
            verify(!sheet.visible)

            mouseClick(find("cancelButton", editor))
            verify(!root.showingPhotoStudio)
            settle()
            verify(!cover.visible)
            compare(cover.contentItem, null, "the studio and its session are gone")
            compare(root.selectedTab, 0)
        }

        // The tests run on the offscreen platform, which has nothing that opens an address: a
        // machine without a browser. A tap on a link goes to the desktop for real and the alert
        // follows from what comes back.
        function expectLinkAlertFor(address) {
            const alert = find("linkFailedAlert")
            tryCompare(alert.popup, "opened", true)
            compare(alert.title, "Can't Open Link")
            verify(alert.message.indexOf(address) >= 0, alert.message)
            mouseClick(find("alertButton_OK", alert.popup.contentItem))
            tryCompare(alert.popup, "visible", false)
            compare(root.unopenedAddress, "")
        }

        function test_aLinkTappedWithNoBrowserIsToldInAnAlert_data() {
            return [
                { tag: "Settings: Rate Quivenda", tab: "Settings", button: "rowRate",
                  address: OutsideLinks.appStoreReviewAddress },
                { tag: "About: Visit Pelnadi", tab: "About", button: "websiteButton",
                  address: OutsideLinks.makerWebsiteAddress },
            ]
        }

        function test_aLinkTappedWithNoBrowserIsToldInAnAlert(data) {
            AdTestControls.openLinksOnTheDesktop()
            tapTab(data.tab)
            settleLayout()
            mouseClick(find(data.button))
            expectLinkAlertFor(data.address)
        }

        function test_aBannerTappedWithNoBrowserIsToldInAnAlert() {
            AdTestControls.openLinksOnTheDesktop()
            tapTab("Home")
            // A banner view made while online with every request filled.
            AdTestControls.setOnline(false)
            tryCompare(AdMobManager, "isOnline", false, 5000)
            AdTestControls.setFill(1, 50)
            AdTestControls.setOnline(true)
            tryCompare(AdMobManager, "isOnline", true, 5000)
            const scroll = find("homeScroll")
            tryVerify(() => {
                const area = findChild(scroll, "bannerClickArea")
                return area && area.enabled
            }, 3000, "no banner came")
            const clickArea = find("bannerClickArea", scroll)
            wait(400) // the card opens to its full height
            scroll.contentY = Math.max(0, scroll.contentHeight - scroll.height)
            settleLayout()
            mouseClick(clickArea)
            expectLinkAlertFor("https://")
            AdTestControls.setOnline(false)
        }

        function test_viralTemplatesChangesNothingVisible() {
            tapTab("Home")
            settle()
            const before = grabImage(root)
            const count = root.projectsViewModel.count
            mouseClick(find("tile_Viral Templates"))
            verify(root.showingTemplates)
            settle()
            const after = grabImage(root)
            verify(before.equals(after), "the screen changed after Viral Templates")
            compare(root.projectsViewModel.count, count)
            compare(root.activeEditingProject, null)
            verify(!root.showingPhotoStudio)
        }

        function test_themePickerAppliesTheSchemeAtOnce_data() {
            return [
                { tag: "dark", segment: "dark", scheme: "dark", dark: true },
                { tag: "light", segment: "light", scheme: "light", dark: false },
                { tag: "system follows the desktop (light here)", segment: "system", scheme: "", dark: false },
            ]
        }

        function test_themePickerAppliesTheSchemeAtOnce(data) {
            tapTab("Settings")
            mouseClick(find("segment_" + data.segment))
            compare(root.themeManager.themeMode, data.segment)
            compare(root.colorScheme, data.scheme)
            compare(SemanticColors.dark, data.dark)
        }

        function test_projectsTabScrollsOnlyWhenRowsOverflow() {
            tapTab("Projects")
            const scroll = find("projectsTabScroll")
            while (root.projectsViewModel.count > 1)
                root.projectsViewModel.deleteProjectAt(0)
            settleLayout()
            verify(!scroll.interactive, "a short list must not scroll")
            for (let i = 0; i < 14; ++i)
                root.projectsViewModel.createNewProject(root.projectsViewModel.portrait9x16Label)
            settleLayout()
            verify(scroll.contentHeight > scroll.height)
            verify(scroll.interactive)
            // The last card can be brought into view and tapped.
            const last = root.projectsViewModel.projectAt(root.projectsViewModel.count - 1)
            scroll.contentY = scroll.contentHeight - scroll.height
            settleLayout()
            const rows = find("projectRows", scroll)
            tryVerify(() => rows.itemAt(root.projectsViewModel.count - 1), 2000,
                      "the last row is not built after scrolling to it")
            const row = rows.itemAt(root.projectsViewModel.count - 1)
            const bottom = row.mapToItem(scroll, 0, row.height).y
            verify(bottom <= scroll.height, "last row ends at " + bottom)
            mouseClick(row, 40, row.height / 2)
            compare(root.activeEditingProject.id, last.id)
            root.activeEditingProject = null
        }

        function test_homeScrollReachesEveryRow() {
            tapTab("Home")
            while (root.projectsViewModel.count < 15)
                root.projectsViewModel.createNewProject(root.projectsViewModel.portrait9x16Label)
            settleLayout()
            const scroll = find("homeScroll")
            verify(scroll.interactive)
            scroll.contentY = scroll.contentHeight - scroll.height
            settleLayout()
            const rows = find("projectRows", scroll)
            tryVerify(() => rows.itemAt(root.projectsViewModel.count - 1), 2000, "the last row was not built")
            const row = rows.itemAt(root.projectsViewModel.count - 1)
            verify(row.mapToItem(scroll, 0, row.height).y <= scroll.height)
            scroll.contentY = 0
        }
    
        function test_storeFailureShowsAnAlertUntilDismissed() {
            const alert = find("storeFailureAlert")
            verify(!alert.popup.visible)
            StoreStatus.report("the disk is full.")
            tryCompare(alert.popup, "opened", true)
            compare(alert.title + " " + alert.message, "Quivenda couldn't save your changes: the disk is full.")
            mouseClick(findChild(alert.popup.contentItem, "alertButton_OK"))
            tryCompare(alert.popup, "visible", false)
            compare(StoreStatus.failureReason, "")
            // The next failure shows again.
            StoreStatus.report("the disk is full.")
            tryCompare(alert.popup, "opened", true)
            mouseClick(findChild(alert.popup.contentItem, "alertButton_OK"))
            tryCompare(alert.popup, "visible", false)
        }

        function test_whatTheStartFoundIsToldUnderATitleOfItsOwn() {
            const start = find("storeStartAlert")
            const failure = find("storeFailureAlert")
            StoreStatus.reportStartProblem("The file /x/Quivenda.db was damaged.")
            StoreStatus.report("the disk is full.")
            tryCompare(start.popup, "opened", true)
            verify(!failure.popup.visible, "one alert at a time")
            compare(start.title, "Quivenda Couldn't Open Your Saved Data")
            compare(start.message, "The file /x/Quivenda.db was damaged.")
            mouseClick(findChild(start.popup.contentItem, "alertButton_OK"))
            compare(StoreStatus.startProblem, "")
            // Then the failed write, in its own words.
            tryCompare(failure.popup, "opened", true)
            mouseClick(findChild(failure.popup.contentItem, "alertButton_OK"))
            tryCompare(failure.popup, "visible", false)
        }

        SignalSpy { id: closeRequests; target: root; signalName: "closeRequested" }

        function test_changesUnwrittenAtQuitAreToldWithAWayToTryAgainOrQuit_data() {
            return [
                { tag: "try again", button: "Try Again", quitsAnyway: false },
                { tag: "quit anyway", button: "Quit Anyway", quitsAnyway: true },
            ]
        }

        function test_changesUnwrittenAtQuitAreToldWithAWayToTryAgainOrQuit(data) {
            const alert = find("quitFailureAlert")
            closeRequests.clear()
            StoreStatus.report("the disk is full.")
            StoreStatus.reportQuitFailure("the disk is full.")
            tryCompare(alert.popup, "opened", true)
            verify(!find("storeFailureAlert").popup.visible, "one alert at a time")
            compare(alert.title + " " + alert.message,
                    "Quivenda couldn't save your changes: the disk is full. If you quit now, the changes not yet saved are lost.")
            mouseClick(findChild(alert.popup.contentItem, "alertButton_" + data.button))
            tryCompare(closeRequests, "count", 1)
            compare(StoreStatus.quitFailureReason, "")
            compare(StoreStatus.failureReason, data.quitsAnyway ? "the disk is full." : "")
            StoreStatus.acknowledge()
            tryCompare(alert.popup, "visible", false)
        }

        // Last: after it the store lets the window go whatever happens.
        function test_zz_quittingWithTheEditorOpenKeepsItsWork() {
            mouseClick(find("tab_Home"))
            mouseClick(find("tile_New Video"))
            settle()
            const opened = root.activeEditingProject
            const editor = find("editorCover").contentItem
            editor.viewModel.toggleMasterMute()
            const started = Date.now()
            verify(root.prepareToQuit())
            console.log("keeping the editor's work and writing it took " + (Date.now() - started) + " ms")
            compare(root.projectsViewModel.projectAt(0).id, opened.id)
            verify(root.projectsViewModel.projectAt(0).isMuted)
            const stored = createTemporaryQmlObject("import Quivenda; ProjectsViewModel {}", window)
            verify(stored.projectAt(0).isMuted)
        }
    }
}
