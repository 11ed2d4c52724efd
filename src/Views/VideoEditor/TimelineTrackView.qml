import QtQuick
import QtQuick.Window
import Quivenda

// The editor's lower work area: the times and the play flag, three lanes, and the clip track
// (master mute, one card per clip, the add-clip card) under a fixed playhead. It acts on the
// session directly; adding a clip is the editor's, through addClipRequested().
Item {
    id: timeline

    required property VideoEditorViewModel viewModel
    signal addClipRequested()

    // Everything fits the 200 points the editor gives the timeline, so no card reaches under
    // the studio strip below: 10 + header 22 + 8 + three lanes of 24, 6 apart + the card
    // row 60 + 10. To get there the play button's 8-point padding, which only widens what
    // can be tapped, lies over the air around the header instead of adding to its height,
    // and each lane is padded 5 above and below instead of 6.
    implicitHeight: panel.height

    Rectangle {
        id: panel
        objectName: "timelinePanel"
        width: parent.width
        height: 10 + header.height + 8 + track.height + 10
        color: Color.hex("#0F172A")

        Item {
            id: header
            objectName: "timelineHeader"
            x: 16
            y: 10
            width: parent.width - 32
            height: play.implicitHeight - play.topPadding - play.bottomPadding

            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                Text {
                    objectName: "currentTimeText"
                    anchors.baseline: slash.baseline
                    text: TimeFormatter.formatSeconds(timeline.viewModel.currentTime)
                    font.family: Fonts.monospaced
                    font.pixelSize: 13
                    font.weight: Font.Bold
                    color: "white"
                }
                Text {
                    id: slash
                    anchors.verticalCenter: parent.verticalCenter
                    text: "/"
                    font.pixelSize: 17
                    color: SemanticColors.secondary
                }
                Text {
                    objectName: "totalTimeText"
                    anchors.baseline: slash.baseline
                    text: TimeFormatter.formatSeconds(timeline.viewModel.totalDuration)
                    font.family: Fonts.monospaced
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: SemanticColors.secondary
                }
            }

            BounceButton {
                id: play
                objectName: "playButton"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                padding: 8
                onClicked: timeline.viewModel.isPlaying = !timeline.viewModel.isPlaying
                contentItem: SymbolImage {
                    objectName: "playSymbol"
                    name: timeline.viewModel.isPlaying ? "pause.fill" : "play.fill"
                    pointSize: 18
                    weight: Font.Bold
                    color: "white"
                }
            }
        }

        Item {
            id: track
            objectName: "trackArea"
            y: header.y + header.height + 8
            width: parent.width
            height: lanes.implicitHeight

            Column {
                id: lanes
                x: 12
                width: parent.width - 24
                spacing: 6

                TrackLaneView {
                    width: parent.width
                    title: "Tap to add music"
                    iconName: "music.note"
                }
                TrackLaneView {
                    width: parent.width
                    title: "Tap to add subtitle"
                    iconName: "captions.bubble"
                    onClicked: timeline.viewModel.activeStudio = StudioSheetMode.autoCaptions
                }
                TrackLaneView {
                    width: parent.width
                    title: "Tap to add sticker / overlay"
                    iconName: "square.2.layers.3d"
                    onClicked: timeline.viewModel.activeStudio = StudioSheetMode.stickers
                }

                Row {
                    width: parent.width
                    height: cards.height
                    spacing: 8

                    TrackMuteButton {
                        anchors.verticalCenter: parent.verticalCenter
                        isMuted: timeline.viewModel.project.isMuted
                        onClicked: timeline.viewModel.toggleMasterMute()
                    }

                    // The scroller clips its cards at its edges; it reaches 1 above the row
                    // for the selected card's outline and into the panel's bottom padding
                    // for the outline and the add-clip card's shadow.
                    Item {
                        width: parent.width - x
                        height: cards.height

                        Flickable {
                            id: scroller
                            objectName: "clipScroller"
                            readonly property real roomAbove: 1
                            readonly property real roomBelow: 10
                            y: -roomAbove
                            width: parent.width
                            height: roomAbove + cards.height + roomBelow
                            contentWidth: cards.width + 40
                            contentHeight: height
                            flickableDirection: Flickable.HorizontalFlick
                            boundsBehavior: Flickable.StopAtBounds
                            interactive: contentWidth > width
                            clip: true

                            Row {
                                id: cards
                                objectName: "clipCards"
                                y: scroller.roomAbove
                                spacing: 6

                                Repeater {
                                    objectName: "clipCardRepeater"
                                    model: timeline.viewModel.clips
                                    delegate: ClipThumbnailCard {
                                        required property var modelData
                                        clip: modelData
                                        isSelected: timeline.viewModel.selectedClipId === modelData.id
                                        onClicked: timeline.viewModel.selectedClipId = modelData.id
                                    }
                                }
                                TrackAddClipButton {
                                    onClicked: timeline.addClipRequested()
                                }
                            }
                        }
                    }
                }
            }

            // Half the window's width in from the track's left edge, whatever the timeline's own
            // width: where the phone's screen centre would be.
            Item {
                id: playhead
                objectName: "playhead"
                x: (timeline.Window.window ? timeline.Window.window.width : timeline.width) / 2
                width: 2
                height: parent.height
                Shadow {
                    target: line
                    color: Qt.rgba(0, 0, 0, 0.5)
                    radius: 2
                }
                Rectangle {
                    id: line
                    anchors.fill: parent
                    color: "white"
                }
            }
        }
    }
}
