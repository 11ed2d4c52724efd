/*
 * Checks where clip names lead and how the built-in sample clip comes into being. SampleMedia
 * keeps one folder setting for the whole process; init points it at a new, not yet created folder
 * before each test, and samplePath follows it. Loading the sample through MediaAsset creates the
 * file when it is absent, and makeIfMissing does the same directly, so tests that expect no clip
 * must check before either call.
 */
#include "Platform/Media/MediaAsset.h"
#include "Platform/Media/SampleMedia.h"
#include "Platform/Store/KeyValueStore.h"
#include "Support/MovieInspector.h"

#include <QCoroTask>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtConcurrent>
#include <QtTest>

// The app's own sample clip: where bare clip names lead, and the clip it draws and encodes
// there, read back with FFmpeg.
class tst_SampleMedia : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Worked out anew on each call, because the folder changes between tests and must not be
    // remembered.
    QString samplePath() const { return QDir(SampleMedia::folder()).filePath(SampleMedia::sampleClipName); }

private slots:
    // Qt Test calls this before every test function and again for each data row. The counter is
    // static so that it keeps rising across those calls.
    void init()
    {
        // A fresh folder per test, so each one sees the clip made or not made as it expects.
        static int count = 0;
        SampleMedia::setFolder(m_dir.filePath(QStringLiteral("samples-%1").arg(++count)));
    }

    void bareNamesLeadIntoTheSampleFolder_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        // The table is built before init picks the folder for a row, so the real path isn't known
        // yet. The <folder> mark is replaced inside the test.
        QTest::newRow("bare name") << "sample.mp4" << "<folder>/sample.mp4";
        QTest::newRow("relative folder") << "clips/a.mov" << "<folder>/clips/a.mov";
        // x/.. cancels out and the leading dot is dropped, leaving the bare name under the folder.
        QTest::newRow("dots are cleaned") << "./x/../sample.mp4" << "<folder>/sample.mp4";
        QTest::newRow("absolute stays") << "/tmp/elsewhere.mp4" << "/tmp/elsewhere.mp4";
    }
    void bareNamesLeadIntoTheSampleFolder()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        expected.replace(QStringLiteral("<folder>"), SampleMedia::folder());
        QCOMPARE(SampleMedia::resolvedPath(path), expected);
        // An asset must resolve names by the same rule, or it would open a different file from the
        // one SampleMedia makes.
        QCOMPARE(MediaAsset(path).filePath(), expected);
    }

    void theDefaultFolderIsInTheAppDataFolderBesideTheDatabase_data()
    {
        QTest::addColumn<QString>("settingsDirectory");
        QTest::addColumn<QString>("expected");
        QTest::newRow("the user's data folder")
            << QString() << QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath("Quivenda");
        QTest::newRow("QUIVENDA_SETTINGS_DIR") << m_dir.filePath("chosen") << m_dir.filePath("chosen");
    }
    void theDefaultFolderIsInTheAppDataFolderBesideTheDatabase()
    {
        QFETCH(QString, settingsDirectory);
        QFETCH(QString, expected);
        const QByteArray before = qgetenv("QUIVENDA_SETTINGS_DIR");
        // An empty column stands for the variable not being set, which selects the user's data
        // folder.
        if (settingsDirectory.isEmpty())
            qunsetenv("QUIVENDA_SETTINGS_DIR");
        else
            qputenv("QUIVENDA_SETTINGS_DIR", QFile::encodeName(settingsDirectory));
        // An empty folder name drops the one chosen by init and brings the default back into
        // force.
        SampleMedia::setFolder(QString());
        // Both paths are read while the variable still has the row's value, and compared only
        // after it is written back: a failed QCOMPARE returns at once and would skip that step.
        const QString folder = SampleMedia::folder();
        const QString database = QFileInfo(KeyValueStore::standardFolder(), KeyValueStore::databaseFileName).filePath();
        qputenv("QUIVENDA_SETTINGS_DIR", before);
        QCOMPARE(folder, QDir(expected).filePath("sample-media"));
        QCOMPARE(database, QDir(expected).filePath(KeyValueStore::databaseFileName));
    }

    void readingTheSampleClipMakesARealPortraitMovie()
    {
        QVERIFY(!QFileInfo::exists(samplePath()));
        // Loading the tracks is what creates the clip, so the check that it is absent has to come
        // first.
        const auto tracks = QCoro::waitFor(MediaAsset(SampleMedia::sampleClipName).loadTracks(MediaType::video));
        // The error is asked for only when there is no value to return.
        QVERIFY2(tracks.hasValue(), qPrintable(tracks.hasValue() ? QString() : tracks.error().message));
        QCOMPARE(tracks.value().size(), 1);
        QCOMPARE(tracks.value().first().naturalSize, QSize(720, 1280));

        const MovieInfo info = MovieInspector::inspect(samplePath());
        QVERIFY(info.isReadable);
        QCOMPARE(info.videoCodec, QStringLiteral("h264"));
        QCOMPARE(info.videoSize, QSize(720, 1280));
        QCOMPARE(info.frameRate, 30.0);
        // 3 s at 30 frames per second.
        QCOMPARE(info.videoFrameCount, qint64(90));
        QVERIFY2(qAbs(info.videoDurationSeconds - 3.0) < 1e-6, qPrintable(QString::number(info.videoDurationSeconds)));
        QVERIFY(!info.hasAudio);
        // It moves: the progress bar has filled at the end and not at the start, and the sky
        // has turned from blue towards violet.
        const QPoint barEnd(600, 1108);
        const QColor early = MovieInspector::colourAt(samplePath(), 0.0, barEnd);
        // 2.95 s is just short of the clip's end at 3.0 s, where a frame is still to be found.
        const QColor late = MovieInspector::colourAt(samplePath(), 2.95, barEnd);
        QVERIFY2(late.lightness() > early.lightness() + 60, qPrintable(early.name() + " then " + late.name()));
        const QColor skyEarly = MovieInspector::colourAt(samplePath(), 0.0, QPoint(360, 14));
        const QColor skyLate = MovieInspector::colourAt(samplePath(), 2.95, QPoint(360, 14));
        QVERIFY2(skyEarly.blue() > skyEarly.red() + 100 && skyLate.red() > skyEarly.red() + 60,
                 qPrintable(skyEarly.name() + " then " + skyLate.name()));
        // Nothing of the writing is left beside it.
        QCOMPARE(QDir(SampleMedia::folder()).entryList(QDir::Files), QStringList{SampleMedia::sampleClipName});
    }

    void theClipIsMadeOnceWhoeverAsksFirst()
    {
        // Readers on several threads at once: one writes, the others wait for the whole file.
        QList<QFuture<std::optional<ErrorValue>>> readers;
        // The path is worked out here, on the test's own thread, and each task holds its own copy.
        for (int i = 0; i < 3; ++i)
            readers.append(QtConcurrent::run([path = samplePath()] { return SampleMedia::makeIfMissing(path); }));
        // result() blocks until that reader is done, so after this loop no thread is still writing
        // and the file time below is final.
        for (QFuture<std::optional<ErrorValue>> &reader : readers)
            QVERIFY(!reader.result());
        const QDateTime written = QFileInfo(samplePath()).lastModified();
        QCOMPARE(MovieInspector::inspect(samplePath()).videoFrameCount, qint64(90));

        // With the clip in place the call must succeed without touching it; an unchanged file time
        // shows it was not written again.
        QVERIFY(!SampleMedia::makeIfMissing(samplePath()));
        QCOMPARE(QFileInfo(samplePath()).lastModified(), written);
    }

    void otherMissingFilesAreNotMade()
    {
        const QString other = QDir(SampleMedia::folder()).filePath("other.mp4");
        // Another name is no error here, just nothing to do. The failure appears only when the
        // absent file is loaded, as below.
        QVERIFY(!SampleMedia::makeIfMissing(other));
        QVERIFY(!QFileInfo::exists(other));
        // Asking for some other clip must not create the sample as a side effect either.
        QVERIFY(!QFileInfo::exists(samplePath()));
        const auto tracks = QCoro::waitFor(MediaAsset("other.mp4").loadTracks(MediaType::video));
        QVERIFY(!tracks.hasValue());
    }

    void aFolderThatCannotBeMadeIsAnError()
    {
        QFile blocker(m_dir.filePath("a-file"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // A plain file stands where a parent folder is needed, so creating the folder fails
        // whatever rights the user has.
        SampleMedia::setFolder(blocker.fileName() + "/samples");
        const std::optional<ErrorValue> error = SampleMedia::makeIfMissing(samplePath());
        QVERIFY(error);
        QCOMPARE(error->domain, QStringLiteral("Media"));
        // The message has to name the path, so that a reader can tell which folder was the
        // trouble.
        QVERIFY2(error->message.contains(blocker.fileName()), qPrintable(error->message));
    }
};

QTEST_GUILESS_MAIN(tst_SampleMedia)
#include "tst_SampleMedia.moc"
