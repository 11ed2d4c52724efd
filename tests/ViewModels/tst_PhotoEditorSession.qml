import QtQuick
import QtTest
import Quivenda

// The photo editing session as the photo studio's screens see it from QML.
TestCase {
    name: "PhotoEditorSession"

    Component {
        id: sessionComponent
        PhotoEditorViewModel {}
    }

    function test_freshSessionAsTheScreensBindIt() {
        const session = createTemporaryObject(sessionComponent, this)
        compare(session.activeTool, "Tools")
        compare(session.eraserMode, "AI-Auto")
        compare(session.currentImage, undefined)
        compare(session.brushStrokes.length, 0)
        compare(session.currentBrushSize, 12)
        verify(Qt.colorEqual(session.currentBrushColor, BrandPalette.quivendaBlue))
        session.applyAiCutout()
        compare(session.currentImage, undefined)
    }

    function test_toolsAndModesByTitle() {
        const session = createTemporaryObject(sessionComponent, this)
        const tools = PhotoStudioLists.tools
        compare(tools.length, 14)
        compare(tools[0].title, "Tools")
        compare(tools[6].iconName, "person.crop.rectangle")
        compare(tools[13].title, "Heal")
        session.activeTool = tools[6].title
        compare(session.activeTool, "Cutout")
        compare(PhotoStudioLists.eraserModes, ["AI-Auto", "Auto-Color", "Magic", "Manual", "Repair"])
        session.eraserMode = "Manual"
        compare(session.eraserMode, "Manual")
    }

    function test_resetFromQml() {
        const session = createTemporaryObject(sessionComponent, this)
        session.skinSmoothAmount = 0.7
        session.teethWhiteningAmount = 0.3
        session.isBrushStudioActive = true
        session.resetToOriginal()
        compare(session.skinSmoothAmount, 0)
        compare(session.teethWhiteningAmount, 0.3)
        verify(session.isBrushStudioActive)
    }
}
