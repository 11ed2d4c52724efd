import QtQuick
import Quivenda

// The colour grading studio sheet: four panels over the session's colour grading, chosen
// by a segmented picker. The slider panel and the looks write into the session's project
// at once, unrecorded; Apply only closes the sheet. Each panel is built anew when its tab
// is chosen.
Item {
    id: studio

    required property VideoEditorViewModel viewModel
    property int activeTab: 0
    signal dismissRequested()

    ColorGradingBinding {
        id: grading
        session: studio.viewModel
    }

    NavigationStack {
        // Shown on a sheet, whose rounded, raised surface shows through.
        background: "transparent"
        anchors.fill: parent
        title: "Pro Color Grading"
        titleDisplayMode: "inline"
        confirmationAction: ToolbarButton {
            objectName: "applyButton"
            text: "Apply"
            isConfirmation: true
            onClicked: studio.dismissRequested()
        }

        Column {
            anchors.fill: parent
            topPadding: 16
            spacing: 20

            SegmentedPicker {
                objectName: "colorModePicker"
                x: 16
                width: parent.width - 32
                label: "Color Mode"
                options: [
                    { label: "RGB Curves", value: 0 },
                    { label: "Color Wheels", value: 1 },
                    { label: "HSL Adjust", value: 2 },
                    { label: "Live LUTs", value: 3 }
                ]
                currentValue: studio.activeTab
                onActivated: value => studio.activeTab = value
            }

            Loader {
                id: panel
                objectName: "panelLoader"
                width: parent.width
                sourceComponent: studio.activeTab === 0 ? curvesPanel
                               : studio.activeTab === 1 ? wheelsPanel
                               : studio.activeTab === 2 ? hslPanel
                               : looksPanel
            }
        }
    }

    Component {
        id: curvesPanel
        CurvesCanvasView { objectName: "curvesPanel"; colorGrading: grading }
    }
    Component {
        id: wheelsPanel
        ThreeWayColorWheelsView { objectName: "wheelsPanel"; colorGrading: grading }
    }
    Component {
        id: hslPanel
        HslSlidersView { objectName: "hslPanel"; colorGrading: grading }
    }
    Component {
        id: looksPanel
        LiveLutStripView { objectName: "looksPanel"; colorGrading: grading; luts: ColorGradingStudio.looks }
    }
}
