import QtQuick
import QtTest
import Quivenda

// The editor screen on a new project, as a user taps it: header, quick actions, the add-clip
// card, the studio strip and the two kinds of sheet.
Item {
    id: window
    width: 390
    height: 844

    ProjectsViewModel { id: projects }

    QtObject {
        id: ads
        property int interstitialPreloads: 0
        property int rewardedPreloads: 0
        function preloadInterstitial() { interstitialPreloads++ }
        function preloadRewarded() { rewardedPreloads++ }
    }

    Component {
        id: editorComponent
        VideoEditorView {
            anchors.fill: parent
        }
    }

    TestCase {
        id: testCase
        name: "VideoEditorView"
        when: windowShown

        property var editor: null
        property var session: null

        function init() {
            editor = createTemporaryObject(editorComponent, window,
                                           { project: projects.createNewProject(projects.portrait9x16Label) })
            verify(editor)
            session = editor.viewModel
        }

        function cleanup() {
            window.width = 390
            SemanticColors.dark = false
        }

        function test_everyShowingPreloadsBothAds() {
            for (let showing = 1; showing <= 2; ++showing) {
                createTemporaryObject(editorComponent, window,
                                      { project: projects.createNewProject(projects.portrait9x16Label),
                                        adManager: ads })
                compare(ads.interstitialPreloads, showing)
                compare(ads.rewardedPreloads, showing)
            }
        }

        function find(name, from) {
            const item = findChild(from || editor, name)
            verify(item, "no item named " + name)
            return item
        }

        // Positioners lay out at the next frame; sheets slide for 300 ms.
        function settleLayout() { wait(50) }
        function settleSheet() { wait(400) }

        function addClip() {
            mouseClick(find("trackAddClip"))
            settleLayout()
        }

        // The strip scrolls: bring the tile into view first.
        function tapStudio(title) {
            const strip = find("studioStrip")
            const tile = find("studio_" + title)
            strip.contentX = Math.max(0, Math.min(tile.x - 16, strip.contentWidth - strip.width))
            settleLayout()
            mouseClick(tile)
        }

        function chooseAspect(label) {
            const menu = find("aspectMenu")
            tryVerify(() => !menu.popup.visible)
            mouseClick(menu)
            tryVerify(() => menu.isOpen)
            menu.choose(menu.items.findIndex(item => item.text === label))
        }

        function test_undoAndRedoFollowTheirHistories() {
            const undo = find("undoButton"), redo = find("redoButton")
            verify(!undo.enabled)
            verify(!redo.enabled)
            compare(undo.contentItem.opacity, 0.3)
            addClip()
            verify(undo.enabled)
            compare(undo.contentItem.opacity, 1)
            verify(!redo.enabled)
            mouseClick(undo)
            compare(session.clips.length, 0)
            verify(redo.enabled)
            verify(!undo.enabled)
            mouseClick(redo)
            compare(session.clips.length, 1)
        }

        function test_theAspectMenuListsEveryRatioByItsFullLabel() {
            compare(find("aspectMenu").items.map(item => item.text),
                    ["Original", "9:16 (Reels/TikTok)", "16:9 (YouTube)", "1:1 (Square)", "4:5 (Post)"])
        }

        function test_theMenuLabelIsTheRatioCutAtItsFirstSpace_data() {
            return [
                { tag: "Original", label: "Original", text: "Original" },
                { tag: "9:16", label: "9:16 (Reels/TikTok)", text: "9:16" },
                { tag: "16:9", label: "16:9 (YouTube)", text: "16:9" },
                { tag: "1:1", label: "1:1 (Square)", text: "1:1" },
                { tag: "4:5", label: "4:5 (Post)", text: "4:5" },
            ]
        }

        function test_theMenuLabelIsTheRatioCutAtItsFirstSpace(data) {
            chooseAspect(data.label)
            compare(session.project.aspectRatio, data.label)
            compare(find("aspectLabel").text, data.text)
        }

        function test_choosingARatioReshapesTheCanvasAndRecordsEvenTheSameOne() {
            const box = find("canvasBox")
            const portraitWidth = box.width
            chooseAspect("4:5 (Post)")
            compare(find("aspectLabel").text, "4:5")
            fuzzyCompare(box.width / box.height, 0.8, 1e-9)
            verify(box.width > portraitWidth)
            chooseAspect("4:5 (Post)")
            session.undo()
            compare(session.project.aspectRatio, "4:5 (Post)")
            session.undo()
            compare(session.project.aspectRatio, "9:16 (Reels/TikTok)")
            verify(!session.canUndo)
        }

        function test_addClipAppendsTheSampleAndSelectsIt() {
            addClip()
            addClip()
            compare(session.clips.length, 2)
            const clip = session.clips[1]
            compare(clip.localPath, "sample.mp4")
            compare(clip.title, "New Clip")
            compare(clip.effectiveDuration, 3)
            compare(session.selectedClipId, clip.id)
            const card = find("clipCard_" + clip.id)
            compare(find("clipLength", card).text, "3.0s")
            verify(find("clipCardOutline", card).visible)
            // The last card, right before the add-clip card.
            const add = find("trackAddClip")
            verify(card.mapToItem(editor, card.width, 0).x <= add.mapToItem(editor, 0, 0).x)
            const first = find("clipCard_" + session.clips[0].id)
            verify(first.x < card.x)
        }

        function test_speedIsAlways1point5AndRecordsEachTap() {
            mouseClick(find("quickAction_Speed"))
            verify(!session.canUndo, "with no clip selected nothing happens")
            addClip()
            mouseClick(find("quickAction_Speed"))
            compare(session.clips[0].speed, 1.5)
            mouseClick(find("quickAction_Speed"))
            compare(session.clips[0].speed, 1.5)
            session.undo()
            compare(session.clips[0].speed, 1.5)
            session.undo()
            compare(session.clips[0].speed, 1)
        }

        function test_trimChangesNothingAndRecordsNothing() {
            addClip()
            const clips = JSON.stringify(session.clips)
            const aspect = session.project.aspectRatio
            mouseClick(find("quickAction_Trim"))
            compare(JSON.stringify(session.clips), clips)
            compare(session.project.aspectRatio, aspect)
            verify(!session.canRedo)
            session.undo()
            compare(session.clips.length, 0, "the one snapshot was the clip's")
            verify(!session.canUndo)
        }

        function test_splitAndDeleteActOnTheSelectedClip() {
            addClip()
            mouseClick(find("quickAction_Split"))
            compare(session.clips.length, 2)
            compare(session.clips.map(clip => clip.lengthLabel), ["1.5s", "1.5s"])
            mouseClick(find("quickAction_Delete"))
            compare(session.clips.length, 1)
        }

        function test_onlyDeleteIsRed() {
            compare(find("quickAction_Delete").tone, SemanticColors.red)
            for (const title of ["Split", "Trim", "Speed"])
                compare(find("quickAction_" + title).tone, Qt.color("white"))
        }

        function test_theBandsKeepTheirSizes() {
            const bar = find("quickActionBar")
            settleLayout()
            // Only as wide as its buttons (four, 18 apart), centred.
            let buttons = 0
            for (const title of ["Split", "Trim", "Speed", "Delete"])
                buttons += find("quickAction_" + title).width
            fuzzyCompare(bar.width, buttons + 3 * 18, 0.01)
            fuzzyCompare(bar.x + bar.width / 2, editor.width / 2, 0.5)
            verify(bar.width < editor.width)
            compare(find("timeline").height, 200)
            const canvas = find("canvas")
            compare(canvas.y + canvas.height, bar.y)
        }

        function test_theTimelineShowsEveryCardWholeInItsBand_data() {
            return [
                { tag: "390 wide, light", width: 390, dark: false },
                { tag: "390 wide, dark", width: 390, dark: true },
                { tag: "430 wide, light", width: 430, dark: false },
                { tag: "430 wide, dark", width: 430, dark: true },
            ]
        }

        function test_theTimelineShowsEveryCardWholeInItsBand(data) {
            window.width = data.width
            SemanticColors.dark = data.dark
            addClip()
            addClip()
            session.selectedClipId = session.clips[0].id
            settleLayout()
            const timeline = find("timeline")
            const band = { top: timeline.y, bottom: timeline.y + timeline.height }
            compare(band.bottom, find("studioStrip").mapToItem(editor, 0, 0).y)
            const panel = find("timelinePanel")
            const panelTop = panel.mapToItem(editor, 0, 0).y
            verify(panelTop >= band.top && panelTop + panel.height <= band.bottom,
                   "the panel runs from " + panelTop + " to " + (panelTop + panel.height))
            const bar = find("quickActionBar")
            verify(bar.y + bar.height <= panelTop, "the quick actions overlap the timeline by "
                   + (bar.y + bar.height - panelTop))

            const scroller = find("clipScroller")
            const shown = scroller.mapToItem(editor, 0, 0, scroller.width, scroller.height)
            const outline = find("clipCardOutline", find("clipCard_" + session.clips[0].id))
            const parts = [outline, find("trackAddClip")]
            for (const clip of session.clips)
                parts.push(find("clipCard_" + clip.id))
            for (const part of parts) {
                const r = part.mapToItem(editor, 0, 0, part.width, part.height)
                verify(r.y >= shown.y && r.y + r.height <= shown.y + shown.height && r.y + r.height <= band.bottom,
                       part.objectName + " runs from " + r.y + " to " + (r.y + r.height) + ", shown from "
                       + shown.y + " to " + Math.min(shown.y + shown.height, band.bottom))
            }

            // On the pixels: the bottom rows of the outline and of the add-clip card.
            const picture = grabImage(editor)
            const o = outline.mapToItem(editor, outline.width / 2, outline.height - 0.5)
            verify(Qt.colorEqual(picture.pixel(Math.floor(o.x), Math.floor(o.y)), SemanticColors.yellow),
                   "the outline's bottom row is " + picture.pixel(Math.floor(o.x), Math.floor(o.y)))
            const add = find("trackAddClip")
            const a = add.mapToItem(editor, add.width / 2, add.height - 1.5)
            verify(Qt.colorEqual(picture.pixel(Math.floor(a.x), Math.floor(a.y)), "white"),
                   "the add-clip card's bottom row is " + picture.pixel(Math.floor(a.x), Math.floor(a.y)))
        }

        function test_studioTilesOpenTheirModesAgainAndAgain_data() {
            return [
                { tag: "Captions", title: "Captions", mode: StudioSheetMode.autoCaptions },
                { tag: "Color Grade", title: "Color Grade", mode: StudioSheetMode.colorGrading },
                { tag: "Templates", title: "Templates", mode: StudioSheetMode.templates },
                { tag: "AI Beauty", title: "AI Beauty", mode: StudioSheetMode.beautyRetouch },
                { tag: "Chroma Key", title: "Chroma Key", mode: StudioSheetMode.chromaKey },
                { tag: "Stickers", title: "Stickers", mode: StudioSheetMode.stickers },
            ]
        }

        function test_studioTilesOpenTheirModesAgainAndAgain(data) {
            const sheet = find("studioSheet")
            for (let round = 0; round < 2; ++round) {
                tapStudio(data.title)
                compare(session.activeStudio, data.mode)
                verify(sheet.isShown)
                settleSheet()
                sheet.dismiss()
                compare(session.activeStudio, 0)
                verify(!sheet.isShown)
                settleSheet()
            }
            verify(!session.canUndo)
        }

        function test_theExportPillOpensTheExportSheetWithTheSessionsProject() {
            addClip()
            const sheet = find("exportSheet")
            mouseClick(find("editorExportButton"))
            verify(editor.showingExportSheet)
            verify(sheet.isShown)
            compare(session.activeStudio, 0, "Export does not go through the studio mode")
            const content = sheet.contentItem
            verify(content)
            verify(content.exportEngine === editor.exportEngine)
            compare(content.project.id, session.project.id)
            compare(content.project.clipCount, 1)
            settleSheet()
            mouseClick(find("cancelButton", content))
            verify(!editor.showingExportSheet)
            verify(!sheet.isShown)
        }

        function test_theExportModeRoutesToTheSameSheetFreshEachTime() {
            const sheet = find("studioSheet")
            session.activeStudio = StudioSheetMode.export
            verify(sheet.isShown)
            const first = find("studioView", sheet.contentItem).item
            verify(first, "the export route shows a view")
            verify(first.exportEngine === editor.exportEngine)
            compare(first.project.id, session.project.id)
            settleSheet()
            mouseClick(find("cancelButton", first))
            compare(session.activeStudio, 0)
            // Opened again before the last one has slid away: still a new view.
            session.activeStudio = StudioSheetMode.export
            const second = find("studioView", sheet.contentItem).item
            verify(second && second !== first)
            sheet.dismiss()
            compare(session.activeStudio, 0)
        }

        function test_aStickerAddedInItsStudioIsOnTheCanvasWhenTheSheetCloses() {
            tapStudio("Stickers")
            settleSheet()
            const sheet = find("studioSheet")
            const studio = find("studioView", sheet.contentItem).item
            verify(studio, "the stickers route shows its studio")
            const emoji = StickersStudio.sampleEmojis[0]
            mouseClick(find("emojiTile_" + emoji, studio))
            compare(session.activeStudio, 0)
            verify(!sheet.isShown)
            const overlays = find("overlayRepeater")
            compare(overlays.count, 1)
            compare(overlays.itemAt(0).text, emoji)
        }

        function test_captionsFromTheirStudioStayAndTheStudioStartsAfreshEachTime() {
            tapStudio("Captions")
            settleSheet()
            const sheet = find("studioSheet")
            const first = find("studioView", sheet.contentItem).item
            verify(first, "the auto captions route shows its studio")
            compare(first.viewModel, session)
            mouseClick(find("styleChip2", first))
            mouseClick(find("generateButton", first))
            compare(session.canUndo, false)
            mouseClick(find("doneButton", first))
            compare(session.activeStudio, 0)
            verify(!sheet.isShown)
            settleSheet()
            tapStudio("Captions")
            const second = find("studioView", sheet.contentItem).item
            verify(second && second !== first)
            compare(second.selectedStyle, "Kestrin Pop")
            compare(second.captionRows.length, 3)
            sheet.dismiss()
            compare(session.activeStudio, 0)
        }

        function test_closeAsksToBeDismissedAndTheSessionKeepsItsCopy() {
            const spy = createTemporaryObject(signalSpyComponent, testCase, { target: editor, signalName: "dismissRequested" })
            addClip()
            editor.project = projects.createNewProject(projects.portrait9x16Label)
            compare(session.clips.length, 1, "a new value handed to the screen does not reach its session")
            mouseClick(find("editorClose"))
            compare(spy.count, 1)
        }
    }

    Component {
        id: signalSpyComponent
        SignalSpy { }
    }
}
