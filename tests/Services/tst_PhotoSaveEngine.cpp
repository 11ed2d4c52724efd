/*
 * Saves the canvas picture, with and without a drawn stroke, through PhotoSaveEngine and checks
 * the PNG files that land in a temporary folder. The target folder is a setting in the shared
 * KeyValueStore, so initTestCase points both the store and that setting into the temporary folder
 * before a test runs. The first test awaits the coroutine directly; the other two go through
 * startSave and wait for saveFinished.
 */
#include "Platform/Photos/PhotoLibrary.h"
#include "Platform/Presentation/AssetPictures.h"
#include "Platform/Store/KeyValueStore.h"
#include "Services/PhotoSaveEngine.h"
#include "Support/ReadOnlyFolder.h"

#include <QCoroTask>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The canvas of the screen at 390 x 844: the picture (1200 x 1500) shows at 358 x 447.5
// points from (16, 76.25) on a 390 x 600 canvas, 3.352 pixels a point.
const QSizeF canvas(390, 600);

BrushStroke acrossThePicture()
{
    BrushStroke stroke;
    // Runs right along y = 200, then down along x = 360, so a horizontal and a vertical part can
    // both be sampled.
    stroke.points = {{30, 200}, {360, 200}, {360, 400}};
    stroke.color = QColor(255, 0, 255);
    stroke.lineWidth = 6;
    return stroke;
}

}

class TestPhotoSaveEngine : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString pictures() const { return m_dir.filePath(QStringLiteral("Pictures/Quivenda")); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The location is set before the first call to standard(), so that the setting below is
        // written under the temporary folder.
        KeyValueStore::setStandardLocation(m_dir.filePath("settings"));
        KeyValueStore::standard().setValue(PhotoLibrary::picturesFolderKey, pictures());
    }

    // The file is the picture at its own size, with the stroke on the pixels it covered.
    void savesWhatTheCanvasShowsAtThePicturesResolution()
    {
        PhotoSaveEngine engine;
        const QRectF shown = engine.pictureRect(canvas.width(), canvas.height());
        QCOMPARE(shown, QRectF(16, 16 + (568 - 447.5) / 2, 358, 447.5));

        const Result<QString> saved = QCoro::waitFor(engine.savePhoto({acrossThePicture()}, canvas));
        QVERIFY2(saved.hasValue(), qPrintable(saved.hasValue() ? QString() : saved.error().message));
        QCOMPARE(saved.value(), QDir(pictures()).filePath("Quivenda Photo.png"));
        const QImage photo(saved.value());
        QCOMPARE(photo.size(), AssetPictures::naturalSize(PhotoSaveEngine::canvasPicture));

        // 1200 / 358 is about 3.352 pixels a point, so canvas point (200, 200) becomes ((200 - 16)
        // * 3.352, (200 - 76.25) * 3.352), which rounds to pixel (617, 415).
        const double scale = 1200 / shown.width();
        const auto pixelOf = [&](QPointF point) { return ((point - shown.topLeft()) * scale).toPoint(); };
        QCOMPARE(photo.pixelColor(pixelOf({200, 200})), QColor(255, 0, 255));
        QCOMPARE(photo.pixelColor(pixelOf({360, 300})), QColor(255, 0, 255));
        // Three points from the line, off the stroke: the picture itself.
        const QImage picture = AssetPictures::paint(PhotoSaveEngine::canvasPicture);
        // The stroke is 6 points wide and so ends 3 points below y = 200; y = 204 lies one point,
        // over 3 pixels, past that edge.
        const QPoint off = pixelOf({200, 204});
        QCOMPARE(photo.pixelColor(off), picture.pixelColor(off));
    }

    void aSecondSaveGetsANewNameAndLeavesTheFirst()
    {
        // The test before this one leaves its file in the same folder, which would shift the
        // number expected in the second name.
        QDir(pictures()).removeRecursively();
        PhotoSaveEngine engine;
        QSignalSpy finished(&engine, &PhotoSaveEngine::saveFinished);
        QVERIFY(engine.startSave({}, canvas.width(), canvas.height()));
        QVERIFY(engine.isSaving());
        QVERIFY(!engine.startSave({}, canvas.width(), canvas.height())); // one at a time
        QVERIFY(finished.wait(10000));
        const QString first = engine.savedPath();
        QFile firstFile(first);
        QVERIFY(firstFile.open(QIODevice::ReadOnly));
        const QByteArray firstBytes = firstFile.readAll();
        firstFile.close();

        QVERIFY(engine.startSave({QVariant::fromValue(acrossThePicture())}, canvas.width(), canvas.height()));
        QVERIFY(finished.wait(10000));
        // Two saves were accepted and two signals came, so the refused call in between emitted
        // none.
        QCOMPARE(finished.count(), 2);
        QCOMPARE(finished.at(1).at(0).toBool(), true);
        QCOMPARE(QFileInfo(engine.savedPath()).fileName(), QStringLiteral("Quivenda Photo 2.png"));
        QVERIFY(firstFile.open(QIODevice::ReadOnly));
        QCOMPARE(firstFile.readAll(), firstBytes);
        QVERIFY(engine.errorMessage().isEmpty());
    }

    void aFolderThatCannotBeWrittenIsReported()
    {
        const QString readOnly = TestFolders::readOnlyFolder(m_dir.path());
        KeyValueStore::standard().setValue(PhotoLibrary::picturesFolderKey, readOnly);
        PhotoSaveEngine engine;
        QSignalSpy finished(&engine, &PhotoSaveEngine::saveFinished);
        QVERIFY(engine.startSave({}, canvas.width(), canvas.height()));
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.at(0).at(0).toBool(), false);
        QVERIFY(engine.savedPath().isEmpty());
        QVERIFY(engine.errorMessage().contains(readOnly));
        QVERIFY(!engine.isSaving());
        // The store is shared by the whole process, so the writable folder is put back.
        KeyValueStore::standard().setValue(PhotoLibrary::picturesFolderKey, pictures());
    }
};

QTEST_MAIN(TestPhotoSaveEngine)
#include "tst_PhotoSaveEngine.moc"
