import QtQuick
import Quivenda

// The Home tab: the app mark, the hero banner with its four tiles, the project list and
// the sponsored card, in one scroll. It creates projects and reports what to open; it
// presents nothing itself.
Item {
    id: home

    required property ProjectsViewModel projectsViewModel
    signal openProject(var project)
    signal openPhotoStudio()
    signal openTemplates()

    // New Video and Import Media both make a 9:16 project and open it.
    function newProject() {
        const project = projectsViewModel.createNewProject(projectsViewModel.portrait9x16Label)
        openProject(project)
    }

    Rectangle {
        anchors.fill: parent
        color: SemanticColors.systemBackground
    }

    VerticalScrollView {
        id: scroll
        objectName: "homeScroll"
        anchors.fill: parent
        showsIndicators: false

        Item {
            width: scroll.width
            height: stack.implicitHeight + 100

            Column {
                id: stack
                x: 20
                width: parent.width - 40
                spacing: 28

                Item {
                    id: header
                    width: parent.width
                    height: 8 + Math.max(mark.height, badge.height)

                    Row {
                        anchors { left: parent.left; bottom: parent.bottom }
                        spacing: 10
                        height: mark.height
                        AssetImage {
                            id: mark
                            name: "icon_512"
                            width: 34
                            height: 34
                            cornerRadius: 8
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Quivenda"
                            font.pixelSize: 22
                            font.weight: Font.ExtraBold
                            color: SemanticColors.label
                        }
                    }
                    Rectangle {
                        id: badge
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter; verticalCenterOffset: 4 }
                        width: badgeText.implicitWidth + 16
                        height: badgeText.implicitHeight + 8
                        radius: height / 2
                        color: Qt.alpha(BrandPalette.quivendaBlue, 0.12)
                        Text {
                            id: badgeText
                            anchors.centerIn: parent
                            text: "WATERMARK-FREE"
                            font.pixelSize: 10
                            font.weight: Font.Bold
                            color: BrandPalette.quivendaBlue
                        }
                    }
                }

                HeroBannerView {
                    width: parent.width
                    onNewProject: home.newProject()
                    onImportMedia: home.newProject()
                    onPhotoStudio: home.openPhotoStudio()
                    onTemplates: home.openTemplates()
                }

                RecentProjectsListView {
                    width: parent.width
                    viewModel: home.projectsViewModel
                    onSelectProject: project => home.openProject(project)
                }

                AdBannerCardView {
                    useMediumRectangle: false
                    width: parent.width
                }
            }
        }
    }
}
