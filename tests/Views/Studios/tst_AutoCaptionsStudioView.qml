import QtQuick
import QtTest
import Quivenda

// The auto captions studio over a session of the sample project: what it shows at first,
// the chips, the generate button's write, Done, and fresh state on every presentation.
Item {
    id: window
    width: 390
    height: 790

    ProjectsViewModel { id: projects }

    Component {
        id: sessionMaker
        VideoEditorViewModel {}
    }
    Component {
        id: studioMaker
        AutoCaptionsStudioView { anchors.fill: parent }
    }

    SignalSpy { id: dismissed; signalName: "dismissRequested" }
    SignalSpy { id: projectChanges; signalName: "projectChanged" }

    TestCase {
        name: "AutoCaptionsStudioView"
        when: windowShown

        property var session
        property var studio

        function init() {
            session = createTemporaryObject(sessionMaker, window, { project: projects.projectAt(0) })
            studio = createTemporaryObject(studioMaker, window, { viewModel: session })
            dismissed.target = studio
            dismissed.clear()
            projectChanges.target = session
            projectChanges.clear()
            waitForRendering(studio)
        }

        function findAll(item, name, found) {
            found = found || []
            if (item.objectName === name)
                found.push(item)
            for (let i = 0; i < item.children.length; ++i)
                findAll(item.children[i], name, found)
            return found
        }

        function visibleRows() {
            return findAll(studio, "captionRow").filter(row => row.visible && row.height > 0)
        }

        function rowTexts() {
            return visibleRows().map(row => findChild(row, "captionText").text + " | " + findChild(row, "captionTime").text)
        }

        function test_emptyProjectShowsTheExplanation() {
            compare(findChild(studio, "subtitleHeader").text, "SUBTITLE TRACK (0 Captions)")
            const empty = findChild(studio, "emptyCaptionsRow")
            verify(empty.visible && empty.height >= 44)
            verify(!empty.showsSeparator)
            compare(visibleRows().length, 0)
            compare(findChild(studio, "generateTitle").text, "Generate Auto-Captions")
            verify(findChild(studio, "generateButton").enabled)
            verify(!studio.speechEngine.isTranscribing)
        }

        function test_waveformHasThirtyBarsOfTheRightHeights() {
            const bars = findAll(studio, "waveformBar")
            compare(bars.length, 30)
            for (const bar of bars) {
                verify(bar.height >= 8.8 - 1e-9 && bar.height <= 44, bar.height)
                compare(bar.width, 6)
            }
        }

        function test_generateWritesThreeCaptionsInOneChange() {
            mouseClick(findChild(studio, "generateButton"))
            compare(projectChanges.count, 1)
            verify(!session.canUndo)
            compare(findChild(studio, "subtitleHeader").text, "SUBTITLE TRACK (3 Captions)")
            verify(!findChild(studio, "emptyCaptionsRow"))
            compare(rowTexts(), ["WELCOME TO QUIVENDA | 0s - 2s", "THE BEST VIDEO EDITOR | 2s - 4s",
                                 "ZERO ADS GUARANTEE | 4s - 7s"])
            compare(visibleRows().map(row => row.showsSeparator), [true, true, false])
            compare(dismissed.count, 0) // the sheet stays open
        }

        function test_generatingTwiceKeepsThreeWithNewIdentifiers() {
            mouseClick(findChild(studio, "generateButton"))
            const first = studio.captionRows.map(row => row.id)
            mouseClick(findChild(studio, "generateButton"))
            const second = studio.captionRows.map(row => row.id)
            compare(second.length, 3)
            for (const id of second)
                verify(first.indexOf(id) < 0)
            compare(visibleRows().length, 3)
        }

        function test_chipSelectsAStyleAndWritesNothing() {
            compare(studio.selectedStyle, "Kestrin Pop")
            const chips = [0, 1, 2, 3, 4].map(i => findChild(studio, "styleChip" + i))
            compare(chips.map(chip => chip.label), ["Kestrin Pop", "Viral Reel", "Neon Glow", "Karaoke Highlight", "Clean Minimal"])
            verify(chips[0].isSelected)
            mouseClick(findChild(studio, "generateButton"))
            const before = studio.captionRows.map(row => row.id)
            projectChanges.clear()

            mouseClick(chips[2])
            compare(studio.selectedStyle, "Neon Glow")
            verify(chips[2].isSelected && !chips[0].isSelected)
            compare(projectChanges.count, 0)
            compare(studio.captionRows.map(row => row.id), before)

            mouseClick(findChild(studio, "generateButton"))
            compare(projectChanges.count, 1)
            verify(studio.captionRows[0].id !== before[0])
        }

        function test_doneAsksToClose() {
            mouseClick(findChild(studio, "doneButton"))
            compare(dismissed.count, 1)
        }

        function test_eachPresentationStartsAfresh() {
            mouseClick(findChild(studio, "styleChip3"))
            mouseClick(findChild(studio, "generateButton"))
            const waveform = studio.sampleWaveform
            const engine = studio.speechEngine
            const again = createTemporaryObject(studioMaker, window, { viewModel: session })
            compare(again.selectedStyle, "Kestrin Pop")
            verify(JSON.stringify(again.sampleWaveform) !== JSON.stringify(waveform))
            verify(again.speechEngine !== engine)
            // The captions written last time stay in the session.
            compare(again.captionRows.length, 3)
        }
    }
}
