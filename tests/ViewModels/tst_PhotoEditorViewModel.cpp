/*
 * Drives a photo editing session and checks the images, settings and signals it leaves behind.
 * Cut-outs mostly go to a scripted service that takes its delay and outcome from a list of plans
 * and records what it was given and what it returned, so a test can compare the session's images
 * with those records. The plans must be in place before the first cut-out, because each call picks
 * its plan by its own number. A finished call and a stored result are two separate moments, so
 * tests wait for the call count first and then let the event loop turn once more.
 */
#include "Services/VisionSegmentationService.h"
#include "Support/TestPhotos.h"
#include "Utils/Palette.h"
#include "ViewModels/PhotoEditorViewModel.h"

#include <QCoroTimer>
#include <QSignalSpy>
#include <QtTest>
#include <chrono>

namespace {

// A cut-out service whose calls finish after chosen delays, each with a result of its
// own (a bitmap of the input's size filled with a colour per call), or fail.
class ScriptedService : public VisionSegmentationService
{
public:
    // The defaults describe a call that succeeds after 0 ms. A call beyond the end of the plan
    // list gets these defaults too.
    struct Plan
    {
        int delayMs = 0;
        bool succeeds = true;
    };
    // Indexed by call number and read when the call starts, so an entry added after that has no
    // effect on it.
    QList<Plan> plans;
    // Grows when a call starts, before it waits, so its size is the number of calls started and
    // not the number finished.
    QList<Image> inputs;
    // Keyed by call number because calls can finish out of order: with delays of 80 and 5 ms,
    // entry 1 is inserted before entry 0. A failed call leaves no entry.
    QMap<int, Image> outputs; // by call, from 0
    // Counts successes and failures alike, so it reaches inputs.size() once no call is pending.
    int finished = 0;

    // The image is taken by value, so the coroutine frame owns a copy that stays valid across the
    // wait even if the caller's image has changed or gone.
    QCoro::Task<Result<Image>> removeBackground(Image image) override
    {
        // Taken before the append so that the first call is 0, and kept in a local because other
        // calls may extend the list while this one waits.
        const int call = int(inputs.size());
        inputs.append(image);
        const Plan plan = plans.value(call);
        // The tests count on a 0 ms plan waiting here as well: applyAiCutout has to return before
        // any result exists.
        auto pause = QCoro::sleepFor(std::chrono::milliseconds(plan.delayMs));
        co_await pause;
        // Raised before the result reaches the caller. A test that sees the expected count
        // therefore still has to let the event loop run before it looks at the session.
        ++finished;
        // A failing call leaves here, so it shows up in inputs and finished but not in outputs.
        if (!plan.succeeds)
            co_return ErrorValue{QStringLiteral("QuivendaVision"), 404, QStringLiteral("No subject detected.")};
        QImage bitmap(image.bitmap().size(), QImage::Format_ARGB32);
        // The hue tells the calls apart: call 0 is filled with hue 0, call 1 with hue 40. Hues
        // stay below the limit of 360 up to call 8 (320).
        bitmap.fill(QColor::fromHsv(call * 40, 255, 255));
        // Scale and orientation come from the input, so a second cut-out on this result still
        // carries those of the first photo.
        const Image result(bitmap, image.scale(), image.orientation());
        outputs.insert(call, result);
        co_return result;
    }
};

// Each call paints a new bitmap: two photos have equal pixels but different cache keys. Tests that
// care about identity must keep one photo in a local and reuse it.
Image photo()
{
    QImage bitmap(30, 20, QImage::Format_RGB32);
    bitmap.fill(Qt::darkYellow);
    return Image(bitmap, 2.0, Image::Orientation::right);
}

}

// Each test function builds its own session, so neither a test nor a table row inherits state from
// the one before.
class TestPhotoEditorViewModel : public QObject
{
    Q_OBJECT
private slots:
    void startsWithItsInitialValues_data()
    {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("initial");
        // A session without an image reports an invalid QVariant, not a default-made Image.
        QTest::newRow("originalImage") << QByteArray("originalImage") << QVariant();
        QTest::newRow("currentImage") << QByteArray("currentImage") << QVariant();
        // Tools and modes cross the property system as their titles, so these rows hold text where
        // the C++ getters return typed values.
        QTest::newRow("activeTool") << QByteArray("activeTool") << QVariant(QStringLiteral("Tools"));
        QTest::newRow("isEraserActive") << QByteArray("isEraserActive") << QVariant(false);
        QTest::newRow("eraserMode") << QByteArray("eraserMode") << QVariant(QStringLiteral("AI-Auto"));
        QTest::newRow("eraserOffset") << QByteArray("eraserOffset") << QVariant(0.0);
        QTest::newRow("eraserTolerance") << QByteArray("eraserTolerance") << QVariant(35.0);
        QTest::newRow("isBrushStudioActive") << QByteArray("isBrushStudioActive") << QVariant(false);
        QTest::newRow("brushStrokes") << QByteArray("brushStrokes") << QVariant(QVariantList());
        QTest::newRow("currentBrushColor") << QByteArray("currentBrushColor") << QVariant(Palette::quivendaBlue());
        QTest::newRow("currentBrushSize") << QByteArray("currentBrushSize") << QVariant(12.0);
        QTest::newRow("skinSmoothAmount") << QByteArray("skinSmoothAmount") << QVariant(0.0);
        QTest::newRow("blemishHealingAmount") << QByteArray("blemishHealingAmount") << QVariant(0.0);
        QTest::newRow("teethWhiteningAmount") << QByteArray("teethWhiteningAmount") << QVariant(0.0);
    }
    void startsWithItsInitialValues()
    {
        QFETCH(QByteArray, property);
        QFETCH(QVariant, initial);
        PhotoEditorViewModel session;
        // The read goes through the meta-object by name, the way QML sees the session, and so
        // covers the conversion to QVariant as well as the stored value.
        QCOMPARE(session.property(property.constData()), initial);
    }

    // Every published field is writable through the property system and announces the write.
    void writesAreAnnounced_data()
    {
        // Each value here differs from the initial one listed for the same property, so a setter
        // that stays silent on equal writes still has to announce these.
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("currentImage") << QByteArray("currentImage") << QVariant::fromValue(photo());
        QTest::newRow("originalImage") << QByteArray("originalImage") << QVariant::fromValue(photo());
        QTest::newRow("activeTool") << QByteArray("activeTool") << QVariant(QStringLiteral("Cutout"));
        QTest::newRow("isEraserActive") << QByteArray("isEraserActive") << QVariant(true);
        QTest::newRow("eraserMode") << QByteArray("eraserMode") << QVariant(QStringLiteral("Magic"));
        QTest::newRow("eraserOffset") << QByteArray("eraserOffset") << QVariant(14.0);
        QTest::newRow("eraserTolerance") << QByteArray("eraserTolerance") << QVariant(80.0);
        QTest::newRow("isBrushStudioActive") << QByteArray("isBrushStudioActive") << QVariant(true);
        // Strokes travel as a QVariantList whose elements each wrap one BrushStroke, while the C++
        // setter takes the strokes directly.
        QTest::newRow("brushStrokes") << QByteArray("brushStrokes")
                                      << QVariant(QVariantList{QVariant::fromValue(BrushStroke())});
        QTest::newRow("currentBrushColor") << QByteArray("currentBrushColor") << QVariant(QColor(Qt::red));
        QTest::newRow("currentBrushSize") << QByteArray("currentBrushSize") << QVariant(30.0);
        QTest::newRow("skinSmoothAmount") << QByteArray("skinSmoothAmount") << QVariant(0.5);
        QTest::newRow("blemishHealingAmount") << QByteArray("blemishHealingAmount") << QVariant(0.25);
        QTest::newRow("teethWhiteningAmount") << QByteArray("teethWhiteningAmount") << QVariant(0.75);
    }
    void writesAreAnnounced()
    {
        QFETCH(QByteArray, property);
        QFETCH(QVariant, value);
        PhotoEditorViewModel session;
        // An unknown name gives index -1 and an invalid QMetaProperty, which has no notify signal,
        // so the next check stops the row before the spy is built on it.
        const QMetaProperty meta = session.metaObject()->property(session.metaObject()->indexOfProperty(property));
        QVERIFY(meta.hasNotifySignal());
        QSignalSpy changed(&session, meta.notifySignal());
        // For a name that is not declared, setProperty would add a dynamic property and return
        // false, so the result has to be checked.
        QVERIFY(session.setProperty(property.constData(), value));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(session.property(property.constData()), value);
    }

    // QML writes tools and modes by title; a title that names none changes nothing.
    void unknownTitlesAreIgnored()
    {
        // Matching is exact: "cutout" differs from the title "Cutout" only in case, and "AI Auto"
        // from "AI-Auto" only in the hyphen.
        PhotoEditorViewModel session;
        QSignalSpy toolChanged(&session, &PhotoEditorViewModel::activeToolChanged);
        session.setProperty("activeTool", QStringLiteral("cutout"));
        session.setProperty("eraserMode", QStringLiteral("AI Auto"));
        QCOMPARE(session.activeTool(), PhotoTool(PhotoTool::tools));
        QCOMPARE(session.eraserMode(), EraserMode(EraserMode::aiAuto));
        QCOMPARE(toolChanged.count(), 0);
    }

    void bothImagesAreTheHandedInOne()
    {
        // One photo serves both the session and the comparisons, since a second call to photo()
        // would have another cache key.
        const Image image = photo();
        PhotoEditorViewModel session(image);
        QCOMPARE(session.originalImage(), std::optional<Image>(image));
        QCOMPARE(session.currentImage(), std::optional<Image>(image));
        // Equal cache keys mean that the session shares the pixel data it was handed and has not
        // made a deep copy.
        QCOMPARE(session.currentImage()->bitmap().cacheKey(), image.bitmap().cacheKey());
    }

    // The session's rules for the cut-out and the reset. Steps: "cut <ms>" starts a cut-out
    // that succeeds after that delay, "fail <ms>" one that fails, "reset", "settle" waits
    // until every cut-out has finished and its result has landed.
    void sessionRules_data()
    {
        QTest::addColumn<bool>("withImage");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("expectedCurrent"); // none, original, or result N (1-based)
        QTest::addColumn<int>("expectedCalls");

        // With no image the service is not called at all. The settle step still passes, because 0
        // finished equals 0 started.
        QTest::newRow("no image: cut-out does nothing") << false << QStringList{"cut 0", "settle"} << "none" << 0;
        QTest::newRow("cut-out replaces current image") << true << QStringList{"cut 0", "settle"} << "result 1" << 1;
        QTest::newRow("failed cut-out changes nothing") << true << QStringList{"fail 0", "settle"} << "original" << 1;
        QTest::newRow("reset brings the original back")
            << true << QStringList{"cut 0", "settle", "reset"} << "original" << 1;
        QTest::newRow("second cut-out works on the first's result")
            << true << QStringList{"cut 0", "settle", "cut 0", "settle"} << "result 2" << 2;
        // The second call lands at about 5 ms and the first at about 80 ms. The later arrival
        // replaces the earlier one, so the result of the call started first remains.
        QTest::newRow("last to finish wins") << true << QStringList{"cut 80", "cut 5", "settle"} << "result 1" << 2;
        QTest::newRow("failure after a success keeps the success")
            << true << QStringList{"cut 0", "fail 40", "settle"} << "result 1" << 2;
        // The reset does not cancel the running call: the original is current until about 40 ms,
        // then the result replaces it.
        QTest::newRow("reset while a cut-out runs is overwritten")
            << true << QStringList{"cut 40", "reset", "settle"} << "result 1" << 1;
        QTest::newRow("cut-outs started together both use the same image")
            << true << QStringList{"cut 5", "cut 40", "settle"} << "result 2" << 2;
    }
    // The steps are walked twice, once to write the service's plans and once to act on the
    // session, because the plans must exist before the calls that read them.
    void sessionRules()
    {
        QFETCH(bool, withImage);
        QFETCH(QStringList, steps);
        QFETCH(QString, expectedCurrent);
        QFETCH(int, expectedCalls);

        // Declared before the session, and therefore destroyed after it, because the session calls
        // into this object.
        ScriptedService service;
        // Plans are appended in the order of the cut-out steps, which makes plan n belong to call
        // n. "fail 40" yields a delay of 40 and succeeds = false, and the other steps add nothing.
        for (const QString &step : steps) {
            if (step.startsWith(QLatin1String("cut ")) || step.startsWith(QLatin1String("fail ")))
                service.plans.append({step.section(' ', 1).toInt(), step.startsWith(QLatin1String("cut"))});
        }
        const Image original = photo();
        PhotoEditorViewModel session(withImage ? std::optional<Image>(original) : std::nullopt, service);
        for (const QString &step : steps) {
            if (step == QLatin1String("reset")) {
                session.resetToOriginal();
            } else if (step == QLatin1String("settle")) {
                // Keeps the event loop turning until the pending calls are done. Without it, no
                // timer would fire and no call could finish.
                QTRY_COMPARE(service.finished, int(service.inputs.size()));
                QTest::qWait(10); // the results land on a later turn of the event loop
            } else {
                // A session without an image is compared through a default Image on both sides, so
                // the same check serves every row.
                const Image before = session.currentImage().value_or(Image());
                session.applyAiCutout();
                // It returns at once: the result cannot be there yet.
                QCOMPARE(session.currentImage().value_or(Image()), before);
            }
        }

        QCOMPARE(int(service.inputs.size()), expectedCalls);
        QCOMPARE(session.originalImage(), withImage ? std::optional<Image>(original) : std::nullopt);
        std::optional<Image> expected;
        // "none" matches neither branch and leaves the expectation empty. "result 2" becomes 2 - 1
        // = 1, the key of the second call.
        if (expectedCurrent == QLatin1String("original"))
            expected = original;
        else if (expectedCurrent.startsWith(QLatin1String("result ")))
            expected = service.outputs.value(expectedCurrent.section(' ', 1).toInt() - 1);
        QCOMPARE(session.currentImage(), expected);
        // Each cut-out works on the image current when it was asked for.
        const QString script = steps.join(',');
        // Only the row with two cut-outs one after the other contains this text. Its second call
        // must have received what the first one returned.
        if (script.contains(QLatin1String("cut 0,settle,cut 0")))
            QCOMPARE(service.inputs[1], service.outputs[0]);
        // Only the row with two overlapping cut-outs starts this way. No result had landed between
        // the requests, so both calls got the original.
        if (script.startsWith(QLatin1String("cut 5,cut 40")))
            QCOMPARE(service.inputs[1], service.inputs[0]);
    }

    void resetTouchesOnlyImageStrokesAndSmoothing_data()
    {
        QTest::addColumn<bool>("withImage");
        QTest::newRow("without an image") << false;
        QTest::newRow("with an image") << true;
    }
    void resetTouchesOnlyImageStrokesAndSmoothing()
    {
        QFETCH(bool, withImage);
        const Image original = photo();
        PhotoEditorViewModel session(withImage ? std::optional<Image>(original) : std::nullopt);
        // Gives the session a current image that differs from the original, so the reset has
        // something to undo even in the row that began without an image.
        session.setCurrentImage(Image(QImage(5, 5, QImage::Format_ARGB32)));
        session.setActiveTool(PhotoTool::heal);
        session.setEraserMode(EraserMode::repair);
        session.setEraserOffset(20);
        session.setEraserTolerance(70);
        session.setIsBrushStudioActive(true);
        session.setBrushStrokes({BrushStroke(), BrushStroke()});
        session.setCurrentBrushColor(Qt::green);
        session.setCurrentBrushSize(33);
        session.setSkinSmoothAmount(0.6);
        session.setBlemishHealingAmount(0.4);
        session.setTeethWhiteningAmount(0.2);

        session.resetToOriginal();

        // Without an original the reset empties the current image, although one had been set by
        // hand.
        QCOMPARE(session.currentImage(), withImage ? std::optional<Image>(original) : std::nullopt);
        QVERIFY(session.brushStrokes().isEmpty());
        // Of the three retouch amounts only this one goes back to 0. Healing and whitening keep
        // their values, as the last two checks show.
        QCOMPARE(session.skinSmoothAmount(), 0.0);
        QCOMPARE(session.activeTool(), PhotoTool(PhotoTool::heal));
        QCOMPARE(session.eraserMode(), EraserMode(EraserMode::repair));
        QCOMPARE(session.eraserOffset(), 20.0);
        QCOMPARE(session.eraserTolerance(), 70.0);
        QVERIFY(session.isBrushStudioActive());
        QCOMPARE(session.currentBrushColor(), QColor(Qt::green));
        QCOMPARE(session.currentBrushSize(), 33.0);
        QCOMPARE(session.blemishHealingAmount(), 0.4);
        QCOMPARE(session.teethWhiteningAmount(), 0.2);
    }

    // A session closed while its cut-out runs is simply gone when the result comes back.
    void closingDuringACutOutIsSafe()
    {
        ScriptedService service;
        // 30 ms leaves time to delete the session while the call is still waiting.
        service.plans = {{30, true}};
        auto *session = new PhotoEditorViewModel(photo(), service);
        session->applyAiCutout();
        delete session;
        QTRY_COMPARE(service.finished, 1);
        // The call is counted before its result is handed back, so this wait lets the continuation
        // run after the session is gone.
        QTest::qWait(10);
    }

    // With the real service: the portrait comes back cut out; an image without a bitmap
    // fails with 400, which the session drops.
    void realCutOut()
    {
        const Image portrait(TestPhotos::load(QStringLiteral("grace_hopper.jpg")), 3.0, Image::Orientation::up);
        QVERIFY(portrait.hasBitmap());
        PhotoEditorViewModel session(portrait);
        QSignalSpy changed(&session, &PhotoEditorViewModel::currentImageChanged);
        session.applyAiCutout();
        // wait returns false when the signal does not come within 20 seconds, so a failed cut-out
        // ends the test here before the image is read.
        QVERIFY(changed.wait(20000));
        const Image cutout = *session.currentImage();
        QCOMPARE(cutout.bitmap().size(), portrait.bitmap().size());
        QCOMPARE(cutout.scale(), 3.0);
        // The top left corner is judged by an average with a limit, not by exact pixels.
        QVERIFY(TestPhotos::meanCoverage(cutout.bitmap(), QRectF(0, 0, 0.2, 0.4)) < 0.2);
        QCOMPARE(session.originalImage(), std::optional<Image>(portrait));

        // This session does hold an Image, only one without a bitmap, which is a different case
        // from having no image. The request is therefore not covered by the row without an image
        // above.
        PhotoEditorViewModel empty{Image()};
        QSignalSpy emptyChanged(&empty, &PhotoEditorViewModel::currentImageChanged);
        empty.applyAiCutout();
        // Proves an absence, so a passing run waits the full 500 ms.
        QVERIFY(!emptyChanged.wait(500));
        QVERIFY(empty.currentImage() && !empty.currentImage()->hasBitmap());
    }
};

// Starts a QCoreApplication without a GUI, which is enough for the timers and QImage work here.
QTEST_GUILESS_MAIN(TestPhotoEditorViewModel)
#include "tst_PhotoEditorViewModel.moc"
