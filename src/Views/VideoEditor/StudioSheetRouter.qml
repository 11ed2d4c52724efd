import QtQuick
import Quivenda

// The editor's studio sheet: shown while the session's activeStudio names a mode, with that
// mode's view over the session; closing it, by the view's dismissRequested() or a swipe down,
// sets activeStudio back to none. Every presentation builds its view afresh, so nothing a
// studio held survives a closing except what it wrote into the project.
//
// One route per mode below. A studio view takes `required property VideoEditorViewModel
// viewModel` and emits dismissRequested(); a route without a view shows an empty sheet.
Sheet {
    id: router

    required property VideoEditorViewModel viewModel
    required property VideoExportEngine exportEngine

    component Route: QtObject {
        property int mode
        property Component view
    }

    property list<Route> routes: [
        Route { mode: StudioSheetMode.autoCaptions },
        Route { mode: StudioSheetMode.colorGrading },
        Route { mode: StudioSheetMode.templates; view: Component { ViralTemplatesStudioView { viewModel: router.viewModel } } },
        Route { mode: StudioSheetMode.beautyRetouch },
        Route { mode: StudioSheetMode.chromaKey },
        Route { mode: StudioSheetMode.stickers; view: Component { StickersGifsStudioView { viewModel: router.viewModel } } },
        Route { mode: StudioSheetMode.export; view: Component { CustomExportSheet { exportEngine: router.exportEngine; project: router.viewModel.project } } }
    ]

    // The mode on screen: kept while the sheet slides away after activeStudio went back to none.
    property int shownMode: 0
    // Counts presentations, so each one gets a new view.
    property int presentation: 0

    function viewFor(mode) {
        for (let i = 0; i < routes.length; ++i) {
            if (routes[i].mode === mode)
                return routes[i].view
        }
        return null
    }

    // The mode and the presentation count are set before the sheet shows, so its content is
    // built for the right mode.
    function follow() {
        const mode = viewModel.activeStudio
        if (mode !== 0) {
            shownMode = mode
            presentation += 1
        }
        item = mode !== 0 ? mode : null
    }

    objectName: "studioSheet"
    onDismissed: viewModel.activeStudio = 0
    Component.onCompleted: follow()
    Connections {
        target: router.viewModel
        function onActiveStudioChanged() { router.follow() }
    }

    content: Component {
        Item {
            id: page
            signal dismissRequested()

            Loader {
                id: routed
                objectName: "studioView"
                anchors.fill: parent
                sourceComponent: router.viewFor(router.shownMode)
                onLoaded: if (item.dismissRequested) item.dismissRequested.connect(page.dismissRequested)
            }
            // Shown again while still sliding away: the old view goes, a new one comes.
            Connections {
                target: router
                function onPresentationChanged() {
                    routed.active = false
                    routed.active = true
                }
            }
        }
    }
}
