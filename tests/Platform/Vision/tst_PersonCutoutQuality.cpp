/*
 * Measures person masks on real photos: the handler runs a segmentation request, and the mean
 * alpha inside hand-drawn boxes tells whether people were kept and background cleared. Boxes are
 * written for the upright photo; where a photo is stored turned, the same turn is applied to its
 * boxes, because the mask follows the stored pixels. Photos without people must give no mask at
 * all. Two further tests hold cases known to go wrong, as expected failures, and the last one
 * takes the orientation from a JPEG file instead of an argument.
 */
#include "Platform/Vision/ImageRequestHandler.h"
#include "Platform/Vision/PersonSegmentationRequest.h"
#include "Support/TestPhotos.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Boxes = QList<QRectF>;

// The mask the handler makes, or none when it finds no person.
std::optional<QImage> personMask(const ImageRequestHandler &handler)
{
    PersonSegmentationRequest request;
    request.setQualityLevel(PersonSegmentationRequest::QualityLevel::accurate);
    // An error stops the whole run instead of returning nothing. Otherwise a segmentation that
    // failed would look like "no person" and the tests that expect no person would pass.
    const auto error = handler.perform({&request});
    if (error)
        qFatal("segmentation failed: %s", qPrintable(error->message));
    // Missing results and an empty list both mean that no person was found.
    if (!request.results() || request.results()->isEmpty())
        return std::nullopt;
    return request.results()->first().pixelBuffer;
}

// Positive degrees turn clockwise, as Qt's y axis points down. A quarter turn swaps width and
// height.
QImage turned(const QImage &photo, int degrees)
{
    return photo.transformed(QTransform().rotate(degrees));
}

// A box given on the upright photo, on the photo stored turned by `degrees` clockwise.
// The JPEG with an EXIF block whose orientation tag has the given value, put right after
// the start-of-image marker.
QByteArray withExifOrientation(const QByteArray &jpeg, quint16 orientation)
{
    // The size is given because the text holds zero bytes, at which a plain C string would end.
    QByteArray exif("Exif\0\0", 6);
    // Little-endian TIFF header, one IFD entry: 0x0112 (orientation), SHORT, count 1.
    const char tiff[] = {'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x12, 0x01, 3, 0, 1, 0, 0, 0};
    // The array has no terminator, so sizeof gives exactly 18 bytes: 8 of header, 2 for the number
    // of entries, and 8 for the entry's tag, type and count. The 8 inside the header is the offset
    // at which the directory starts.
    exif.append(tiff, sizeof tiff);
    // The value field is four bytes wide, and a SHORT fills only the first two, low byte first as
    // the header announced. Orientation 6 becomes 06 00 00 00.
    exif.append(char(orientation & 0xff)).append(char(orientation >> 8)).append(2, '\0');
    exif.append(4, '\0'); // no next IFD
    QByteArray segment("\xff\xe1", 2);
    // A JPEG segment's length counts its own two bytes but not the marker. Here that is 6 + 18 + 4
    // + 4 = 32 bytes of content plus 2, so 34. It is written high byte first, unlike the
    // little-endian values inside the TIFF part.
    const int length = exif.size() + 2;
    segment.append(char(length >> 8)).append(char(length & 0xff)).append(exif);
    return jpeg.left(2) + segment + jpeg.mid(2);
}

QRectF turnedBox(const QRectF &box, int degrees)
{
    // Brings negative and large angles into 0 to 359, so -90 is handled as 270. An angle that is
    // no quarter turn leaves the box as it is.
    switch ((degrees % 360 + 360) % 360) {
    case 90:
        return QRectF(1 - box.bottom(), box.x(), box.height(), box.width());
    case 180:
        return QRectF(1 - box.right(), 1 - box.bottom(), box.width(), box.height());
    case 270:
        return QRectF(box.y(), 1 - box.right(), box.height(), box.width());
    default:
        return box;
    }
}

}

// Cut-outs of freely licensed photos (tests/Support/fetch-test-photos.sh) against boxes
// drawn by hand on them, in fractions of the photo's size: every person box must be kept
// (mean alpha at least 0.8), every background box cleared (at most 0.1), and photos
// without a person must find none. Every result is written over a checkerboard to
// build/tests/cutouts/ for looking at.
class TestPersonCutoutQuality : public QObject
{
    Q_OBJECT
private slots:
    void keepsPeopleAndClearsTheRest_data()
    {
        QTest::addColumn<QString>("photo");
        QTest::addColumn<int>("turn"); // stored turned clockwise by this, with its orientation
        QTest::addColumn<Boxes>("people");
        QTest::addColumn<Boxes>("background");
        QTest::newRow("portrait") << "grace_hopper.jpg" << 0 << Boxes{{0.40, 0.15, 0.22, 0.80}}
                                  << Boxes{{0.0, 0.0, 0.2, 0.4}, {0.8, 0.0, 0.2, 0.4}};
        QTest::newRow("astronaut with helmet") << "astronaut.png" << 0
                                               << Boxes{{0.30, 0.05, 0.25, 0.65}, {0.75, 0.75, 0.15, 0.15}}
                                               << Boxes{{0.7, 0.0, 0.3, 0.35}};
        // The turned rows repeat the upright row's boxes unchanged; the test turns them itself.
        QTest::newRow("astronaut stored upside down") << "astronaut.png" << 180
                                                      << Boxes{{0.30, 0.05, 0.25, 0.65}}
                                                      << Boxes{{0.7, 0.0, 0.3, 0.35}};
        QTest::newRow("astronaut stored a quarter turned") << "astronaut.png" << 90
                                                           << Boxes{{0.30, 0.05, 0.25, 0.65}}
                                                           << Boxes{{0.7, 0.0, 0.3, 0.35}};
        QTest::newRow("two men indoors, one facing away")
            << "basketball1.png" << 0
            << Boxes{{0.08, 0.30, 0.12, 0.25}, {0.09, 0.62, 0.08, 0.10}, {0.80, 0.35, 0.14, 0.45},
                     {0.82, 0.08, 0.08, 0.12}}
            << Boxes{{0.35, 0.05, 0.25, 0.60}};
        QTest::newRow("footballer kicking") << "messi5.jpg" << 0
                                            << Boxes{{0.40, 0.35, 0.13, 0.20}, {0.42, 0.20, 0.07, 0.10}}
                                            << Boxes{{0.05, 0.80, 0.20, 0.12}, {0.75, 0.05, 0.20, 0.20},
                                                     {0.59, 0.85, 0.07, 0.09}};
        QTest::newRow("street, man walking at the edge") << "vtest_40.png" << 0 << Boxes{{0.918, 0.55, 0.028, 0.08}}
                                                   << Boxes{{0.0, 0.6, 0.4, 0.4}, {0.3, 0.0, 0.3, 0.2}};
        QTest::newRow("street, a woman and a man standing") << "vtest_60.png" << 0
                                                      << Boxes{{0.385, 0.80, 0.03, 0.08}, {0.840, 0.55, 0.025, 0.14}}
                                                      << Boxes{{0.0, 0.55, 0.3, 0.25}, {0.4, 0.0, 0.3, 0.15}};
        QTest::newRow("man bent over a camera, side on") << "camera.png" << 0
                                                   << Boxes{{0.33, 0.14, 0.17, 0.20}, {0.05, 0.45, 0.30, 0.30}}
                                                   << Boxes{{0.70, 0.0, 0.30, 0.25}, {0.65, 0.65, 0.35, 0.35}};
        // Photos the rules were not first chosen on (gcompris-qt-data, tuxpaint-stamps-default).
        QTest::newRow("man seated, full length, side on") << "australia.png" << 0
            << Boxes{{0.25, 0.25, 0.22, 0.20}, {0.38, 0.06, 0.15, 0.10}} << Boxes{{0.0, 0.0, 0.15, 0.12}};
        // Only three musicians have boxes here. The fourth, at the stage's edge, is listed in
        // knownMisses_data(), since a box for him in this row would fail.
        QTest::newRow("four musicians seated on a dark stage") << "ireland.png" << 0
            << Boxes{{0.06, 0.33, 0.10, 0.22}, {0.36, 0.35, 0.09, 0.25}, {0.63, 0.38, 0.09, 0.22}}
            << Boxes{{0.2, 0.0, 0.6, 0.2}};
        QTest::newRow("group of eight on a stage") << "italy.png" << 0
            << Boxes{{0.28, 0.40, 0.10, 0.25}, {0.55, 0.45, 0.10, 0.30}, {0.40, 0.62, 0.10, 0.20}}
            << Boxes{{0.1, 0.0, 0.8, 0.2}};
        QTest::newRow("drummers at night, audience from behind") << "japan.png" << 0
            << Boxes{{0.645, 0.55, 0.04, 0.10}}
            << Boxes{{0.3, 0.0, 0.4, 0.2}};
        // The background box spans x 0.50 to 0.58, between person boxes that end at 0.48 and begin
        // at 0.62, so a mask that fills the gap between neighbours fails.
        QTest::newRow("mariachi band close up") << "mexico.png" << 0
            << Boxes{{0.38, 0.22, 0.10, 0.25}, {0.82, 0.35, 0.12, 0.25}, {0.70, 0.40, 0.08, 0.20}, {0.62, 0.45, 0.06, 0.15},
                     {0.13, 0.15, 0.06, 0.10}}
            << Boxes{{0.50, 0.28, 0.08, 0.08}};
        QTest::newRow("fireman walking, face hidden, side on") << "fireman_walking.png" << 0
            << Boxes{{0.46, 0.38, 0.08, 0.22}} << Boxes{{0.0, 0.35, 0.2, 0.3}};
        QTest::newRow("fireman walking away, side on") << "fireman_side.png" << 0
            << Boxes{{0.44, 0.42, 0.06, 0.20}, {0.45, 0.68, 0.06, 0.18}} << Boxes{{0.65, 0.45, 0.3, 0.2}};
        QTest::newRow("astronaut on a spacewalk, lying") << "spacewalk.png" << 0
            << Boxes{{0.48, 0.45, 0.10, 0.15}, {0.36, 0.72, 0.10, 0.12}} << Boxes{{0.0, 0.55, 0.2, 0.25}};
    }
    void keepsPeopleAndClearsTheRest()
    {
        QFETCH(QString, photo);
        QFETCH(int, turn);
        QFETCH(Boxes, people);
        QFETCH(Boxes, background);
        const QImage upright = TestPhotos::load(photo);
        QVERIFY2(!upright.isNull(), qPrintable(TestPhotos::path(photo) + " is missing"));
        // Only turns of 0, 90 and 180 have a matching orientation below. A row with any other turn
        // would be analysed as if it were upright, so it needs a case of its own first.
        const QImage stored = turned(upright, turn);
        // Stored turned clockwise, so shown by turning it back.
        const ImageOrientation orientation = turn == 180 ? ImageOrientation::down
                                             : turn == 90  ? ImageOrientation::left
                                                           : ImageOrientation::up;
        const auto mask = personMask(ImageRequestHandler(stored, orientation));
        QVERIFY2(mask, "no person found");
        // The mask must fit the photo as stored, not as shown, so that it can be laid over the
        // stored pixels directly.
        QCOMPARE(mask->size(), stored.size());
        // Written before the boxes are checked, so the picture is there to look at when one fails.
        // The row's name is used because several rows share astronaut.png.
        TestPhotos::writeOverCheckerboard(stored, *mask, QString::fromLatin1(QTest::currentDataTag()));
        for (const QRectF &box : people) {
            // A mean lets part of a box be wrong: with a mask of only 0 and 1, up to a fifth of a
            // person box may be cleared. The value is logged before the check, so it shows for
            // boxes that pass too.
            const double kept = TestPhotos::meanCoverage(*mask, turnedBox(box, turn));
            qInfo("person box %.3f,%.3f %.3fx%.3f: alpha %.2f", box.x(), box.y(), box.width(), box.height(), kept);
            QVERIFY2(kept >= 0.8, qPrintable(QStringLiteral("person box %1,%2 kept %3").arg(box.x()).arg(box.y()).arg(kept)));
        }
        for (const QRectF &box : background) {
            const double kept = TestPhotos::meanCoverage(*mask, turnedBox(box, turn));
            qInfo("background box %.3f,%.3f %.3fx%.3f: alpha %.2f", box.x(), box.y(), box.width(), box.height(), kept);
            QVERIFY2(kept <= 0.1, qPrintable(QStringLiteral("background box %1,%2 kept %3").arg(box.x()).arg(box.y()).arg(kept)));
        }
    }

    void findsNoPersonWhereThereIsNone_data()
    {
        QTest::addColumn<QString>("photo");
        // The file name doubles as the row's name. There is no column for the expected result,
        // since it is the same for each row.
        for (const char *name : {"chelsea.png", "coffee.png", "coins.png", "rocket.jpg", "motorcycle_left.png",
                                 "squirrel_cls.jpg", "fruits.jpg", "baboon.jpg", "building.jpg", "tree.png",
                                 // instruments, animals, statues and landscapes (gcompris-qt-data, tuxpaint-stamps-default)
                                 "africa.png", "america.png", "middleeast.png", "bison.png", "chameleon.png",
                                 "crocodile.png", "dragon.png", "giraffe.png", "hedgehog.png", "jaguar.png",
                                 "kangaroo.png", "koala.png", "lemur.png", "moose.png", "narwhal.png", "panda.png",
                                 "polar_bear.png", "scarlet_macaw.png", "tamarin.png", "statueofLiberty.png",
                                 "christTheRedeemer.png",
                                 "mountRushmore.png", "inukshuk.png", "pontduGard.png", "canyondeChelly.png"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void findsNoPersonWhereThereIsNone()
    {
        QFETCH(QString, photo);
        const QImage bitmap = TestPhotos::load(photo);
        QVERIFY2(!bitmap.isNull(), qPrintable(TestPhotos::path(photo) + " is missing"));
        const auto mask = personMask(ImageRequestHandler(bitmap));
        // A mask here means that the test is about to fail, so it is saved first to show what was
        // taken for a person.
        if (mask)
            TestPhotos::writeOverCheckerboard(bitmap, *mask, photo);
        QVERIFY2(!mask, "a person was found");
    }

    // People the detectors miss today, most beside people found (a photo where nobody is
    // found counts each as none kept); kept here so that the day they are found shows.
    void knownMisses_data()
    {
        QTest::addColumn<QString>("photo");
        // Boxes here must stay below a mean alpha of 0.8. One that reaches it makes the test fail
        // as an unexpected pass, and it then belongs in keepsPeopleAndClearsTheRest_data().
        QTest::addColumn<Boxes>("missed");
        QTest::newRow("street, four small people missed") << "vtest_60.png"
            << Boxes{{0.595, 0.53, 0.05, 0.19}, {0.745, 0.35, 0.03, 0.15}, {0.875, 0.37, 0.03, 0.14},
                     {0.245, 0.25, 0.025, 0.12}};
        QTest::newRow("fiddler, head bowed, at the stage's edge") << "ireland.png" << Boxes{{0.87, 0.38, 0.07, 0.22}};
        QTest::newRow("women at the group's edges, one cut by the frame") << "italy.png"
            << Boxes{{0.005, 0.35, 0.04, 0.20}, {0.83, 0.45, 0.12, 0.20}};
        QTest::newRow("drummer standing in the dark, audience from behind") << "japan.png"
            << Boxes{{0.295, 0.50, 0.03, 0.15}, {0.47, 0.80, 0.08, 0.20}};
        QTest::newRow("seated orchestra of small players") << "orchestra.png"
            << Boxes{{0.46, 0.50, 0.04, 0.20}, {0.21, 0.45, 0.04, 0.10}, {0.86, 0.20, 0.03, 0.10}};
        QTest::newRow("fireman's legs, faint") << "fireman_walking.png" << Boxes{{0.45, 0.70, 0.10, 0.12}};
    }
    void knownMisses()
    {
        QFETCH(QString, photo);
        QFETCH(Boxes, missed);
        const QImage bitmap = TestPhotos::load(photo);
        QVERIFY(!bitmap.isNull());
        const auto mask = personMask(ImageRequestHandler(bitmap));
        for (const QRectF &box : missed) {
            // With no mask there is nothing to measure, so each box counts as 0.
            const double kept = mask ? TestPhotos::meanCoverage(*mask, box) : 0.0;
            qInfo("missed person box %.3f,%.3f %.3fx%.3f: alpha %.2f", box.x(), box.y(), box.width(), box.height(), kept);
            // An expected failure covers only the next check, so it is set again for each box.
            // Continue lets the loop go on to the remaining boxes after a miss.
            QEXPECT_FAIL("", "the face and body detectors miss this person", Continue);
            QVERIFY(kept >= 0.8);
        }
    }

    // Apes, a doll and a statue in full view, which the pose and segmentation models all
    // take for people; kept here so that the day they are told apart shows.
    void knownFalsePeople_data()
    {
        QTest::addColumn<QString>("photo");
        for (const char *name : {"chimp.png", "gorilla.png", "rag_doll.png", "cabrillo.png"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void knownFalsePeople()
    {
        QFETCH(QString, photo);
        const QImage bitmap = TestPhotos::load(photo);
        QVERIFY(!bitmap.isNull());
        const auto mask = personMask(ImageRequestHandler(bitmap));
        // A mask is the usual outcome in this test, so the picture is saved to show which parts
        // were taken for a person.
        if (mask)
            TestPhotos::writeOverCheckerboard(bitmap, *mask, photo);
        // If no mask comes back, the check below passes unexpectedly and is reported as a failure:
        // the sign to move the photo to findsNoPersonWhereThereIsNone_data().
        QEXPECT_FAIL("", "the pose, face and segmentation models take this for a person", Continue);
        QVERIFY(!mask);
    }

    // A JPEG stored on its side with an EXIF tag saying so is analysed upright: the
    // person is found and the mask covers the stored pixels.
    void exifTurnedFileIsAnalysedUpright()
    {
        const QImage upright = TestPhotos::load(QStringLiteral("astronaut.png"));
        QVERIFY(!upright.isNull());
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("turned.jpg"));
        // Stored a quarter turned anticlockwise; the tag (6) says to turn it clockwise.
        QBuffer encoded;
        // The buffer has to be open for writing before the image can be saved into it.
        encoded.open(QIODevice::WriteOnly);
        // Turning by 270 clockwise is the same as a quarter turn anticlockwise.
        QVERIFY(turned(upright, 270).save(&encoded, "JPEG", 95));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(withExifOrientation(encoded.data(), 6));
        // Closing flushes the bytes to disk, so the handler, which opens the file by its path,
        // finds it complete.
        file.close();

        // No orientation is passed here: the handler has to take it from the file's tag.
        const ImageRequestHandler handler(path);
        QCOMPARE(handler.orientation(), ImageOrientation::right);
        // The sides are swapped because the bitmap stays as stored; the tag is reported beside it
        // and not applied to the pixels.
        QCOMPARE(handler.bitmap().size(), QSize(upright.height(), upright.width()));
        const auto mask = personMask(handler);
        QVERIFY2(mask, "no person found");
        QCOMPARE(mask->size(), handler.bitmap().size());
        // At 270 degrees a point (x, y) moves to (y, 1 - x), so this box is measured at x 0.05, y
        // 0.45, 0.65 wide and 0.25 high on the stored photo.
        QVERIFY(TestPhotos::meanCoverage(*mask, turnedBox(QRectF(0.30, 0.05, 0.25, 0.65), 270)) >= 0.8);
        // The upright photo's top right corner lies at the top left of the stored one: x 0, y 0,
        // 0.35 wide and 0.3 high.
        QVERIFY(TestPhotos::meanCoverage(*mask, turnedBox(QRectF(0.7, 0.0, 0.3, 0.35), 270)) <= 0.1);
    }
};

// QImage needs no window system, so the test runs with a plain QCoreApplication and works without
// a display.
QTEST_GUILESS_MAIN(TestPersonCutoutQuality)
#include "tst_PersonCutoutQuality.moc"
