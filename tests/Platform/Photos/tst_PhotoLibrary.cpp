/*
 * Exercises the shared photo library against real files in one temporary folder. The settings
 * store is redirected into that folder first, and the tests then steer the library by writing its
 * folder settings before they add anything. Adding is asynchronous, so waitFor runs a task to its
 * end, and two tasks are started before either is awaited to test name clashes. A photo gives back
 * its path or an error, while a video gives back an optional error that is empty on success. The
 * tests share the folder and the settings, so they use different subfolders and set the keys they
 * depend on themselves.
 */
#include "Platform/Photos/PhotoLibrary.h"
#include "Platform/Store/KeyValueStore.h"
#include "Support/ReadOnlyFolder.h"

#include <QCoroTask>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class TestPhotoLibrary : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Creates or replaces the file and returns its full path, or an empty string if it cannot be
    // opened. The content reaches the disk when the QFile closes at the end of the scope.
    QString writeFile(const QString &name, const QByteArray &content)
    {
        QFile file(m_dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(content);
        return file.fileName();
    }

    // A file that cannot be opened gives an empty array, so a comparison with expected text fails
    // instead of crashing.
    static QByteArray contentOf(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // QtTest runs initTestCase before the other slots, so their settings land in the temporary
        // folder and not in the user's own store.
        KeyValueStore::setStandardLocation(m_dir.filePath("settings"));
    }

    void theFolderIsASettingWithAMoviesDefault()
    {
        KeyValueStore::standard().remove(PhotoLibrary::folderKey);
        const QString movies = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
        // writableLocation returns an empty string when the system has no such folder, and then
        // the home folder is the base.
        QCOMPARE(PhotoLibrary::shared().folder(), QDir(movies.isEmpty() ? QDir::homePath() : movies).filePath("Quivenda"));
        KeyValueStore::standard().setValue(PhotoLibrary::folderKey, m_dir.filePath("elsewhere"));
        // The same shared object must give the new folder straight after the setting changes, so
        // the value cannot be fixed at first use.
        QCOMPARE(PhotoLibrary::shared().folder(), m_dir.filePath("elsewhere"));
    }

    void thePicturesFolderIsASettingWithAPicturesDefault()
    {
        KeyValueStore::standard().remove(PhotoLibrary::picturesFolderKey);
        const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        QCOMPARE(PhotoLibrary::shared().picturesFolder(),
                 QDir(pictures.isEmpty() ? QDir::homePath() : pictures).filePath("Quivenda"));
        KeyValueStore::standard().setValue(PhotoLibrary::picturesFolderKey, m_dir.filePath("pictures"));
        QCOMPARE(PhotoLibrary::shared().picturesFolder(), m_dir.filePath("pictures"));
    }

    void addedPhotosAreReadablePngsThatNeverOverwriteOneAnother()
    {
        const QString pictures = m_dir.filePath("photos");
        KeyValueStore::standard().setValue(PhotoLibrary::picturesFolderKey, pictures);
        QImage red(4, 3, QImage::Format_ARGB32);
        red.fill(Qt::red);
        QImage blue(4, 3, QImage::Format_ARGB32);
        blue.fill(Qt::blue);
        // Awaited before the others start, so this photo is sure to get the plain name and the red
        // pixels.
        const Result<QString> first = QCoro::waitFor(PhotoLibrary::shared().addPhoto(red, "Shot"));
        QVERIFY(first.hasValue());
        QCOMPARE(first.value(), QDir(pictures).filePath("Shot.png"));
        // Started together: they must still end up under different names.
        auto two = PhotoLibrary::shared().addPhoto(blue, "Shot");
        auto three = PhotoLibrary::shared().addPhoto(blue, "Shot");
        QVERIFY(QCoro::waitFor(std::move(two)).hasValue());
        QVERIFY(QCoro::waitFor(std::move(three)).hasValue());

        // No partial file is left beside them, hidden or not.
        QCOMPARE(QDir(pictures).entryList(QDir::Files | QDir::Hidden), (QStringList{"Shot 2.png", "Shot 3.png", "Shot.png"}));
        QCOMPARE(QImage(QDir(pictures).filePath("Shot.png")).pixelColor(0, 0), QColor(Qt::red));
        // Pixel (3, 2) is the last one of a 4 by 3 image, so the file holds the whole picture.
        // Both later photos are blue, so it does not matter which of them became "Shot 3".
        QCOMPARE(QImage(QDir(pictures).filePath("Shot 3.png")).pixelColor(3, 2), QColor(Qt::blue));
        // Files made through a private temporary are often readable by their owner alone. The
        // finished photo must be readable by others too.
        QVERIFY(QFileInfo(QDir(pictures).filePath("Shot.png")).permissions() & QFile::ReadOther);
    }

    void photoFailuresAreReported_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("code");
        // The parent in this path is a plain file, so no folder can be created below it. The test
        // body writes that file, since the data function only builds the path.
        QTest::newRow("folder cannot be made") << m_dir.filePath("photo-blocker/pictures") << 2;
        QTest::newRow("read-only folder") << TestFolders::readOnlyFolder(m_dir.path()) << 3;
    }
    void photoFailuresAreReported()
    {
        QFETCH(QString, folder);
        QFETCH(int, code);
        writeFile("photo-blocker", "a file where a folder should be");
        KeyValueStore::standard().setValue(PhotoLibrary::picturesFolderKey, folder);
        // Listed beforehand so that the last check can show a failed add left nothing behind,
        // hidden files included. For a folder that cannot exist, both lists are empty.
        const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        QImage image(4, 3, QImage::Format_ARGB32);
        image.fill(Qt::green);
        const Result<QString> result = QCoro::waitFor(PhotoLibrary::shared().addPhoto(image, "Shot"));
        QVERIFY(!result.hasValue());
        QCOMPARE(result.error().domain, QStringLiteral("PhotoLibrary"));
        QCOMPARE(result.error().code, code);
        // The message has to name the folder that failed, not just say that something went wrong.
        QVERIFY(result.error().message.contains(folder));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), before);
    }

    void addedVideosNeverOverwriteOneAnother()
    {
        const QString library = m_dir.filePath("library");
        KeyValueStore::standard().setValue(PhotoLibrary::folderKey, library);
        const QString first = writeFile("clip.mp4", "first");
        QVERIFY(!QCoro::waitFor(PhotoLibrary::shared().addVideo(first)));
        // The source is removed and written again with other content under the same name, so the
        // copies can be told apart by what they hold.
        QVERIFY(QFile::remove(first));
        const QString second = writeFile("clip.mp4", "second");
        // Started together: they must still end up under different names.
        auto one = PhotoLibrary::shared().addVideo(second);
        // Both tasks read the same source file while the library already holds "clip.mp4", so they
        // compete for the next free names.
        auto two = PhotoLibrary::shared().addVideo(second);
        QVERIFY(!QCoro::waitFor(std::move(one)));
        QVERIFY(!QCoro::waitFor(std::move(two)));

        // entryList sorts by name, and a blank sorts before a dot, which is why "clip 2.mp4" comes
        // ahead of "clip.mp4".
        QCOMPARE(QDir(library).entryList(QDir::Files), (QStringList{"clip 2.mp4", "clip 3.mp4", "clip.mp4"}));
        QCOMPARE(contentOf(QDir(library).filePath("clip.mp4")), QByteArray("first"));
        QCOMPARE(contentOf(QDir(library).filePath("clip 3.mp4")), QByteArray("second"));
        // Adding copies the video and leaves the source in place.
        QVERIFY(QFile::exists(second));
    }

    void failuresAreReported_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("code");
        // This name is never written to the folder, while "present.mp4" is. So code 1 stands for
        // the source and code 2 for the folder.
        QTest::newRow("missing source") << "missing.mp4" << "library-missing" << 1;
        QTest::newRow("folder cannot be made") << "present.mp4" << "blocker/library" << 2;
    }
    void failuresAreReported()
    {
        QFETCH(QString, source);
        QFETCH(QString, folder);
        QFETCH(int, code);
        writeFile("present.mp4", "x");
        writeFile("blocker", "a file where a folder should be");
        KeyValueStore::standard().setValue(PhotoLibrary::folderKey, m_dir.filePath(folder));
        const std::optional<ErrorValue> error = QCoro::waitFor(PhotoLibrary::shared().addVideo(m_dir.filePath(source)));
        QVERIFY(error);
        QCOMPARE(error->domain, QStringLiteral("PhotoLibrary"));
        QCOMPARE(error->code, code);
        QVERIFY(!error->message.isEmpty());
    }
};

// Images can be filled, saved and loaded without a GUI application, so no display is needed.
QTEST_GUILESS_MAIN(TestPhotoLibrary)
#include "tst_PhotoLibrary.moc"
