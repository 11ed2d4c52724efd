/*
 * Runs person segmentation on test photos and checks where the mask falls, that it hardly changes
 * with the bitmap's pixel format, and which errors bad input gives. Mask tests go through
 * segment(), which performs one request and unwraps its first result. The error tests take the
 * outcome directly, from a request or from a model object made with its own path, because they
 * look at the error's domain, code and message. Slots ending in _data fill the rows that the slot
 * of the same name fetches, so column names and types must match.
 */
#include "Platform/Vision/ImageRequestHandler.h"
#include "Platform/Vision/PersonSegmentationRequest.h"
#include "Platform/Vision/SelfieSegmentationModel.h"
#include "Support/TestPhotos.h"

#include <QTemporaryFile>
#include <QtTest>

namespace {

// Gives no value both when the request fails and when it ends without results. A caller that has
// to tell the two apart passes failure.
std::optional<QImage> segment(const QImage &bitmap, std::optional<ErrorValue> *failure = nullptr)
{
    PersonSegmentationRequest request;
    request.setQualityLevel(PersonSegmentationRequest::QualityLevel::accurate);
    request.setOutputPixelFormat(PersonSegmentationRequest::oneComponent8);
    const auto error = ImageRequestHandler(bitmap).perform({&request});
    // Written on success too, so the caller's variable holds this run's outcome and not an older
    // one.
    if (failure)
        *failure = error;
    // The order matters: results() is tested before it is dereferenced, and first() is reached
    // once the list is known not to be empty.
    if (error || !request.results() || request.results()->isEmpty())
        return std::nullopt;
    return request.results()->first().pixelBuffer;
}

// Averages the grey-level differences and scales them to 0..1: a 2 by 1 mask with differences 51
// and 0 gives 51 / (255 * 2) = 0.1. One byte is read per pixel, so both images must be 8-bit and b
// at least as large as a. Empty images give 0 / 0, a NaN, which fails the caller's less-than
// check.
double meanAbsoluteDifference(const QImage &a, const QImage &b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            sum += std::abs(int(a.constScanLine(y)[x]) - int(b.constScanLine(y)[x]));
    return sum / (255.0 * a.width() * a.height());
}

}

class TestPersonSegmentation : public QObject
{
    Q_OBJECT
private slots:
    void masksThePersonAndNotTheBackground_data()
    {
        QTest::addColumn<QString>("photo");
        QTest::addColumn<QRectF>("person");
        QTest::addColumn<QRectF>("background");
        // Boxes marked by hand on the photos, as fractions of their size.
        QTest::newRow("portrait: face and uniform / flag") << "grace_hopper.jpg" << QRectF(0.40, 0.15, 0.22, 0.80)
                                                           << QRectF(0.0, 0.0, 0.2, 0.4);
        // Same person box as the row before; the background box moves to the right edge, x from
        // 0.8 to 1.0, so both sides of the figure are covered.
        QTest::newRow("portrait: face and uniform / backdrop") << "grace_hopper.jpg" << QRectF(0.40, 0.15, 0.22, 0.80)
                                                               << QRectF(0.8, 0.0, 0.2, 0.4);
        QTest::newRow("astronaut: head and suit / shuttle") << "astronaut.png" << QRectF(0.30, 0.05, 0.25, 0.65)
                                                            << QRectF(0.7, 0.0, 0.3, 0.35);
    }
    void masksThePersonAndNotTheBackground()
    {
        QFETCH(QString, photo);
        QFETCH(QRectF, person);
        QFETCH(QRectF, background);
        const QImage bitmap = TestPhotos::load(photo);
        QVERIFY2(!bitmap.isNull(), qPrintable(TestPhotos::path(photo) + " is missing"));

        std::optional<ErrorValue> error;
        const auto mask = segment(bitmap, &error);
        // The error's message becomes the failure text; a request that ended with neither an error
        // nor a result reads "no mask".
        QVERIFY2(mask, error ? qPrintable(error->message) : "no mask");
        QCOMPARE(mask->format(), QImage::Format_Grayscale8);
        QCOMPARE(mask->size(), bitmap.size());
        const double inside = TestPhotos::meanCoverage(*mask, person);
        const double outside = TestPhotos::meanCoverage(*mask, background);
        // A uniform mask cannot pass both checks, since its one value would have to be above 0.8
        // and below 0.2.
        QVERIFY2(inside > 0.8, qPrintable(QStringLiteral("person box covered %1").arg(inside)));
        QVERIFY2(outside < 0.2, qPrintable(QStringLiteral("background box covered %1").arg(outside)));
    }

    // Channel order and stride handling: every pixel format gives the mask of the RGB32 photo.
    void pixelFormatsGiveTheSameMask_data()
    {
        QTest::addColumn<QImage::Format>("format");
        // Tolerances are on the 0..1 scale of meanAbsoluteDifference(): 0.01 is an average of 2.55
        // grey levels out of 255.
        QTest::addColumn<double>("tolerance");
        QTest::newRow("RGB888") << QImage::Format_RGB888 << 0.01;
        QTest::newRow("ARGB32 premultiplied") << QImage::Format_ARGB32_Premultiplied << 0.01;
        QTest::newRow("RGBA8888") << QImage::Format_RGBA8888 << 0.01;
        // RGB16 keeps 5, 6 and 5 bits per channel, so the conversion itself loses colour and the
        // mask may differ more.
        QTest::newRow("RGB16") << QImage::Format_RGB16 << 0.03;
        // Without colour the model still finds the person, less sharply.
        QTest::newRow("Grayscale8") << QImage::Format_Grayscale8 << 0.08;
        QTest::newRow("Indexed8") << QImage::Format_Indexed8 << 0.05;
    }
    void pixelFormatsGiveTheSameMask()
    {
        QFETCH(QImage::Format, format);
        QFETCH(double, tolerance);
        const QImage bitmap = TestPhotos::load(QStringLiteral("grace_hopper.jpg"));
        QVERIFY(!bitmap.isNull());
        // The reference is made in the same run, so the test compares formats with each other and
        // needs no stored mask.
        const auto reference = segment(bitmap);
        const auto converted = segment(bitmap.convertToFormat(format));
        QVERIFY(reference && converted);
        const double difference = meanAbsoluteDifference(*reference, *converted);
        QVERIFY2(difference < tolerance, qPrintable(QStringLiteral("masks differ by %1").arg(difference)));
    }

    void failuresAreErrorsOfTheLayer_data()
    {
        QTest::addColumn<QImage>("bitmap");
        QTest::addColumn<quint32>("pixelFormat");
        QTest::addColumn<int>("code");
        QImage photo(64, 48, QImage::Format_RGB32);
        photo.fill(Qt::gray);
        QTest::newRow("null bitmap") << QImage() << PersonSegmentationRequest::oneComponent8
                                     << int(ImageRequestHandler::invalidImage);
        // Here the bitmap is valid and the pixel format alone is at fault; in the row above it is
        // the other way round.
        QTest::newRow("32-bit float mask") << photo << quint32(0x4C303066) // 'L00f'
                                           << int(ImageRequestHandler::unsupportedPixelFormat);
    }
    void failuresAreErrorsOfTheLayer()
    {
        QFETCH(QImage, bitmap);
        QFETCH(quint32, pixelFormat);
        QFETCH(int, code);
        PersonSegmentationRequest request;
        request.setOutputPixelFormat(pixelFormat);
        const auto error = ImageRequestHandler(bitmap).perform({&request});
        QVERIFY(error);
        QCOMPARE(error->domain, ImageRequestHandler::errorDomain);
        QCOMPARE(error->code, code);
        QVERIFY(!error->message.isEmpty());
        // A failed request must leave its results unset, so a caller cannot take up a mask by
        // mistake.
        QVERIFY(!request.results());
    }

    // Without a usable model the request fails and says why; it never makes up a mask.
    void modelThatCannotBeHadFailsClearly_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no file at all
        QTest::addColumn<int>("code");
        QTest::newRow("missing") << QByteArray() << int(ImageRequestHandler::modelUnavailable);
        QTest::newRow("not a model") << QByteArray("TFL3 certainly not ONNX") << int(ImageRequestHandler::modelUnreadable);
    }
    void modelThatCannotBeHadFailsClearly()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, code);
        // The file is deleted when this object goes out of scope, so it has to live until the
        // model has run.
        QTemporaryFile file;
        QVERIFY(file.open());
        // The name is known only after open(). Adding a suffix gives a path in an existing folder
        // at which the test creates nothing.
        QString path = file.fileName() + QStringLiteral(".absent");
        if (!content.isEmpty()) {
            file.write(content);
            // Without the flush the bytes could still sit in this object's buffer when the model
            // opens the file by its path.
            file.flush();
            path = file.fileName();
        }
        SelfieSegmentationModel model(path);
        const auto outcome = model.segment(TestPhotos::load(QStringLiteral("grace_hopper.jpg")));
        // get_if gives null when the outcome is not an error, so the next check fails before error
        // is dereferenced.
        const auto *error = std::get_if<ErrorValue>(&outcome);
        QVERIFY(error);
        QCOMPARE(error->domain, ImageRequestHandler::errorDomain);
        QCOMPARE(error->code, code);
        QVERIFY(!error->message.isEmpty());
    }

    void modelsTravelWithTheirLicence()
    {
        // Read from the Qt resources, so the test also fails when the notice is dropped from what
        // is built into the program.
        QFile notice(QStringLiteral(":/Quivenda/Platform/Vision/MediaPipeModels-LICENSE.txt"));
        QVERIFY(notice.open(QIODevice::ReadOnly));
        const QByteArray text = notice.readAll();
        QVERIFY(text.contains("Apache License"));
        QVERIFY(text.contains("@mediapipe/selfie_segmentation"));
        QVERIFY(text.contains("@mediapipe/face_detection"));
        QVERIFY(text.contains("@mediapipe/pose"));
    }

    // A photo smaller than the model's input is enlarged for the analysis, not refused,
    // and its mask has the photo's own size.
    void smallPhotoStillGivesAMaskOfItsSize()
    {
        // scaled() ignores the aspect ratio by default, so the result is exactly 96 by 112. The
        // person box still fits, because its fractions stretch with each axis.
        const QImage small = TestPhotos::load(QStringLiteral("grace_hopper.jpg")).scaled(96, 112);
        const auto mask = segment(small);
        QVERIFY(mask);
        QCOMPARE(mask->size(), small.size());
        QVERIFY(TestPhotos::meanCoverage(*mask, QRectF(0.40, 0.15, 0.22, 0.80)) > 0.8);
    }
};

// A core application without a GUI is enough for QImage work. The moc include that follows is
// needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestPersonSegmentation)
#include "tst_PersonSegmentation.moc"
