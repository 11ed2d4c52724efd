#include "Platform/Photos/PhotoLibrary.h"
#include "Platform/Store/KeyValueStore.h"

#include <QCoroTask>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

class TestPhotoLibrary : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString writeFile(const QString &name, const QByteArray &content)
    {
        QFile file(m_dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(content);
        return file.fileName();
    }

    static QByteArray contentOf(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        KeyValueStore::setStandardLocation(m_dir.filePath("settings"));
    }

    void theFolderIsASettingWithAMoviesDefault()
    {
        KeyValueStore::standard().remove(PhotoLibrary::folderKey);
        const QString movies = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
        QCOMPARE(PhotoLibrary::shared().folder(), QDir(movies.isEmpty() ? QDir::homePath() : movies).filePath("Quivenda"));
        KeyValueStore::standard().setValue(PhotoLibrary::folderKey, m_dir.filePath("elsewhere"));
        QCOMPARE(PhotoLibrary::shared().folder(), m_dir.filePath("elsewhere"));
    }

    void addedVideosNeverOverwriteOneAnother()
    {
        const QString library = m_dir.filePath("library");
        KeyValueStore::standard().setValue(PhotoLibrary::folderKey, library);
        QVERIFY(QDir().mkpath(m_dir.filePath("a")) && QDir().mkpath(m_dir.filePath("b")));
        const QString first = writeFile("clip.mp4", "first");
        const Result<QString> added = QCoro::waitFor(PhotoLibrary::shared().addVideo(first));
        QVERIFY(added.hasValue());
        QCOMPARE(added.value(), QDir(library).filePath("clip.mp4"));
        // Moved, not copied.
        QVERIFY(!QFile::exists(first));
        const QString second = writeFile("a/clip.mp4", "second");
        const QString third = writeFile("b/clip.mp4", "third");
        // Started together: they must still end up under different names.
        auto one = PhotoLibrary::shared().addVideo(second);
        auto two = PhotoLibrary::shared().addVideo(third);
        QCOMPARE(QCoro::waitFor(std::move(one)).value(), QDir(library).filePath("clip 2.mp4"));
        QCOMPARE(QCoro::waitFor(std::move(two)).value(), QDir(library).filePath("clip 3.mp4"));

        QCOMPARE(QDir(library).entryList(QDir::Files), (QStringList{"clip 2.mp4", "clip 3.mp4", "clip.mp4"}));
        QCOMPARE(contentOf(QDir(library).filePath("clip.mp4")), QByteArray("first"));
        QCOMPARE(contentOf(QDir(library).filePath("clip 3.mp4")), QByteArray("third"));
        QVERIFY(!QFile::exists(second) && !QFile::exists(third));
    }

    void aVideoOnAnotherFileSystemIsCopiedThenRemoved()
    {
        // /dev/shm is a memory file system, where a rename into the library cannot go.
        QTemporaryDir elsewhere(QStringLiteral("/dev/shm/quivenda-XXXXXX"));
        struct stat here{}, there{};
        if (!elsewhere.isValid() || ::stat(QFile::encodeName(m_dir.path()), &here) != 0
            || ::stat(QFile::encodeName(elsewhere.path()), &there) != 0 || here.st_dev == there.st_dev)
            QSKIP("no second file system to move from");
        const QString library = m_dir.filePath("library-across");
        KeyValueStore::standard().setValue(PhotoLibrary::folderKey, library);
        const QString source = elsewhere.filePath("movie.mp4");
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray content(3 << 20, 'q');
        QCOMPARE(file.write(content), qint64(content.size()));
        file.close();

        const Result<QString> added = QCoro::waitFor(PhotoLibrary::shared().addVideo(source));
        QVERIFY(added.hasValue());
        QCOMPARE(contentOf(added.value()), content);
        QVERIFY(!QFile::exists(source));
        // No temporary file of the copy is left beside it.
        QCOMPARE(QDir(library).entryList(QDir::Files | QDir::Hidden), QStringList{"movie.mp4"});
    }

    void failuresAreReported_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("code");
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
        const Result<QString> added = QCoro::waitFor(PhotoLibrary::shared().addVideo(m_dir.filePath(source)));
        QVERIFY(!added.hasValue());
        QCOMPARE(added.error().domain, QStringLiteral("PhotoLibrary"));
        QCOMPARE(added.error().code, code);
        QVERIFY(!added.error().message.isEmpty());
        // What could not be moved stays where it was.
        QVERIFY(QFile::exists(m_dir.filePath("present.mp4")));
    }
};

QTEST_GUILESS_MAIN(TestPhotoLibrary)
#include "tst_PhotoLibrary.moc"
