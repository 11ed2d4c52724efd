/*
 * Checks the landmark model's look at a given square: how sure it is of a person, where the nose
 * lies and which part of the square is masked. The mask covers the square and not the photo, so
 * the test maps its photo boxes into mask pixels before averaging. Further tests cover a photo
 * without people and an absent model file.
 */
#include "Platform/Vision/ImageRequestHandler.h"
#include "Platform/Vision/PoseLandmarkModel.h"
#include "Support/TestPhotos.h"

#include <QtTest>

class TestPoseLandmarkModel : public QObject
{
    Q_OBJECT
private slots:
    // A look at a square around a person is sure of them and masks them; the square may
    // reach past the photo's edges. Boxes drawn by hand, in fractions of the photo.
    void seesThePersonInItsSquare_data()
    {
        QTest::addColumn<QString>("photo");
        QTest::addColumn<QRectF>("square");
        QTest::addColumn<QRectF>("person");
        QTest::addColumn<QRectF>("background");
        QTest::newRow("footballer") << "messi5.jpg" << QRectF(0.2, -0.1, 0.55, 0.88) << QRectF(0.40, 0.35, 0.13, 0.20)
                                    << QRectF(0.62, 0.05, 0.1, 0.2);
        // The square runs from -0.3 to 1.3 across and from 0 to 1.37 down, so it passes the left,
        // right and bottom edges.
        QTest::newRow("portrait, square past the edges") << "grace_hopper.jpg" << QRectF(-0.3, 0.0, 1.6, 1.37)
                                                          << QRectF(0.40, 0.15, 0.22, 0.60) << QRectF(0.0, 0.0, 0.2, 0.4);
    }
    void seesThePersonInItsSquare()
    {
        QFETCH(QString, photo);
        QFETCH(QRectF, square);
        QFETCH(QRectF, person);
        QFETCH(QRectF, background);
        const QImage image = TestPhotos::load(photo);
        QVERIFY2(!image.isNull(), qPrintable(TestPhotos::path(photo) + " is missing"));
        const cv::Rect pixels = TestPhotos::pixelsOf(square, image.size());
        const auto outcome = PoseLandmarkModel::shared().look(TestPhotos::rgbOf(image), pixels);
        QVERIFY(std::holds_alternative<PoseLandmarkModel::Look>(outcome));
        const auto &look = std::get<PoseLandmarkModel::Look>(outcome);
        QVERIFY2(look.presence >= 0.5, qPrintable(QString::number(look.presence)));
        // Has to come before landmarks[0] is read. The nose may lie in the person box or up to 0.2
        // of the photo's height above it, since the box may start below the face.
        QCOMPARE(look.landmarks.size(), size_t(PoseLandmarkModel::bodyLandmarks));
        // The nose (landmark 0) is on the person.
        QVERIFY(TestPhotos::pixelsOf(person | QRectF(person.x(), person.y() - 0.2, person.width(), 0.2), image.size())
                    .contains(cv::Point(look.landmarks[0].point)));
        QCOMPARE(look.mask.size(), cv::Size(PoseLandmarkModel::inputSide, PoseLandmarkModel::inputSide));
        // Maps a box from photo to mask pixels by taking off the square's origin and scaling. With
        // a 512 pixel square at x = -100 and a 256 pixel mask, sx is 0.5 and a box at x = 100
        // starts at (100 + 100) * 0.5 = 100.
        auto inMask = [&](const QRectF &box) {
            const cv::Rect r = TestPhotos::pixelsOf(box, image.size());
            // The cast to double matters: integer division would give 0 for a square larger than
            // the mask.
            const double sx = double(look.mask.cols) / pixels.width, sy = double(look.mask.rows) / pixels.height;
            const cv::Rect m(int((r.x - pixels.x) * sx), int((r.y - pixels.y) * sy), int(r.width * sx), int(r.height * sy));
            // Clipped to the mask, because OpenCV throws for a region that reaches outside the
            // matrix.
            return cv::mean(look.mask(m & cv::Rect(0, 0, look.mask.cols, look.mask.rows)))[0];
        };
        QVERIFY2(inMask(person) >= 0.8, qPrintable(QString::number(inMask(person))));
        QVERIFY2(inMask(background) <= 0.2, qPrintable(QString::number(inMask(background))));
    }

    void isUnsureWhereThereIsNoOne()
    {
        const QImage image = TestPhotos::load(QStringLiteral("coffee.png"));
        QVERIFY(!image.isNull());
        // The width serves for both sides to make a square, which reaches below the photo when the
        // photo is wider than tall.
        const auto outcome = PoseLandmarkModel::shared().look(TestPhotos::rgbOf(image),
                                                              cv::Rect(0, 0, image.width(), image.width()));
        QVERIFY(std::holds_alternative<PoseLandmarkModel::Look>(outcome));
        // Seeing no one is not an error: the outcome is still a Look, with a presence far below
        // the 0.5 asked of real people.
        QVERIFY(std::get<PoseLandmarkModel::Look>(outcome).presence < 0.15);
    }

    void failsClearlyWithoutItsModel()
    {
        PoseLandmarkModel model(QStringLiteral("/nonexistent/pose_landmark.onnx"));
        const cv::Mat image(256, 256, CV_8UC3, cv::Scalar(90, 90, 90));
        const auto outcome = model.look(image, cv::Rect(0, 0, 256, 256));
        const auto *error = std::get_if<ErrorValue>(&outcome);
        QVERIFY(error);
        QCOMPARE(error->code, ImageRequestHandler::modelUnavailable);
    }
};

QTEST_GUILESS_MAIN(TestPoseLandmarkModel)
#include "tst_PoseLandmarkModel.moc"
