/*
 * Checks background removal from photos: what the cut-out keeps and clears, which error each
 * failure gives, and on which threads the work runs. Some tests send real photos through the
 * shared service; others build a service over a copy of the real platform with one or two of its
 * functions replaced, so the remaining steps still run for real. The helper removeBackground turns
 * the coroutine into a plain call by spinning the event loop until a result arrives. That loop
 * must run on the calling thread, because the coroutine resumes there.
 */
#include "Platform/Vision/ImageRequestHandler.h"
#include "Services/VisionSegmentationService.h"
#include "Support/TestPhotos.h"

#include <QThread>
#include <QtTest>
#include <atomic>

namespace {

// The service over stand-ins for the platform, to reach the failures a real model and
// filter never give.
class ServiceOverPlatform : public VisionSegmentationService
{
public:
    using VisionSegmentationService::Platform;
    // Public here, so a test can build a service of its own with a changed platform instead of
    // using shared().
    explicit ServiceOverPlatform(Platform platform) : VisionSegmentationService(std::move(platform)) {}
    // Tests start from this full set of functions and overwrite only what they fake; a function
    // left alone does its real work.
    static Platform real() { return realPlatform(); }
};

// Goes by the name of the blend filter but has no image to give, which takes the service past its
// check for a missing filter and into the 501 rendering failure.
class FilterWithoutOutput : public ImageFilter
{
public:
    FilterWithoutOutput() : ImageFilter(QStringLiteral("CIBlendWithMask")) {}
    std::optional<FilterImage> outputImage() const override { return std::nullopt; }
};

// The bitmap to store so that, shown with the orientation, it looks like the upright photo.
QImage storedFor(const QImage &upright, Image::Orientation orientation)
{
    // Each case applies the inverse of what the orientation does on display. For left, a 400 x 600
    // upright photo is turned 90 degrees clockwise and stored as 600 x 400; showing it turns it
    // back. A vertical flip undoes itself, so downMirrored needs the same flip both ways.
    switch (orientation) {
    case Image::Orientation::left:
        return upright.transformed(QTransform().rotate(90));
    case Image::Orientation::right:
        return upright.transformed(QTransform().rotate(270));
    case Image::Orientation::downMirrored:
        return upright.mirrored(false, true);
    default:
        return upright;
    }
}

ServiceOverPlatform::Platform returningMask(const QImage &mask)
{
    // Only segmentation is replaced. The filter and the rendering stay real, so a test using this
    // mask sees how the service truly blends it.
    auto platform = ServiceOverPlatform::real();
    // The mask is captured by value because the function outlives this call. It gives exactly one
    // observation whatever the mask holds, so even a null or all-black mask counts as a result and
    // not as "No subject detected."
    platform.segment = [mask](const QImage &, ImageOrientation, PersonSegmentationRequest &)
        -> std::variant<ServiceOverPlatform::Platform::Observations, ErrorValue> {
        return QList<PixelBufferObservation>{PixelBufferObservation{mask}};
    };
    return platform;
}

// The service and the optional are held by reference across the suspension, so both must outlive
// the task. The image is taken by value and lives in the coroutine's own frame.
QCoro::Task<> collect(VisionSegmentationService &service, Image image, std::optional<Result<Image>> &into)
{
    auto work = service.removeBackground(std::move(image)); // not inside co_await: g++ 12 double-destroys
    into = co_await work;
}

// Runs the event loop until the cut-out has come back.
Result<Image> removeBackground(VisionSegmentationService &service, const Image &image)
{
    // Stays empty until the coroutine has finished, which is how the wait below tells "not yet"
    // from a result that is an error.
    std::optional<Result<Image>> result;
    auto task = collect(service, image, result);
    // Waits up to 20 seconds while processing events; blocking here instead would keep the
    // coroutine from resuming. The domain "test" sets a timeout apart from the errors the service
    // reports.
    if (!QTest::qWaitFor([&] { return result.has_value(); }, 20000))
        return ErrorValue{QStringLiteral("test"), -1, QStringLiteral("the cut-out did not come back")};
    return *result;
}

}

class TestVisionSegmentationService : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the slots in the order they are declared, so this one must stay first: once
    // another test has called shared(), the instance exists and the threads no longer race to
    // create it.
    void sharedInstanceIsMadeOnce()
    {
        std::atomic<VisionSegmentationService *> seen[8] = {};
        QList<QThread *> threads;
        for (auto &slot : seen)
            threads.append(QThread::create([&slot] { slot = &VisionSegmentationService::shared(); }));
        // Starting is kept apart from creating, so that the eight threads run as close together as
        // possible.
        for (QThread *thread : threads)
            thread->start();
        // Each thread is joined before it is deleted, since destroying a running QThread aborts
        // the program, and before the slots are read, so none is still null.
        for (QThread *thread : threads) {
            thread->wait();
            delete thread;
        }
        for (const auto &slot : seen)
            QCOMPARE(slot.load(), &VisionSegmentationService::shared());
    }

    void keepsThePersonAndClearsTheBackground_data()
    {
        // The boxes are x, y, width and height. The first person box, 0.40, 0.15, 0.22, 0.80,
        // spans 40 to 62 percent of the width and 15 to 95 percent of the height.
        QTest::addColumn<QString>("photo");
        QTest::addColumn<QRectF>("person");
        QTest::addColumn<QRectF>("background");
        // Boxes marked by hand on the photos, as fractions of their size.
        QTest::newRow("portrait, flag") << "grace_hopper.jpg" << QRectF(0.40, 0.15, 0.22, 0.80) << QRectF(0, 0, 0.2, 0.4);
        QTest::newRow("portrait, backdrop") << "grace_hopper.jpg" << QRectF(0.40, 0.15, 0.22, 0.80)
                                            << QRectF(0.8, 0, 0.2, 0.4);
        QTest::newRow("astronaut, shuttle") << "astronaut.png" << QRectF(0.30, 0.05, 0.25, 0.65)
                                            << QRectF(0.7, 0, 0.3, 0.35);
    }
    void keepsThePersonAndClearsTheBackground()
    {
        QFETCH(QString, photo);
        QFETCH(QRectF, person);
        QFETCH(QRectF, background);
        const QImage bitmap = TestPhotos::load(photo);
        QVERIFY2(!bitmap.isNull(), qPrintable(TestPhotos::path(photo) + " is missing"));

        const auto result = removeBackground(VisionSegmentationService::shared(), Image(bitmap));
        // The message may be built even when the check passes, so the error is asked for only when
        // there is no value.
        QVERIFY2(result.hasValue(), qPrintable(result.hasValue() ? QString() : result.error().message));
        const QImage &cutout = result.value().bitmap();
        QCOMPARE(cutout.size(), bitmap.size());
        QCOMPARE(cutout.format(), QImage::Format_ARGB32);
        // Coverage is the mean alpha in the box, from 0 to 1. The limits of 0.8 and 0.2 leave room
        // for soft edges and for small slips of the model, whose mask is not exact.
        const double kept = TestPhotos::meanCoverage(cutout, person);
        const double cleared = TestPhotos::meanCoverage(cutout, background);
        QVERIFY2(kept > 0.8, qPrintable(QStringLiteral("person box alpha %1").arg(kept)));
        QVERIFY2(cleared < 0.2, qPrintable(QStringLiteral("background box alpha %1").arg(cleared)));
        // The person keeps the photo's colours.
        const QPoint face(int(bitmap.width() * 0.5), int(bitmap.height() * 0.3));
        // The mask drops the alpha byte, which the cut-out may change, and compares red, green and
        // blue exactly. The point at 0.5, 0.3 lies inside the person box of both photos.
        QCOMPARE(cutout.pixel(face) & 0xffffffu, bitmap.pixel(face) & 0xffffffu);
    }

    void keepsPixelSizeScaleAndOrientation_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<Image::Orientation>("orientation");
        QTest::newRow("scale 1, up") << 1.0 << Image::Orientation::up;
        QTest::newRow("scale 3, left") << 3.0 << Image::Orientation::left;
        QTest::newRow("scale 2, down mirrored") << 2.0 << Image::Orientation::downMirrored;
    }
    void keepsPixelSizeScaleAndOrientation()
    {
        QFETCH(double, scale);
        QFETCH(Image::Orientation, orientation);
        // The photo is turned before it is stored, so the model still meets an upright person if
        // the service passes the orientation on.
        const Image input(storedFor(TestPhotos::load(QStringLiteral("grace_hopper.jpg")), orientation), scale,
                          orientation);
        // Tells a photo that could not be loaded from a failure of the service.
        QVERIFY(input.hasBitmap());
        const auto result = removeBackground(VisionSegmentationService::shared(), input);
        QVERIFY(result.hasValue());
        QCOMPARE(result.value().bitmap().size(), input.bitmap().size());
        QCOMPARE(result.value().scale(), scale);
        QCOMPARE(result.value().orientation(), orientation);
        QCOMPARE(result.value().size(), input.size());
    }

    void leavesItsArgumentAlone()
    {
        const QImage bitmap = storedFor(TestPhotos::load(QStringLiteral("astronaut.png")), Image::Orientation::right);
        // A deep copy. A plain one would share its pixels with the input, and a write that went
        // round Qt's copy-on-write would change both sides of the comparison.
        const QImage before = bitmap.copy();
        const Image input(bitmap, 2.0, Image::Orientation::right);
        QVERIFY(removeBackground(VisionSegmentationService::shared(), input).hasValue());
        QCOMPARE(input.bitmap(), before);
        QCOMPARE(input.scale(), 2.0);
        QCOMPARE(input.orientation(), Image::Orientation::right);
    }

    void failuresCarryTheirCodes_data()
    {
        // The number picks the case in the test's switch that breaks the platform; the other
        // columns are the exact error expected from it.
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("domain");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("no results") << 0 << "QuivendaVision" << 404 << "No subject detected.";
        QTest::newRow("empty results") << 1 << "QuivendaVision" << 404 << "No subject detected.";
        // The domain stays "Vision" and the code 4, which shows that the service hands this error
        // on without wrapping it in its own.
        QTest::newRow("platform error passed on") << 2 << "Vision" << 4 << "OpenCV: out of memory";
        QTest::newRow("no blend filter") << 3 << "QuivendaVision" << 500 << "CIFilter failure.";
        QTest::newRow("no filter output") << 4 << "QuivendaVision" << 501 << "Rendering failure.";
        QTest::newRow("mask not drawable") << 5 << "QuivendaVision" << 501 << "Rendering failure.";
    }
    void failuresCarryTheirCodes()
    {
        QFETCH(int, failure);
        QFETCH(QString, domain);
        QFETCH(int, code);
        QFETCH(QString, message);
        using Platform = ServiceOverPlatform::Platform;
        auto platform = ServiceOverPlatform::real();
        switch (failure) {
        case 0:
            // A default-made Observations, as against the empty list in the next case. Both must
            // end in the same 404.
            platform.segment = [](const QImage &, ImageOrientation, PersonSegmentationRequest &)
                -> std::variant<Platform::Observations, ErrorValue> { return Platform::Observations(); };
            break;
        case 1:
            platform.segment = [](const QImage &, ImageOrientation, PersonSegmentationRequest &)
                -> std::variant<Platform::Observations, ErrorValue> { return QList<PixelBufferObservation>(); };
            break;
        case 2:
            platform.segment = [](const QImage &, ImageOrientation, PersonSegmentationRequest &)
                -> std::variant<Platform::Observations, ErrorValue> {
                return ErrorValue{QStringLiteral("Vision"), 4, QStringLiteral("OpenCV: out of memory")};
            };
            break;
        case 3:
            // The mask comes first, because this assignment replaces the whole platform and would
            // undo a filterNamed set before it. The mask's pixels are left unset, as nothing here
            // depends on them.
            platform = returningMask(QImage(40, 30, QImage::Format_Grayscale8));
            platform.filterNamed = [](const QString &) { return std::unique_ptr<ImageFilter>(); };
            break;
        case 4:
            platform = returningMask(QImage(40, 30, QImage::Format_Grayscale8));
            platform.filterNamed = [](const QString &) -> std::unique_ptr<ImageFilter> {
                return std::make_unique<FilterWithoutOutput>();
            };
            break;
        case 5:
            // One observation whose image is null: there is a result, so the 404 does not apply,
            // and the failure shows up only when the mask is to be drawn.
            platform = returningMask(QImage());
            break;
        }
        ServiceOverPlatform service(platform);
        QImage photo(40, 30, QImage::Format_RGB32);
        photo.fill(Qt::yellow);
        const auto result = removeBackground(service, Image(photo));
        QVERIFY(!result.hasValue());
        // Domain, code and message are compared together. The outer parentheses keep the commas
        // inside the braces from splitting the macro's arguments.
        QCOMPARE(result.error(), (ErrorValue{domain, code, message}));
    }

    // An image without a bitmap fails before any segmentation is asked for.
    void noBitmapFailsWith400BeforeSegmenting()
    {
        int segmentations = 0;
        auto platform = ServiceOverPlatform::real();
        // Had this been called, its empty list would give a 404, so the expected 400 also shows
        // that the bitmap was checked first.
        platform.segment = [&segmentations](const QImage &, ImageOrientation, PersonSegmentationRequest &)
            -> std::variant<ServiceOverPlatform::Platform::Observations, ErrorValue> {
            ++segmentations;
            return QList<PixelBufferObservation>();
        };
        ServiceOverPlatform service(platform);
        // The cast gives both entries the same pointer type, without which the list's type could
        // not be deduced. Only the first service feeds the counter; the shared one is checked by
        // its error alone.
        for (VisionSegmentationService *candidate : {static_cast<VisionSegmentationService *>(&service),
                                                     &VisionSegmentationService::shared()}) {
            const auto result = removeBackground(*candidate, Image());
            QVERIFY(!result.hasValue());
            QCOMPARE(result.error(), (ErrorValue{QStringLiteral("QuivendaVision"), 400,
                                                 QStringLiteral("Invalid image data.")}));
        }
        QCOMPARE(segmentations, 0);
    }

    // The request asks for the accurate level and one byte per pixel.
    void asksForAnAccurateEightBitMask()
    {
        // Starts empty, and the format at 0, so the comparisons fail if segmentation was not asked
        // for at all.
        std::optional<PersonSegmentationRequest::QualityLevel> level;
        quint32 format = 0;
        auto platform = ServiceOverPlatform::real();
        platform.segment = [&](const QImage &, ImageOrientation, PersonSegmentationRequest &request)
            -> std::variant<ServiceOverPlatform::Platform::Observations, ErrorValue> {
            level = request.qualityLevel();
            format = request.outputPixelFormat();
            return ServiceOverPlatform::Platform::Observations();
        };
        ServiceOverPlatform service(platform);
        QImage photo(8, 8, QImage::Format_RGB32);
        removeBackground(service, Image(photo));
        QCOMPARE(level, PersonSegmentationRequest::QualityLevel::accurate);
        QCOMPARE(format, quint32(1278226488));
    }

    // No person marked is no error: the whole photo becomes transparent.
    void emptyMaskGivesTransparentPhoto()
    {
        // Differs from the 123 x 45 photo in size and shape, so the mask has to be scaled and the
        // cut-out must still take its size from the photo.
        QImage none(256, 256, QImage::Format_Grayscale8);
        none.fill(0);
        ServiceOverPlatform service(returningMask(none));
        QImage photo(123, 45, QImage::Format_RGB32);
        photo.fill(Qt::magenta);
        const auto result = removeBackground(service, Image(photo));
        QVERIFY(result.hasValue());
        QCOMPARE(result.value().bitmap().size(), photo.size());
        QCOMPARE(TestPhotos::meanCoverage(result.value().bitmap(), QRectF(0, 0, 1, 1)), 0.0);
    }

    // A 2 x 4 mask (tall) over a wide photo: its top half covers the photo's top half
    // from edge to edge, not a letter-boxed part of it.
    void maskOfAnotherAspectIsStretchedOverThePhoto()
    {
        QImage mask(2, 4, QImage::Format_Grayscale8);
        mask.fill(0);
        // Written row by row because QImage pads each row to four bytes: only the first two bytes
        // of a row are pixels of this mask.
        for (int y = 0; y < 2; ++y)
            std::fill(mask.scanLine(y), mask.scanLine(y) + 2, uchar(255));
        ServiceOverPlatform service(returningMask(mask));
        QImage photo(400, 100, QImage::Format_RGB32);
        photo.fill(Qt::cyan);
        const auto result = removeBackground(service, Image(photo));
        QVERIFY(result.hasValue());
        const QImage &cutout = result.value().bitmap();
        // Stretched to 400 x 100, each mask row covers 25 photo rows and the edge falls at row 50.
        // The boxes end at row 30 and begin at row 70, clear of any blending around the edge. A
        // letter-boxed mask would be only 50 wide and leave the sides uncovered.
        QCOMPARE(TestPhotos::meanCoverage(cutout, QRectF(0, 0, 1, 0.3)), 1.0);
        QCOMPARE(TestPhotos::meanCoverage(cutout, QRectF(0, 0.7, 1, 0.3)), 0.0);
    }

    void concurrentCallsBothComplete()
    {
        const Image portrait(TestPhotos::load(QStringLiteral("grace_hopper.jpg")));
        const Image astronaut(TestPhotos::load(QStringLiteral("astronaut.png")), 2.0);
        QVERIFY(portrait.hasBitmap() && astronaut.hasBitmap());
        auto &service = VisionSegmentationService::shared();

        std::optional<Result<Image>> first, second;
        QThread *firstThread = nullptr, *secondThread = nullptr;
        // The captured references live in the closure, not in the coroutine's frame, so the lambda
        // is kept in a named local that lasts until both tasks are done.
        auto run = [&](Image image, std::optional<Result<Image>> &into, QThread *&resumedOn) -> QCoro::Task<> {
            auto work = service.removeBackground(std::move(image));
            into = co_await work;
            resumedOn = QThread::currentThread();
        };
        auto a = run(portrait, first, firstThread);
        auto b = run(astronaut, second, secondThread);
        QVERIFY(!first && !second); // both are running, neither blocked the caller
        // Spins the event loop, which lets both coroutines resume; it gives up after Qt Test's
        // default of five seconds.
        QTRY_VERIFY(first && second);
        QVERIFY(first->hasValue() && second->hasValue());
        // The sizes, and the scale of 2 given only to the second image, show that each call got
        // its own result back.
        QCOMPARE(first->value().bitmap().size(), portrait.bitmap().size());
        QCOMPARE(second->value().bitmap().size(), astronaut.bitmap().size());
        QCOMPARE(second->value().scale(), 2.0);
        // Each coroutine went on in the thread that called it, so a caller may touch its own
        // objects after co_await without locking.
        QCOMPARE(firstThread, QThread::currentThread());
        QCOMPARE(secondThread, QThread::currentThread());
    }

    void segmentationRunsOffTheCallersThread()
    {
        QThread *segmentedOn = nullptr;
        auto platform = ServiceOverPlatform::real();
        platform.segment = [&](const QImage &, ImageOrientation, PersonSegmentationRequest &)
            -> std::variant<ServiceOverPlatform::Platform::Observations, ErrorValue> {
            // Written on the worker thread and read only after removeBackground has returned, so
            // the two do not overlap.
            segmentedOn = QThread::currentThread();
            return ServiceOverPlatform::Platform::Observations();
        };
        ServiceOverPlatform service(platform);
        QImage photo(8, 8, QImage::Format_RGB32);
        removeBackground(service, Image(photo));
        // Checked first, because a null pointer would also differ from the current thread and let
        // the next check pass without any segmentation.
        QVERIFY(segmentedOn);
        QVERIFY(segmentedOn != QThread::currentThread());
    }
};

// Supplies a main with a QCoreApplication, whose event loop the waits need, and no display. The
// moc include below is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestVisionSegmentationService)
#include "tst_VisionSegmentationService.moc"
