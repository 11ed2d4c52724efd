/*
 * Runs the face model on real photos and checks the number, place, size and score of the faces it
 * finds, then checks the errors for a missing model file and for a region off the image. Photos,
 * regions and expected faces are given as fractions and turned into pixels just before the call.
 * The model answers with either a list of faces or an ErrorValue, so each test first checks which
 * of the two it got.
 */
#include "Platform/Vision/FaceDetectionModel.h"
#include "Platform/Vision/ImageRequestHandler.h"
#include "Support/TestPhotos.h"

#include <QtTest>
#include <opencv2/imgproc.hpp>

namespace {

// Share of the smaller box that the two boxes have in common.
double overlap(const cv::Rect &a, const cv::Rect &b)
{
    // Dividing by the smaller area gives 1 whenever one box lies inside the other: a 10x10 box
    // within a 40x40 one gives 100 / 100. A box far too large therefore passes this measure, which
    // is why the test also limits the area.
    return double((a & b).area()) / std::min(a.area(), b.area());
}

}

class TestFaceDetectionModel : public QObject
{
    Q_OBJECT
private slots:
    // Faces found where they are, in the image's pixels, whether the model looks at the
    // whole photo or at a region of it; none where there is no one. Boxes drawn by hand.
    void findsFacesWhereTheyAre_data()
    {
        QTest::addColumn<QString>("photo");
        QTest::addColumn<QRectF>("region");
        QTest::addColumn<QRectF>("face");
        QTest::newRow("portrait") << "grace_hopper.jpg" << QRectF(0, 0, 1, 1) << QRectF(0.36, 0.22, 0.30, 0.30);
        QTest::newRow("portrait, region off centre") << "grace_hopper.jpg" << QRectF(0.1, 0.05, 0.8, 0.6)
                                                     << QRectF(0.36, 0.22, 0.30, 0.30);
        QTest::newRow("astronaut") << "astronaut.png" << QRectF(0, 0, 1, 1) << QRectF(0.36, 0.15, 0.16, 0.18);
        QTest::newRow("man side on") << "camera.png" << QRectF(0, 0, 1, 1) << QRectF(0.40, 0.25, 0.12, 0.13);
        // The face is 0.022 of the photo's width but 0.22 of the region's, ten times the share, so
        // the region gives the model far more to go on.
        QTest::newRow("small face in a wide shot, region around the person")
            << "vtest_60.png" << QRectF(0.80, 0.50, 0.10, 0.25) << QRectF(0.842, 0.53, 0.022, 0.035);
        // A null face box stands for "no face expected".
        QTest::newRow("cat") << "chelsea.png" << QRectF(0, 0, 1, 1) << QRectF();
        QTest::newRow("coffee") << "coffee.png" << QRectF(0, 0, 1, 1) << QRectF();
    }
    void findsFacesWhereTheyAre()
    {
        QFETCH(QString, photo);
        QFETCH(QRectF, region);
        QFETCH(QRectF, face);
        const QImage image = TestPhotos::load(photo);
        QVERIFY2(!image.isNull(), qPrintable(TestPhotos::path(photo) + " is missing"));
        // Both boxes are fractions of the whole photo, the face too when a region is given, so one
        // conversion serves for both and found boxes compare directly.
        auto pixels = [&](const QRectF &f) { return TestPhotos::pixelsOf(f, image.size()); };
        const auto outcome = FaceDetectionModel::shared().faces(TestPhotos::rgbOf(image), pixels(region));
        QVERIFY(std::holds_alternative<std::vector<FaceDetectionModel::Face>>(outcome));
        const auto &faces = std::get<std::vector<FaceDetectionModel::Face>>(outcome);
        if (face.isNull()) {
            QVERIFY2(faces.empty(), "a face was found");
            return;
        }
        QCOMPARE(faces.size(), size_t(1));
        const cv::Rect expected = pixels(face);
        // The area limit below completes this check: for an expected face of 100x100 pixels, a
        // found square may measure up to about 158 on a side.
        QVERIFY2(overlap(faces.front().box, expected) > 0.6,
                 qPrintable(QStringLiteral("found %1,%2 %3x%4").arg(faces.front().box.x).arg(faces.front().box.y)
                                .arg(faces.front().box.width).arg(faces.front().box.height)));
        // About the face's size, not a box around the whole head and shoulders.
        QVERIFY(faces.front().box.area() < 2.5 * expected.area());
        QVERIFY(faces.front().score >= FaceDetectionModel::defaultLeastScore);
    }

    void failsClearlyWithoutItsModel()
    {
        // The image and the region are valid here, so the missing file is the only cause of an
        // error.
        FaceDetectionModel model(QStringLiteral("/nonexistent/face_detection.onnx"));
        const cv::Mat image(192, 192, CV_8UC3, cv::Scalar(90, 90, 90));
        const auto outcome = model.faces(image, cv::Rect(0, 0, 192, 192));
        const auto *error = std::get_if<ErrorValue>(&outcome);
        QVERIFY(error);
        QCOMPARE(error->domain, ImageRequestHandler::errorDomain);
        QCOMPARE(error->code, ImageRequestHandler::modelUnavailable);
    }

    void refusesARegionOutsideTheImage()
    {
        const cv::Mat image(100, 100, CV_8UC3, cv::Scalar(0, 0, 0));
        // The region starts at 200 in an image 100 pixels wide and high, so the two share no
        // pixel.
        const auto outcome = FaceDetectionModel::shared().faces(image, cv::Rect(200, 200, 50, 50));
        const auto *error = std::get_if<ErrorValue>(&outcome);
        QVERIFY(error);
        QCOMPARE(error->code, ImageRequestHandler::invalidImage);
    }
};

QTEST_GUILESS_MAIN(TestFaceDetectionModel)
#include "tst_FaceDetectionModel.moc"
