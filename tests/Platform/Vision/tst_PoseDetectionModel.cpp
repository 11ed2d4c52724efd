/*
 * Checks that the pose detector finds a body where a person is, finds none in photos without
 * people, and reports an error when its model file is absent. The photo rows go through the shared
 * model, and the best-scored body is compared with a box drawn by hand and turned into pixels. A
 * null box in a row means that no body may be found, which ends the test early.
 */
#include "Platform/Vision/ImageRequestHandler.h"
#include "Platform/Vision/PoseDetectionModel.h"
#include "Support/TestPhotos.h"

#include <QtTest>

class TestPoseDetectionModel : public QObject
{
    Q_OBJECT
private slots:
    // A body found in any stance, with the point between the hips on the person and a
    // square around the whole body; none where there is no one. Boxes drawn by hand
    // around the whole person.
    void findsBodiesWhereTheyAre_data()
    {
        QTest::addColumn<QString>("photo");
        QTest::addColumn<QRectF>("person");
        QTest::newRow("footballer kicking") << "messi5.jpg" << QRectF(0.33, 0.18, 0.29, 0.77);
        QTest::newRow("man seen from behind beside another") << "basketball1.png" << QRectF(0.0, 0.1, 0.32, 0.9);
        QTest::newRow("man bent over a camera, side on") << "camera.png" << QRectF(0.0, 0.1, 0.55, 0.9);
        QTest::newRow("cat") << "chelsea.png" << QRectF();
        QTest::newRow("coffee") << "coffee.png" << QRectF();
    }
    void findsBodiesWhereTheyAre()
    {
        QFETCH(QString, photo);
        QFETCH(QRectF, person);
        const QImage image = TestPhotos::load(photo);
        QVERIFY2(!image.isNull(), qPrintable(TestPhotos::path(photo) + " is missing"));
        const auto outcome = PoseDetectionModel::shared().people(TestPhotos::rgbOf(image), cv::Rect(0, 0, image.width(), image.height()));
        // Checked before std::get, which would throw if the outcome held the error instead.
        QVERIFY(std::holds_alternative<std::vector<PoseDetectionModel::Person>>(outcome));
        const auto &found = std::get<std::vector<PoseDetectionModel::Person>>(outcome);
        if (person.isNull()) {
            QVERIFY2(found.empty(), "a body was found");
            return;
        }
        QVERIFY2(!found.empty(), "no body was found");
        const cv::Rect expected = TestPhotos::pixelsOf(person, image.size());
        // max_element returns end() for an empty list, so the check for emptiness above has to
        // come first.
        const auto &best = *std::max_element(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.score < b.score; });
        qInfo("hips %.0f,%.0f, body %d,%d %dx%d", double(best.hips.x), double(best.hips.y), best.body().x, best.body().y,
              best.body().width, best.body().height);
        QVERIFY(expected.contains(cv::Point(best.hips)));
        // At least 80% of the drawn box must be covered: for 100 by 200 pixels that is 16000 of
        // 20000. This alone would accept a square of any size, hence the limit on the height
        // below, under 500 pixels for that box.
        QVERIFY((best.body() & expected).area() >= 0.8 * expected.area());
        // Around the body, not the whole scene.
        QVERIFY(best.body().height < 2.5 * expected.height);
        QVERIFY(best.score >= PoseDetectionModel::defaultLeastScore);
    }

    void failsClearlyWithoutItsModel()
    {
        // An instance of its own, so the shared model used by the other test is not touched.
        PoseDetectionModel model(QStringLiteral("/nonexistent/pose_detection.onnx"));
        const cv::Mat image(224, 224, CV_8UC3, cv::Scalar(90, 90, 90));
        const auto outcome = model.people(image, cv::Rect(0, 0, 224, 224));
        const auto *error = std::get_if<ErrorValue>(&outcome);
        QVERIFY(error);
        QCOMPARE(error->domain, ImageRequestHandler::errorDomain);
        QCOMPARE(error->code, ImageRequestHandler::modelUnavailable);
    }
};

QTEST_GUILESS_MAIN(TestPoseDetectionModel)
#include "tst_PoseDetectionModel.moc"
