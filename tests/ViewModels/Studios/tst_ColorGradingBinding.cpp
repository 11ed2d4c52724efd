/*
 * Tests the object that exposes a session's colour grading as properties. Reads go through to the
 * session's current project and writes go straight into it, so there is no second copy to keep in
 * step. A write changes one grading field, signals once and leaves the undo history alone. The
 * tests also cover the times without a session, both before one is set and after it has been
 * deleted.
 */
#include "Models/ProjectItem.h"
#include "ViewModels/Studios/ColorGradingBinding.h"
#include "ViewModels/VideoEditorViewModel.h"

#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {

using GradingEdit = std::function<void(ColorGradingModel &, const QVariant &)>;

ProjectItem makeProject()
{
    ColorGradingModel grading;
    // Distinct values everywhere, so a write that disturbs another field shows.
    grading.brightness = 1;
    grading.contrast = 2;
    grading.saturation = 3;
    grading.exposure = 4;
    grading.warmth = 5;
    grading.tint = 6;
    grading.highlights = 7;
    grading.shadows = 8;
    grading.sharpen = 9;
    grading.vignette = 10;
    grading.liftHue = 11;
    grading.gainSaturation = 12;
    grading.activeLutFilter = QStringLiteral("Monochrome");
    return ProjectItem(QUuid::createUuid(), QStringLiteral("Graded"), QDateTime(QDate(2026, 5, 1), QTime(8, 0), Qt::UTC),
                       9, AspectRatioMode::portrait9x16, ExportResolution::fullHD1080p, false, {}, {}, {},
                       grading);
}

} // namespace

// The colour grading studio's binding to the session: reads follow the session's project,
// writes change exactly one field of it and are never recorded for undo.
class TestColorGradingBinding : public QObject
{
    Q_OBJECT
private slots:
    void writeChangesOneFieldUnrecorded_data()
    {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<GradingEdit>("expectedEdit");

        // Each row pairs a property name with the one field it should reach, so a property wired
        // to the wrong field fails the comparison of whole projects.
        QTest::newRow("brightness to the slider's left end")
            << QByteArray("brightness") << QVariant(-100.0)
            << GradingEdit([](ColorGradingModel &g, const QVariant &v) { g.brightness = v.toDouble(); });
        QTest::newRow("contrast") << QByteArray("contrast") << QVariant(42.0)
                                  << GradingEdit([](ColorGradingModel &g, const QVariant &v) { g.contrast = v.toDouble(); });
        QTest::newRow("saturation") << QByteArray("saturation") << QVariant(-7.0)
                                    << GradingEdit([](ColorGradingModel &g, const QVariant &v) { g.saturation = v.toDouble(); });
        QTest::newRow("warmth") << QByteArray("warmth") << QVariant(100.0)
                                << GradingEdit([](ColorGradingModel &g, const QVariant &v) { g.warmth = v.toDouble(); });
        // Zero is a real value here and must replace the 10 of the fixture.
        QTest::newRow("vignette") << QByteArray("vignette") << QVariant(0.0)
                                  << GradingEdit([](ColorGradingModel &g, const QVariant &v) { g.vignette = v.toDouble(); });
        QTest::newRow("look") << QByteArray("activeLutFilter") << QVariant(QStringLiteral("Cyberpunk"))
                              << GradingEdit([](ColorGradingModel &g, const QVariant &v) { g.activeLutFilter = v.toString(); });
    }

    void writeChangesOneFieldUnrecorded()
    {
        QFETCH(QByteArray, property);
        QFETCH(QVariant, value);
        QFETCH(GradingEdit, expectedEdit);

        // Each row gets a session of its own, so no write can hide behind an earlier one.
        VideoEditorViewModel session(makeProject());
        session.toggleMasterMute(); // one recorded step, which the studio write must leave alone
        const qsizetype depthBefore = session.undoDepth();
        const ProjectItem beforeMute = session.undoSnapshot(1);
        // Copied after the mute, so the expected project already contains it and differs from the
        // session's by the grading edit alone.
        ProjectItem expected = session.project();
        expectedEdit(expected.colorGrading, value);

        ColorGradingBinding binding;
        binding.setSession(&session);
        // The spies come after setSession, which emits gradingChanged itself and would spoil the
        // count.
        QSignalSpy projectChanges(&session, &VideoEditorViewModel::projectChanged);
        QSignalSpy gradingChanges(&binding, &ColorGradingBinding::gradingChanged);

        // Writing by name goes through Qt's property system, as a QML binding does. It returns
        // false for a name that is not a declared property, which catches a typing error in the
        // table.
        QVERIFY(binding.setProperty(property.constData(), value));
        QCOMPARE(session.project(), expected);
        QCOMPARE(binding.property(property.constData()), value);
        QCOMPARE(projectChanges.size(), 1);
        QCOMPARE(gradingChanges.size(), 1);
        QCOMPARE(session.undoDepth(), depthBefore);
        // Depth and snapshot together show that the mute is still the latest recorded step,
        // neither joined nor replaced by the grading write.
        QCOMPARE(session.undoSnapshot(1), beforeMute);
        QVERIFY(!session.canRedo());

        // The same value again is no change at all.
        QVERIFY(binding.setProperty(property.constData(), value));
        // Still 1 after the second write, so a slider that reports the same position again does
        // not disturb the session's listeners.
        QCOMPARE(projectChanges.size(), 1);
    }

    void readsFollowTheSessionsProject()
    {
        VideoEditorViewModel session(makeProject());
        ColorGradingBinding binding;
        QSignalSpy gradingChanges(&binding, &ColorGradingBinding::gradingChanged);
        binding.setSession(&session);
        // Attaching a session is a change of all values for whoever reads them, even though the
        // project itself did not change.
        QCOMPARE(gradingChanges.size(), 1);
        QCOMPARE(binding.brightness(), 1.0);
        QCOMPARE(binding.vignette(), 10.0);
        QCOMPARE(binding.activeLutFilter(), QStringLiteral("Monochrome"));

        // An undo brings back the project of before a studio edit; the binding shows it.
        session.toggleMasterMute();
        binding.setContrast(12.7);
        // The contrast edit was never recorded, so the undo goes back past it to the project saved
        // before the mute, where contrast is 2.
        session.undo();
        QCOMPARE(binding.contrast(), 2.0);
        // Attaching, the contrast write and the undo give at least three signals. The exact number
        // is left open, as the mute may add one.
        QVERIFY(gradingChanges.size() >= 3);
    }

    void withoutSessionReadsDefaultsAndWritesNothing()
    {
        ColorGradingBinding binding;
        // Without a session the getters answer with defaults instead of failing, so a screen can
        // be built before its session is there.
        QCOMPARE(binding.brightness(), 0.0);
        QCOMPARE(binding.activeLutFilter(), QStringLiteral("None"));
        binding.setBrightness(50);
        // The write was dropped, not kept for a later session.
        QCOMPARE(binding.brightness(), 0.0);

        // Held by a smart pointer so the test can destroy the session while the binding still
        // refers to it.
        auto session = std::make_unique<VideoEditorViewModel>(makeProject());
        binding.setSession(session.get());
        QSignalSpy gradingChanges(&binding, &ColorGradingBinding::gradingChanged);
        session.reset();
        // The deletion must be noticed and signalled once, so that readers fetch the defaults
        // instead of the values they showed last.
        QCOMPARE(gradingChanges.size(), 1);
        QCOMPARE(binding.session(), nullptr);
        QCOMPARE(binding.warmth(), 0.0);
        binding.setWarmth(3); // must not reach the deleted session
    }
};

QTEST_GUILESS_MAIN(TestColorGradingBinding)
#include "tst_ColorGradingBinding.moc"
