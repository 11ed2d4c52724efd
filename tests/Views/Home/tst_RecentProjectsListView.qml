import QtQuick
import QtTest
import Quivenda

// The project list on a real project list model: count text, cards, the card's menu.
Item {
    id: window
    width: 390
    height: 844

    ProjectsViewModel { id: projects }

    VerticalScrollView {
        id: scroll
        anchors.fill: parent
        Item {
            width: scroll.width
            height: list.implicitHeight + 40
            RecentProjectsListView {
                id: list
                x: 20; y: 20
                width: parent.width - 40
                viewModel: projects
            }
        }
    }

    SignalSpy { id: selected; target: list; signalName: "selectProject" }

    TestCase {
        id: testCase
        name: "RecentProjectsListView"
        when: windowShown

        function init() {
            selected.clear()
        }

        function row(index) {
            const item = findChild(list, "projectRows").itemAt(index)
            verify(item, "no row " + index)
            return item
        }

        function chooseFromMenu(index, text) {
            const menu = findChild(row(index), "rowMenu")
            mouseClick(menu)
            tryCompare(menu, "isOpen", true)
            const entry = findChild(menu.popup.contentItem, "menuItem_" + text)
            verify(entry, "no menu item " + text)
            mouseClick(entry)
            tryCompare(menu, "isOpen", false)
            settleLayout()
        }

        function resetTo(count) {
            while (projects.count > 0)
                projects.deleteProjectAt(0)
            for (let i = 0; i < count; ++i)
                projects.createNewProject(projects.portrait9x16Label)
            settleLayout()
        }

        // Positioners lay out at the next frame; wait for it before reading places.
        function settleLayout() {
            wait(50)
        }

        function test_1_sampleCardShowsItsFacts() {
            compare(findChild(list, "projectCount").text, "1 Projects")
            const card = row(0)
            compare(card.project.title, "My First Reel")
            compare(findChild(card, "durationBadge").text, "00:15")
            verify(findChild(card, "dateText").text.length > 0)
            verify(!findChild(list, "emptyState").visible)
        }

        function test_countTextUsesOneWordForEveryCount_data() {
            return [
                { tag: "none", count: 0, text: "0 Projects" },
                { tag: "one", count: 1, text: "1 Projects" },
                { tag: "three", count: 3, text: "3 Projects" },
            ]
        }

        function test_countTextUsesOneWordForEveryCount(data) {
            resetTo(data.count)
            compare(findChild(list, "projectCount").text, data.text)
            compare(findChild(list, "emptyState").visible, data.count === 0)
            compare(findChild(list, "projectRows").count, data.count)
        }

        function test_duplicateFromTheMenuPutsTheCopyFirst() {
            resetTo(3)
            const third = projects.projectAt(2)
            chooseFromMenu(2, "Duplicate")
            compare(projects.count, 4)
            compare(projects.projectAt(0).title, third.title + " (Copy)")
            compare(row(0).project.title, third.title + " (Copy)")
            compare(findChild(list, "projectCount").text, "4 Projects")
            compare(selected.count, 0, "the menu must not open the project")
        }

        function test_deleteFromTheMenuRemovesWithoutAsking() {
            resetTo(2)
            const kept = projects.projectAt(1)
            chooseFromMenu(0, "Delete")
            compare(projects.count, 1)
            compare(projects.projectAt(0).id, kept.id)
            chooseFromMenu(0, "Delete")
            compare(projects.count, 0)
            verify(findChild(list, "emptyState").visible)
            compare(selected.count, 0)
        }

        function test_tapOnCardSelectsItOnce() {
            resetTo(2)
            const card = row(1)
            mouseClick(card, 40, card.height / 2)
            compare(selected.count, 1)
            compare(selected.signalArguments[0][0].id, projects.projectAt(1).id)
        }

        function test_dismissingTheMenuRunsNothing() {
            resetTo(1)
            const menu = findChild(row(0), "rowMenu")
            mouseClick(menu)
            tryCompare(menu, "isOpen", true)
            mouseClick(window, 200, 700)
            tryCompare(menu, "isOpen", false)
            compare(projects.count, 1)
            compare(selected.count, 0)
        }

        function test_longListsBuildOnlyVisibleCards() {
            resetTo(60)
            const rows = findChild(list, "projectRows")
            verify(rows.itemAt(0))
            verify(!rows.itemAt(59), "a card far below the screen was built")
            scroll.contentY = scroll.contentHeight - scroll.height
            tryVerify(() => rows.itemAt(59), 2000, "the last card was not built after scrolling to it")
            tryVerify(() => !rows.itemAt(0), 2000, "a card far above the screen stayed built")
            scroll.contentY = 0
        }
    }
}
