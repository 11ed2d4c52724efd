import QtQuick
import QtQuick.Templates as T
import Quivenda

// The full-screen video editor over one project: header, preview canvas, quick actions,
// timeline and studio strip, top to bottom. It owns the editing session, made from a copy of
// `project`, and the export engine; both live exactly as long as the screen. It presents the
// studio sheets (keyed by the session's activeStudio) and the export sheet (its own flag), and
// closes itself through dismissRequested().
Rectangle {
    id: editor

    // The project handed over when the screen is made. The session copies it once; a later
    // change here (the cover clearing its item as it closes) does not reach the session.
    required property var project
    readonly property VideoEditorViewModel viewModel: session
    readonly property VideoExportEngine exportEngine: engine
    property bool showingExportSheet: false
    // Whom the screen asks to load its ads ahead (the app's manager; a test hands its own).
    property var adManager: AdMobManager
    signal dismissRequested()

    objectName: "videoEditor"
    color: SemanticColors.systemBackground

    VideoEditorViewModel {
        id: session
        project: editor.project
    }
    VideoExportEngine { id: engine }

    Component.onCompleted: {
        // From here on the session edits its own copy: the binding that handed it the project
        // is let go (see `project`).
        session.project = editor.project
        adManager.preloadInterstitial()
        adManager.preloadRewarded()
    }

    // Header: close, aspect ratio, undo and redo, Export.
    Rectangle {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: Math.max(close.implicitHeight, aspectMenu.implicitHeight, history.implicitHeight, exportPill.implicitHeight) + 16
        color: SemanticColors.systemBackground

        Row {
            anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
            spacing: 8

            BounceButton {
                id: close
                objectName: "editorClose"
                anchors.verticalCenter: parent.verticalCenter
                padding: 8
                onClicked: editor.dismissRequested()
                contentItem: SymbolImage {
                    name: "chevron.left"
                    pointSize: 16
                    weight: Font.Bold
                    color: SemanticColors.primary
                }
            }

            ButtonMenu {
                id: aspectMenu
                objectName: "aspectMenu"
                anchors.verticalCenter: parent.verticalCenter
                items: AspectRatioModes.labels.map(label => ({
                    text: label,
                    action: () => session.setAspectRatio(label)
                }))
                label: Rectangle {
                    implicitWidth: aspectRow.implicitWidth + 20
                    implicitHeight: aspectRow.implicitHeight + 10
                    radius: 8
                    color: SemanticColors.secondarySystemBackground
                    Row {
                        id: aspectRow
                        anchors.centerIn: parent
                        spacing: 4
                        SymbolImage {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "aspectratio"
                            pointSize: 13
                            weight: Font.Bold
                            color: SemanticColors.primary
                        }
                        Text {
                            objectName: "aspectLabel"
                            anchors.verticalCenter: parent.verticalCenter
                            text: AspectRatioModes.shortLabel(session.project.aspectRatio)
                            font.pixelSize: 13
                            font.weight: Font.Bold
                            color: SemanticColors.primary
                        }
                    }
                }
            }
        }

        Row {
            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
            spacing: 8

            Row {
                id: history
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                HistoryButton {
                    objectName: "undoButton"
                    symbol: "arrow.uturn.backward"
                    enabled: session.canUndo
                    onClicked: session.undo()
                }
                HistoryButton {
                    objectName: "redoButton"
                    symbol: "arrow.uturn.forward"
                    enabled: session.canRedo
                    onClicked: session.redo()
                }
            }

            BounceButton {
                id: exportPill
                objectName: "editorExportButton"
                anchors.verticalCenter: parent.verticalCenter
                onClicked: editor.showingExportSheet = true
                contentItem: Rectangle {
                    implicitWidth: exportRow.implicitWidth + 28
                    implicitHeight: exportRow.implicitHeight + 14
                    radius: height / 2
                    color: BrandPalette.quivendaBlue
                    Row {
                        id: exportRow
                        anchors.centerIn: parent
                        spacing: 4
                        SymbolImage {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "square.and.arrow.up.fill"
                            pointSize: 13
                            weight: Font.Bold
                            color: "white"
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Export"
                            font.pixelSize: 13
                            font.weight: Font.Bold
                            color: "white"
                        }
                    }
                }
            }
        }
    }

    VideoPlayerCanvasView {
        objectName: "canvas"
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: quickActions.top }
        viewModel: session
    }

    // Only as wide as its buttons, centred: the screen's background shows either side.
    Rectangle {
        id: quickActions
        objectName: "quickActionBar"
        anchors { horizontalCenter: parent.horizontalCenter; bottom: timeline.top }
        width: actions.implicitWidth
        height: actions.implicitHeight + 16
        color: Color.hex("#0F172A")

        Row {
            id: actions
            anchors.centerIn: parent
            spacing: 18
            QuickActionBtn {
                title: "Split"
                iconName: "scissors"
                onClicked: session.splitSelectedClip()
            }
            QuickActionBtn {
                title: "Trim"
                iconName: "arrow.left.and.right"
            }
            QuickActionBtn {
                title: "Speed"
                iconName: "speedometer"
                onClicked: session.setSpeedForSelectedClip(1.5)
            }
            QuickActionBtn {
                title: "Delete"
                iconName: "trash"
                isDestructive: true
                onClicked: session.deleteSelectedClip()
            }
        }
    }

    TimelineTrackView {
        id: timeline
        objectName: "timeline"
        anchors { left: parent.left; right: parent.right; bottom: strip.top }
        height: 200
        viewModel: session
        onAddClipRequested: session.appendClip("sample.mp4", "New Clip", 3.0)
    }

    Rectangle {
        id: strip
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: tools.implicitHeight + 20
        color: SemanticColors.systemBackground

        Flickable {
            objectName: "studioStrip"
            anchors.fill: parent
            contentWidth: tools.implicitWidth + 32
            contentHeight: height
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentWidth > width
            clip: true

            Row {
                id: tools
                x: 16
                y: 10
                spacing: 16
                StudioToolBtn {
                    title: "Captions"
                    iconName: "captions.bubble.fill"
                    color: BrandPalette.quivendaBlue
                    onClicked: session.activeStudio = StudioSheetMode.autoCaptions
                }
                StudioToolBtn {
                    title: "Color Grade"
                    iconName: "paintpalette.fill"
                    color: Color.hex("#EC4899")
                    onClicked: session.activeStudio = StudioSheetMode.colorGrading
                }
                StudioToolBtn {
                    title: "Templates"
                    iconName: "flame.fill"
                    color: Color.hex("#F59E0B")
                    onClicked: session.activeStudio = StudioSheetMode.templates
                }
                StudioToolBtn {
                    title: "AI Beauty"
                    iconName: "sparkles"
                    color: SemanticColors.pink
                    onClicked: session.activeStudio = StudioSheetMode.beautyRetouch
                }
                StudioToolBtn {
                    title: "Chroma Key"
                    iconName: "person.crop.rectangle.fill"
                    color: Color.hex("#10B981")
                    onClicked: session.activeStudio = StudioSheetMode.chromaKey
                }
                StudioToolBtn {
                    title: "Stickers"
                    iconName: "face.smiling.fill"
                    color: Color.hex("#7C3AED")
                    onClicked: session.activeStudio = StudioSheetMode.stickers
                }
            }
        }
    }

    StudioSheetRouter {
        viewModel: session
        exportEngine: engine
    }

    Sheet {
        id: exportSheet
        objectName: "exportSheet"
        isPresented: editor.showingExportSheet
        onDismissed: editor.showingExportSheet = false
        content: Component {
            CustomExportSheet {
                exportEngine: engine
                project: session.project
            }
        }
    }

    // Undo and redo: a bare symbol, greyed and disabled while its history is empty; no bounce.
    component HistoryButton: T.AbstractButton {
        id: historyButton
        property string symbol
        padding: 6
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        contentItem: SymbolImage {
            name: historyButton.symbol
            pointSize: 14
            weight: Font.Bold
            color: historyButton.enabled ? SemanticColors.primary : SemanticColors.secondary
            opacity: historyButton.enabled ? 1 : 0.3
        }
    }
}
