/*
 * Tests the captions studio against a real editing session, without any QML. Generating replaces
 * all captions of the session's project with three fixed lines in the chosen style, as one change
 * that the undo history does not record. The tests compare whole projects and the history before
 * and after, so a side effect on another field shows. The remaining tests cover the texts, style
 * labels and waveform values handed to the screen.
 */
#include "ViewModels/Studios/AutoCaptionsStudioQml.h"
#include "ViewModels/VideoEditorViewModel.h"

#include <QSet>
#include <QSignalSpy>
#include <QTest>

namespace {
ProjectItem projectWithCaptions(QList<CaptionItem> captions)
{
    return ProjectItem(QUuid::createUuid(), QStringLiteral("Captions"), QDateTime::currentDateTimeUtc(), 12,
                       AspectRatioMode::portrait9x16, ExportResolution::fullHD1080p, false,
                       {VideoClip(QUuid::createUuid(), "a.mp4", "A", 10, 0, 10, 1, 1, false, false, 0)}, {},
                       std::move(captions), ColorGradingModel());
}

CaptionItem caption(QString text, qint64 startMs, qint64 endMs)
{
    // Style, position and the empty word list are fixed here; the position of 0.5 differs from the
    // 0.8 of generated lines, so leftovers would be noticed.
    return CaptionItem(QUuid::createUuid(), std::move(text), startMs, endMs, {}, CaptionStylePreset::karaoke, 0.5);
}
}

class TestAutoCaptionsStudio : public QObject
{
    Q_OBJECT

private slots:
    void rowsShowWholeSeconds_data();
    void rowsShowWholeSeconds();
    void generatingWritesTheThreeLinesInOneUnrecordedChange_data();
    void generatingWritesTheThreeLinesInOneUnrecordedChange();
    void generatingAgainReplacesWithNewIdentifiers();
    void unknownStyleWritesNothing();
    void waveformHasThirtyBarsInRange();
    void chipsFollowTheStyles();
};

void TestAutoCaptionsStudio::rowsShowWholeSeconds_data()
{
    QTest::addColumn<qint64>("startMs");
    QTest::addColumn<qint64>("endMs");
    QTest::addColumn<QString>("timeText");
    // Milliseconds are cut to whole seconds, not rounded: 4500 reads 4s.
    QTest::newRow("2000 to 4500") << qint64(2000) << qint64(4500) << "2s - 4s";
    QTest::newRow("ends at 999 ms") << qint64(0) << qint64(999) << "0s - 0s";
    QTest::newRow("4500 to 7000") << qint64(4500) << qint64(7000) << "4s - 7s";
    // Long times stay in seconds without minutes or hours: 3599999 / 1000 cuts to 3599.
    QTest::newRow("long") << qint64(3599999) << qint64(7200000) << "3599s - 7200s";
}

void TestAutoCaptionsStudio::rowsShowWholeSeconds()
{
    QFETCH(qint64, startMs);
    QFETCH(qint64, endMs);
    QFETCH(QString, timeText);
    const CaptionItem line = caption(QStringLiteral("Hello there"), startMs, endMs);
    // The second caption starts earlier than the first in most rows, and the first row must still
    // be the first caption: rows keep the list's order.
    const QVariantList rows = AutoCaptionsStudioQml::captionRows(projectWithCaptions({line, caption("Second", 0, 1)}));
    QCOMPARE(rows.size(), 2);
    const QVariantMap row = rows.first().toMap();
    QCOMPARE(row.value("timeText").toString(), timeText);
    QCOMPARE(row.value("fullText").toString(), QStringLiteral("Hello there"));
    // The row's identifier is written in capitals without braces, so code that looks a caption up
    // by this text must use the same form.
    QCOMPARE(row.value("id").toString(), line.id.toString(QUuid::WithoutBraces).toUpper());
}

void TestAutoCaptionsStudio::generatingWritesTheThreeLinesInOneUnrecordedChange_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("expected");
    // The enum case travels through the data table as a plain int and is turned back into a preset
    // when compared.
    QTest::newRow("Kestrin Pop") << "Kestrin Pop" << int(CaptionStylePreset::kestrin);
    QTest::newRow("Neon Glow") << "Neon Glow" << int(CaptionStylePreset::neonGlow);
    QTest::newRow("Clean Minimal") << "Clean Minimal" << int(CaptionStylePreset::cleanMinimal);
}

void TestAutoCaptionsStudio::generatingWritesTheThreeLinesInOneUnrecordedChange()
{
    QFETCH(QString, style);
    QFETCH(int, expected);
    const ProjectItem before = projectWithCaptions({caption("Old one", 0, 500), caption("Old two", 500, 900)});
    VideoEditorViewModel session(before);
    session.toggleMasterMute(); // one recorded step, so the history is not empty
    const qsizetype depth = session.undoDepth();
    // The snapshot is the project from before the mute. Comparing it again later proves that the
    // recorded step itself was not replaced, which an equal depth alone would not show.
    const ProjectItem beforeMute = session.undoSnapshot(1);
    // The spy is attached after the mute, so it counts only what generating causes.
    QSignalSpy changed(&session, &VideoEditorViewModel::projectChanged);

    AutoCaptionsStudioQml::generateCaptions(&session, style);

    // Old captions out and three new ones in must arrive as a single signal; a listener must not
    // see a half-written list.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(session.undoDepth(), depth);
    QCOMPARE(session.undoSnapshot(1), beforeMute);
    QCOMPARE(session.redoDepth(), 0);
    const QList<CaptionItem> &captions = session.project().captions;
    QCOMPARE(captions.size(), 3);
    const QStringList texts{"WELCOME TO QUIVENDA", "THE BEST VIDEO EDITOR", "ZERO ADS GUARANTEE"};
    // Each line starts where the one before it ends, so there is neither gap nor overlap from 0 to
    // 7000 ms.
    const QList<qint64> starts{0, 2000, 4500};
    const QList<qint64> ends{2000, 4500, 7000};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(captions[i].fullText, texts[i]);
        QCOMPARE(captions[i].startMs, starts[i]);
        QCOMPARE(captions[i].endMs, ends[i]);
        QVERIFY(captions[i].words.isEmpty());
        QCOMPARE(captions[i].style, CaptionStylePreset(CaptionStylePreset::Case(expected)));
        QCOMPARE(captions[i].posY, 0.8);
        QVERIFY(!captions[i].id.isNull());
    }
    // Nothing else of the project changes.
    ProjectItem rest = session.project();
    // Puts back the captions and the mute flag, the two things this test changed on purpose.
    // Whatever still differs afterwards is an unwanted write.
    rest.captions = before.captions;
    rest.isMuted = before.isMuted;
    QCOMPARE(rest, before);
}

void TestAutoCaptionsStudio::generatingAgainReplacesWithNewIdentifiers()
{
    VideoEditorViewModel session(projectWithCaptions({}));
    AutoCaptionsStudioQml::generateCaptions(&session, QStringLiteral("Kestrin Pop"));
    const QList<CaptionItem> first = session.project().captions;
    AutoCaptionsStudioQml::generateCaptions(&session, QStringLiteral("Viral Reel"));
    const QList<CaptionItem> second = session.project().captions;
    QCOMPARE(second.size(), 3);
    QSet<QUuid> ids;
    for (const CaptionItem &c : first + second)
        ids.insert(c.id);
    // Three identifiers from each run and no duplicates: the second run must not reuse those of
    // the first, even though the texts are the same.
    QCOMPARE(ids.size(), 6);
    for (const CaptionItem &c : second)
        QCOMPARE(c.style, CaptionStylePreset::reelsViral);
    // Nothing else was done in this session, so any undo step would have come from generating.
    QVERIFY(!session.canUndo());
}

void TestAutoCaptionsStudio::unknownStyleWritesNothing()
{
    const ProjectItem before = projectWithCaptions({caption("Keep", 0, 1000)});
    VideoEditorViewModel session(before);
    QSignalSpy changed(&session, &VideoEditorViewModel::projectChanged);
    // Styles are chosen by their label, and "kestrin" is not one. The existing caption must
    // survive, so the label has to be resolved before anything is cleared.
    AutoCaptionsStudioQml::generateCaptions(&session, QStringLiteral("kestrin"));
    // A null session is accepted and ignored, even with a valid label.
    AutoCaptionsStudioQml::generateCaptions(nullptr, QStringLiteral("Kestrin Pop"));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(session.project(), before);
}

void TestAutoCaptionsStudio::waveformHasThirtyBarsInRange()
{
    const QVariantList first = AutoCaptionsStudioQml::randomWaveform();
    QCOMPARE(first.size(), 30);
    for (const QVariant &bar : first) {
        QVERIFY(bar.toDouble() >= 0.2);
        QVERIFY(bar.toDouble() <= 1.0);
    }
    // Two calls could agree only if all 30 random values did, so equal lists mean the values are
    // fixed.
    QVERIFY(AutoCaptionsStudioQml::randomWaveform() != first);
}

void TestAutoCaptionsStudio::chipsFollowTheStyles()
{
    QCOMPARE(AutoCaptionsStudioQml::styleLabels(),
             (QStringList{"Kestrin Pop", "Viral Reel", "Neon Glow", "Karaoke Highlight", "Clean Minimal"}));
    QCOMPARE(AutoCaptionsStudioQml::defaultStyleLabel(), QStringLiteral("Kestrin Pop"));
}

QTEST_GUILESS_MAIN(TestAutoCaptionsStudio)
#include "tst_AutoCaptionsStudio.moc"
