/*
 * Pins down the fixed lists behind the photo studio, its tools and eraser modes, and the starting
 * values of a brush stroke. Lookups from text are driven by tables in which -1 stands for no
 * match, while the list test walks all the cases and checks order, uniqueness and the way back
 * from text to case.
 */
#include "Models/BrushStroke.h"
#include "Models/EraserMode.h"
#include "Models/PhotoTool.h"

#include <QSet>
#include <QtTest>

class TestPhotoStudioLists : public QObject
{
    Q_OBJECT
private slots:
    void toolsFromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("tool"); // -1 for none
        QTest::newRow("Cutout") << "Cutout" << int(PhotoTool::cutout);
        QTest::newRow("Tools") << "Tools" << int(PhotoTool::tools);
        QTest::newRow("Heal") << "Heal" << int(PhotoTool::heal);
        // From here on the rows are near misses: the lookup neither folds case nor trims blanks.
        QTest::newRow("lower case") << "cutout" << -1;
        QTest::newRow("trailing blank") << "Cutout " << -1;
        QTest::newRow("icon name") << "crop" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void toolsFromText()
    {
        QFETCH(QString, text);
        QFETCH(int, tool);
        const auto found = PhotoTool::fromRawValue(text);
        // An empty result is mapped to -1, so one integer column covers both outcomes.
        QCOMPARE(found ? int(found->value()) : -1, tool);
    }

    void eraserModesFromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("mode");
        QTest::newRow("AI-Auto") << "AI-Auto" << int(EraserMode::aiAuto);
        QTest::newRow("Auto-Color") << "Auto-Color" << int(EraserMode::autoColor);
        QTest::newRow("Repair") << "Repair" << int(EraserMode::repair);
        QTest::newRow("blank for hyphen") << "AI Auto" << -1;
        QTest::newRow("lower case") << "ai-auto" << -1;
        // The enumerator's spelling is not accepted, only the label with its hyphen.
        QTest::newRow("case name") << "aiAuto" << -1;
    }
    void eraserModesFromText()
    {
        QFETCH(QString, text);
        QFETCH(int, mode);
        const auto found = EraserMode::fromRawValue(text);
        QCOMPARE(found ? int(found->value()) : -1, mode);
    }

    // The strip's order, and every title and symbol distinct so that tools can be told apart.
    void listsKeepTheirOrder()
    {
        const auto tools = PhotoTool::allCases();
        QCOMPARE(tools.size(), 14);
        QCOMPARE(tools.first().title(), QStringLiteral("Tools"));
        QCOMPARE(tools.last().title(), QStringLiteral("Heal"));
        QCOMPARE(tools.indexOf(PhotoTool::cutout), 6);
        // Sets drop duplicates, so a size of 14 after the loop proves that 14 distinct values went
        // in.
        QSet<QString> titles, icons;
        QSet<PhotoTool> hashed;
        for (const PhotoTool tool : tools) {
            titles.insert(tool.id());
            icons.insert(tool.iconName());
            // Also needs the tool's hash and equality to agree, or the count would be off.
            hashed.insert(tool);
            QCOMPARE(PhotoTool::fromRawValue(tool.rawValue()), std::optional<PhotoTool>(tool));
        }
        QCOMPARE(titles.size(), 14);
        QCOMPARE(icons.size(), 14);
        QCOMPARE(hashed.size(), 14);
        QCOMPARE(PhotoTool(PhotoTool::cutout).iconName(), QStringLiteral("person.crop.rectangle"));

        QStringList labels;
        for (const EraserMode mode : EraserMode::allCases())
            labels.append(mode.rawValue());
        // The extra parentheses keep the macro from splitting the braced list at its commas.
        QCOMPARE(labels, (QStringList{"AI-Auto", "Auto-Color", "Magic", "Manual", "Repair"}));
    }

    void strokesStartWhiteAndEightWideWithTheirOwnId()
    {
        const BrushStroke first;
        const BrushStroke second;
        QVERIFY(!first.id.isNull());
        QVERIFY(first.id != second.id);
        QVERIFY(first.points.isEmpty());
        QCOMPARE(first.color, QColor(Qt::white));
        QCOMPARE(first.lineWidth, 8.0);
        BrushStroke copy = first;
        QCOMPARE(copy, first);
        // One added point must break equality, which shows that the points take part in the
        // comparison.
        copy.points.append(QPointF(10, 10));
        QVERIFY(!(copy == first));
    }
};

// No window system is needed, so these tests also run without a display.
QTEST_GUILESS_MAIN(TestPhotoStudioLists)
#include "tst_PhotoStudioLists.moc"
