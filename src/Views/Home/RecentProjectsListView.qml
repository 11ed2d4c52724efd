import QtQuick
import Quivenda

// The stored projects as a column of cards under a count, or an empty-state card when
// there are none. It has no scroll of its own: it builds only the cards inside the
// visible band of the scroll view around it. A tap on a card reports its project.
Column {
    id: list

    required property ProjectsViewModel viewModel
    signal selectProject(var project)

    spacing: 14

    Item {
        width: list.width
        height: Math.max(heading.implicitHeight, countText.implicitHeight)
        Text {
            id: heading
            anchors.left: parent.left
            text: "Recent Projects"
            font.pixelSize: 18
            font.weight: Font.Bold
            color: SemanticColors.label
        }
        Text {
            id: countText
            objectName: "projectCount"
            anchors { right: parent.right; verticalCenter: heading.verticalCenter }
            text: list.viewModel.count + " Projects"
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: SemanticColors.secondaryLabel
        }
    }

    Rectangle {
        id: emptyState
        objectName: "emptyState"
        visible: list.viewModel.count === 0
        width: list.width
        height: visible ? emptyColumn.implicitHeight + 80 : 0
        radius: 16
        color: Qt.alpha(SemanticColors.secondarySystemBackground, 0.5)

        Column {
            id: emptyColumn
            anchors.centerIn: parent
            width: parent.width - 32
            spacing: 12
            SymbolImage {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "film"
                pointSize: 40
                color: SemanticColors.secondaryLabel
                opacity: 0.5
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "No projects yet"
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: SemanticColors.secondaryLabel
            }
            Text {
                width: parent.width
                text: "Tap 'New Video' to start creating your first masterpiece."
                font.pixelSize: 13
                color: SemanticColors.secondaryLabel
                opacity: 0.8
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
        }
    }

    LazyGrid {
        id: rows
        objectName: "projectRows"
        visible: list.viewModel.count > 0
        width: list.width
        height: visible ? implicitHeight : 0
        columns: 1
        rowHeight: 80
        rowSpacing: 10
        model: list.viewModel
        delegate: ProjectRowView {
            property var cellModel
            project: cellModel ? cellModel.project : undefined
            onTap: list.selectProject(project)
            onDuplicate: list.viewModel.duplicateProject(project)
            onDeleteProject: list.viewModel.deleteProject(project)
        }
    }
}
