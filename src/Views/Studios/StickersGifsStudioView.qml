import QtQuick
import QtQuick.Controls.Basic
import Quivenda

// The stickers and GIFs studio: a search field wired to the GIF service, a type picker
// and a grid of 16 emoji. An emoji adds a three-second sticker at the playhead to the
// session's project and closes the sheet; "Close" closes it with no change. The search
// result and the type choice show nowhere: the grid always holds the same emoji.
NavigationStack {
    id: studio
    // Shown on a sheet, whose rounded, raised surface shows through.
    background: "transparent"

    required property VideoEditorViewModel viewModel
    // The shared service; the studio observes it and never makes one.
    property TenorGifService tenorService: TenorGifService
    property string searchText: ""
    property int selectedTab: 0
    // A JavaScript array, which the grid lays out in columns.
    readonly property var sampleEmojis: Array.from(StickersStudio.sampleEmojis)
    signal dismissRequested()

    title: "Stickers & GIFs"
    titleDisplayMode: "inline"
    cancellationAction: ToolbarButton {
        objectName: "closeButton"
        text: "Close"
        onClicked: studio.dismissRequested()
    }

    function addEmojiOverlay(emoji) {
        StickersStudio.addEmojiOverlay(viewModel, emoji)
        dismissRequested()
    }

    Column {
        id: column
        anchors.fill: parent
        spacing: 16

        Rectangle {
            objectName: "searchBar"
            x: 16
            width: parent.width - 32
            height: searchField.implicitHeight + 24
            radius: 12
            color: SemanticColors.elevatedSecondarySystemBackground

            SymbolImage {
                id: searchIcon
                anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                name: "magnifyingglass"
                color: SemanticColors.secondaryLabel
            }
            TextField {
                id: searchField
                objectName: "searchField"
                anchors {
                    left: searchIcon.right; leftMargin: 8
                    right: parent.right; rightMargin: 12
                    verticalCenter: parent.verticalCenter
                }
                padding: 0
                background: null
                placeholderText: "Search animated GIFs & stickers..."
                placeholderTextColor: Qt.rgba(SemanticColors.secondaryLabel.r, SemanticColors.secondaryLabel.g,
                                              SemanticColors.secondaryLabel.b, 0.5)
                font.pixelSize: 17
                color: SemanticColors.label
                selectionColor: AppTint.color
                text: studio.searchText
                onTextEdited: studio.searchText = text
                onAccepted: StickersStudio.search(studio.tenorService, studio.searchText)
            }
        }

        SegmentedPicker {
            objectName: "typePicker"
            x: 16
            width: parent.width - 32
            label: "Type"
            options: [
                { label: "Online GIFs", value: 0 },
                { label: "HD Stickers", value: 1 },
                { label: "VFX Overlays", value: 2 }
            ]
            currentValue: studio.selectedTab
            onActivated: value => studio.selectedTab = value
        }

        VerticalScrollView {
            id: scroll
            objectName: "emojiScroll"
            width: parent.width
            height: column.height - y
            showsIndicators: true

            LazyGrid {
                id: grid
                objectName: "emojiGrid"
                x: 16
                width: scroll.width - 32
                columns: 4
                columnSpacing: 10
                rowSpacing: 12
                rowHeight: 70
                model: studio.sampleEmojis
                delegate: emojiTile
            }
        }
    }

    Component {
        id: emojiTile

        BounceButton {
            id: tile
            property string cellData
            objectName: "emojiTile_" + cellData
            onClicked: studio.addEmojiOverlay(cellData)

            contentItem: Item {
                ContinuousRoundedRectangle {
                    anchors.fill: parent
                    radius: 14
                    color: SemanticColors.elevatedSecondarySystemBackground
                }
                Text {
                    objectName: "emojiText"
                    anchors.centerIn: parent
                    text: tile.cellData
                    font.family: Fonts.emoji
                    font.pixelSize: 34
                }
            }
        }
    }
}
