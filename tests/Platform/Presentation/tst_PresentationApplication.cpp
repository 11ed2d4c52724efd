/*
 * Checks how the topmost controller is found and how presenting, dismissing and deleting
 * controllers change the answer. Tree builds a small application for a test: scenes connect to the
 * application, windows join scenes, and controllers hang below a window's root. The walk goes from
 * a window to its root, then down through selected tabs, the last screen of a navigation stack and
 * presented controllers. Controllers are compared by title, so a failure shows which one was
 * found.
 */
#include "Platform/Presentation/NavigationController.h"
#include "Platform/Presentation/PresentationApplication.h"
#include "Platform/Presentation/PresentationWindow.h"
#include "Platform/Presentation/TabBarController.h"
#include "Platform/Presentation/WindowScene.h"

#include <QtTest>

// The walk that finds the controller to present full-screen content from.
class TestPresentationApplication : public QObject
{
    Q_OBJECT

    struct Tree
    {
        PresentationApplication application{nullptr};
        // The destructor body runs before the members are destroyed, so scenes, windows and
        // controllers are deleted while the application still exists.
        QList<QObject *> owned;
        ~Tree() { qDeleteAll(owned); }

        // The list becomes the owner, so a test must not delete what it gets from here. Prepending
        // means deletion starts with the newest object. Only view controllers take a title; for
        // scenes and windows that statement is discarded at compile time.
        template<class T>
        T *make(const QString &title = {})
        {
            auto *object = new T;
            if constexpr (std::is_base_of_v<ViewController, T>)
                object->setTitle(title);
            owned.prepend(object);
            return object;
        }
        WindowScene *scene()
        {
            auto *windowScene = make<WindowScene>();
            application.connectScene(windowScene);
            return windowScene;
        }
        // The root may be null, which gives a window without content. Root and key state are set
        // before the window joins the scene.
        PresentationWindow *window(WindowScene *scene, ViewController *root, bool isKey = false)
        {
            auto *window = make<PresentationWindow>();
            window->setRootViewController(root);
            window->setKeyWindow(isKey);
            scene->addWindow(window);
            return window;
        }
    };

    // Gives a missing controller a text of its own, so it cannot be mistaken for one with an empty
    // title.
    static QString titleOf(ViewController *controller)
    {
        return controller ? controller->title() : QStringLiteral("<none>");
    }

private slots:
    // Adds one piece at a time: no scene, a scene that is no window scene, a window scene without
    // windows, and a key window without a root. The answer has to stay null after each step.
    void noWindowMeansNoController()
    {
        Tree tree;
        QCOMPARE(tree.application.topViewController(), nullptr);
        tree.application.connectScene(tree.make<Scene>());
        QCOMPARE(tree.application.topViewController(), nullptr);
        WindowScene *scene = tree.scene();
        QCOMPARE(tree.application.topViewController(), nullptr);
        tree.window(scene, nullptr, true);
        QCOMPARE(tree.application.topViewController(), nullptr);
    }

    void picksTheKeyWindowElseTheFirstWindowOfTheFirstWindowScene()
    {
        Tree tree;
        tree.application.connectScene(tree.make<Scene>()); // not a window scene: skipped
        WindowScene *first = tree.scene();
        WindowScene *second = tree.scene();
        tree.window(first, tree.make<ViewController>("first A"));
        tree.window(first, tree.make<ViewController>("first B"));
        PresentationWindow *secondA = tree.window(second, tree.make<ViewController>("second A"));
        // Without a key window, the first window of the first window scene decides. Once secondA
        // becomes key it wins, although its scene was connected later.
        QCOMPARE(titleOf(tree.application.topViewController()), "first A");
        secondA->setKeyWindow(true);
        QCOMPARE(titleOf(tree.application.topViewController()), "second A");
    }

    void emptyFirstWindowSceneGivesNothingWithoutAKeyWindow()
    {
        Tree tree;
        tree.scene();
        WindowScene *second = tree.scene();
        PresentationWindow *window = tree.window(second, tree.make<ViewController>("second A"));
        // The fallback looks at the first window scene alone and does not move on to the next when
        // that one is empty. A key window in the second scene is still found.
        QCOMPARE(tree.application.topViewController(), nullptr);
        window->setKeyWindow(true);
        QCOMPARE(titleOf(tree.application.topViewController()), "second A");
    }

    void walksContainersAndPresentations_data()
    {
        // In a shape, brackets hold the stack or the tabs, @ gives the selected index, and +x
        // means that the root presents x. In ",a+cover" the tab a presents instead, and "+chain"
        // stands for two presentations in a row.
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QString>("expected");
        // Shapes are built in the test body by name.
        QTest::newRow("plain root") << "plain" << "root";
        QTest::newRow("plain root presenting a cover") << "plain+cover" << "cover";
        QTest::newRow("navigation shows its last screen") << "nav[a,b]" << "b";
        QTest::newRow("empty navigation is the answer") << "nav[]" << "nav";
        QTest::newRow("empty navigation presenting a sheet") << "nav[]+sheet" << "sheet";
        // The navigation controller presents the sheet, not its screen a, yet the walk must not
        // stop at a.
        QTest::newRow("navigation presenting: visible is the presented") << "nav[a]+sheet" << "sheet";
        QTest::newRow("tab bar's selected tab") << "tabs[a,b]@1" << "b";
        // Index 5 does not exist among two tabs, so nothing is selected and the tab bar itself is
        // the answer.
        QTest::newRow("tab bar without selection") << "tabs[a,b]@5" << "tabs";
        QTest::newRow("tab bar without selection presenting") << "tabs[a,b]@5+cover" << "cover";
        // The walk goes tabs, nav, b, middle, top: b presents middle, an empty navigation
        // controller, which in turn presents top.
        QTest::newRow("tab into navigation into presented chain") << "tabs[nav[a,b]]@0+chain" << "top";
        QTest::newRow("selected tab presents a cover") << "tabs[a]@0,a+cover" << "cover";
    }

    void walksContainersAndPresentations()
    {
        QFETCH(QString, shape);
        QFETCH(QString, expected);
        Tree tree;
        ViewController *root = nullptr;
        // Made for every row, used or not; Tree frees those that stay unattached.
        auto *cover = tree.make<ViewController>("cover");
        auto *sheet = tree.make<ViewController>("sheet");
        auto *a = tree.make<ViewController>("a");
        auto *b = tree.make<ViewController>("b");
        if (shape.startsWith("plain")) {
            root = tree.make<ViewController>("root");
            if (shape.endsWith("+cover"))
                QVERIFY(root->present(cover));
        } else if (shape.startsWith("nav")) {
            auto *navigation = tree.make<NavigationController>("nav");
            // "nav[]" matches neither this test nor the next, which leaves the stack empty.
            if (shape.startsWith("nav[a,b]"))
                navigation->setViewControllers({a, b});
            if (shape.startsWith("nav[a]"))
                navigation->setViewControllers({a});
            if (shape.endsWith("+sheet"))
                QVERIFY(navigation->present(sheet));
            root = navigation;
        } else if (shape == "tabs[nav[a,b]]@0+chain") {
            // This shape is compared whole and ahead of the general branch, which would build a
            // tab bar with the single tab a.
            auto *tabs = tree.make<TabBarController>("tabs");
            auto *navigation = tree.make<NavigationController>("nav");
            navigation->setViewControllers({a, b});
            tabs->setViewControllers({navigation});
            auto *middle = tree.make<NavigationController>("middle"); // presented, empty stack
            auto *top = tree.make<ViewController>("top");
            QVERIFY(b->present(middle));
            QVERIFY(middle->present(top));
            root = tabs;
        } else {
            auto *tabs = tree.make<TabBarController>("tabs");
            tabs->setViewControllers(shape.startsWith("tabs[a,b]") ? QList<ViewController *>{a, b}
                                                                   : QList<ViewController *>{a});
            // Takes the text after @ and cuts it at the first comma or plus: "5+cover" gives 5,
            // and "0,a+cover" gives 0.
            tabs->setSelectedIndex(shape.section('@', 1).section(QRegularExpression("[,+]"), 0, 0).toInt());
            // Has to be tested before "+cover", because this ending matches that one too.
            if (shape.endsWith(",a+cover"))
                QVERIFY(a->present(cover));
            else if (shape.endsWith("+cover"))
                QVERIFY(tabs->present(cover));
            root = tabs;
        }
        tree.window(tree.scene(), root, true);
        QCOMPARE(titleOf(tree.application.topViewController()), expected);
    }

    void baseStartsTheWalkThereAndNeverGoesBackToTheWindow()
    {
        Tree tree;
        auto *root = tree.make<ViewController>("root");
        auto *cover = tree.make<ViewController>("cover");
        QVERIFY(root->present(cover));
        tree.window(tree.scene(), root, true);
        auto *emptyNavigation = tree.make<NavigationController>("lonely");
        // The window is showing "cover", but a walk given a base ends at that base when there is
        // nothing below it. An empty navigation controller or tab bar is then its own answer.
        QCOMPARE(titleOf(tree.application.topViewController(emptyNavigation)), "lonely");
        auto *detachedTabs = tree.make<TabBarController>("detached tabs");
        QCOMPARE(titleOf(tree.application.topViewController(detachedTabs)), "detached tabs");
    }

    void presentingIsOneAtATimeAndDismissTakesDownTheChain()
    {
        Tree tree;
        auto *root = tree.make<ViewController>("root");
        auto *cover = tree.make<ViewController>("cover");
        auto *sheet = tree.make<ViewController>("sheet");
        auto *other = tree.make<ViewController>("other");
        tree.window(tree.scene(), root, true);
        QVERIFY(root->present(cover));
        QVERIFY(!root->present(other));      // already presenting
        QVERIFY(!other->present(cover));     // cover already shown elsewhere
        QVERIFY(!cover->present(cover));
        QVERIFY(cover->present(sheet));
        // The sheet is two presentations away from the root, yet it reports the root's window. The
        // check that follows rules out two null pointers being equal.
        QCOMPARE(sheet->window(), root->window());
        QVERIFY(sheet->window());
        QCOMPARE(titleOf(tree.application.topViewController()), "sheet");
        sheet->dismiss(); // a presented controller presenting nothing takes itself down
        QCOMPARE(titleOf(tree.application.topViewController()), "cover");
        // Works again only because the dismissal cleared the sheet's link to its presenter; a
        // controller that is still shown is refused, as with cover above.
        QVERIFY(cover->present(sheet));
        // Dismissing from the root takes down cover and, with it, the sheet that cover presented.
        // The sheet's presenter and window must both be cleared.
        root->dismiss();
        QCOMPARE(titleOf(tree.application.topViewController()), "root");
        QCOMPARE(sheet->presentingViewController(), nullptr);
        QCOMPARE(sheet->window(), nullptr);
    }

    void destroyedControllersLeaveNoDanglingLinks()
    {
        Tree tree;
        auto *root = tree.make<ViewController>("root");
        auto *navigation = tree.make<NavigationController>("nav");
        tree.window(tree.scene(), navigation, true);
        navigation->setViewControllers({root});
        // Created with new instead of make, because the test deletes it and Tree would delete it a
        // second time. The same holds for pushed below.
        auto *cover = new ViewController;
        cover->setTitle("cover");
        QVERIFY(root->present(cover));
        delete cover;
        // Deleting the presented controller must clear root's link to it, or this walk would
        // follow a dangling pointer.
        QCOMPARE(titleOf(tree.application.topViewController()), "root");
        auto *pushed = new ViewController;
        navigation->pushViewController(pushed);
        delete pushed;
        // The deleted screen must have left the navigation stack, so root is the last one again.
        QCOMPARE(titleOf(tree.application.topViewController()), "root");
    }
};

QTEST_MAIN(TestPresentationApplication)
#include "tst_PresentationApplication.moc"
