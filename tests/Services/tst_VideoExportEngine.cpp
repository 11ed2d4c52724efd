#include "Platform/Media/SampleMedia.h"
#include "Platform/Photos/PhotoLibrary.h"
#include "Platform/Store/KeyValueStore.h"
#include "Services/VideoExportEngine.h"
#include "Support/MediaFixtures.h"
#include "Support/MovieInspector.h"

#include <QCoroTask>
#include <QDir>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct ClipEntry
{
    QString file;
    double start;
    double end;
    bool muted = false;
};

// What the frame showing at `seconds` has at the centre.
struct ColourCheck
{
    double seconds;
    QColor colour;
};

using MovieInspector::near;

const QColor red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255), white(255, 255, 255), black(0, 0, 0);

}

Q_DECLARE_METATYPE(QList<ClipEntry>)
Q_DECLARE_METATYPE(QList<ColourCheck>)
Q_DECLARE_METATYPE(ExportResolution)

class TestVideoExportEngine : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_exports;
    QString m_library;

    // Clip files are looked up by bare name in the fixture folder, which stands in for the app's
    // sample-media folder; "missing.mp4" is not there.
    VideoClip clip(const ClipEntry &entry) const
    {
        return VideoClip(QUuid::createUuid(), entry.file, entry.file, 3, entry.start, entry.end, 1, 1, entry.muted, false, 0);
    }

    ProjectItem project(const QList<ClipEntry> &entries, bool muted = false) const
    {
        QList<VideoClip> clips;
        for (const ClipEntry &entry : entries)
            clips.append(clip(entry));
        // The aspect ratio and stored resolution must not reach the export.
        return ProjectItem(QUuid::createUuid(), "Test", QDateTime::currentDateTimeUtc(), 10, AspectRatioMode::landscape16x9,
                           ExportResolution::ultraHD4K, muted, clips, {}, {}, ColorGradingModel());
    }

    Result<QUrl> run(VideoExportEngine &engine, const ProjectItem &item, ExportResolution resolution = ExportResolution::hd720p)
    {
        return QCoro::waitFor(engine.exportProject(item, resolution));
    }

    QStringList exportedFiles() const { return QDir(m_exports).entryList({"*.mp4"}, QDir::Files); }
    QStringList libraryFiles() const { return QDir(m_library).entryList(QDir::Files); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString clips = m_dir.filePath("clips");
        QVERIFY(QDir().mkpath(clips));
        QVERIFY(!MediaFixtures::colourSequence(clips, "colours.mp4", {"#FF0000", "#00FF00", "#0000FF"}, QSize(320, 240)).isEmpty());
        QVERIFY(!MediaFixtures::colourSequence(clips, "wide.mp4", {"#FFFFFF"}, QSize(640, 360)).isEmpty());
        const QString silent = MediaFixtures::testPattern(clips, "silent.mp4", QSize(400, 300), 3, false);
        QVERIFY(!silent.isEmpty());
        QVERIFY(!MediaFixtures::toneOnly(clips, "tone.m4a", 2).isEmpty());
        QVERIFY(!MediaFixtures::corruptFile(clips, "corrupt.mp4", silent).isEmpty());
        SampleMedia::setFolder(clips);

        // Exports go to the temporary folder: point it at ours so the runs leave nothing behind.
        m_exports = m_dir.filePath("tmp");
        QVERIFY(QDir().mkpath(m_exports));
        qputenv("TMPDIR", QFile::encodeName(m_exports));
        QCOMPARE(QDir::tempPath(), m_exports);
        KeyValueStore::setStandardLocation(m_dir.filePath("settings"));
        m_library = m_dir.filePath("library");
        KeyValueStore::standard().setValue(PhotoLibrary::folderKey, m_library);
    }

    void projectsComposeIntoOneMovie_data()
    {
        QTest::addColumn<QList<ClipEntry>>("clips");
        QTest::addColumn<bool>("projectMuted");
        QTest::addColumn<ExportResolution>("resolution");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qint64>("frames");
        QTest::addColumn<bool>("hasAudio");
        QTest::addColumn<QList<ColourCheck>>("checks");

        QTest::newRow("three clips, trimmed")
            << QList<ClipEntry>{{"colours.mp4", 1.0, 2.0}, {"silent.mp4", 0.5, 1.5}, {"colours.mp4", 2.0, 2.5}} << false
            << ExportResolution(ExportResolution::hd720p) << QSize(720, 1280) << qint64(150) << true
            << QList<ColourCheck>{{0.02, green}, {0.95, green}, {2.05, blue}, {2.45, blue}};
        QTest::newRow("unusable clips leave no gap")
            << QList<ClipEntry>{{"colours.mp4", 1.0, 2.0}, {"missing.mp4", 0, 3}, {"tone.m4a", 0, 1}, {"corrupt.mp4", 0, 1},
                               {"colours.mp4", 0.0, 1.0}}
            << false << ExportResolution(ExportResolution::hd720p) << QSize(720, 1280) << qint64(120) << true
            << QList<ColourCheck>{{0.9, green}, {1.02, red}, {1.95, red}};
        QTest::newRow("inverted range gives a tenth of a second from its start")
            << QList<ClipEntry>{{"colours.mp4", 2.5, 1.0}} << false << ExportResolution(ExportResolution::hd720p)
            << QSize(720, 1280) << qint64(6) << true << QList<ColourCheck>{{0.0, blue}, {0.08, blue}};
        QTest::newRow("empty range gives a tenth of a second")
            << QList<ClipEntry>{{"colours.mp4", 1.2, 1.2}, {"colours.mp4", 0.0, 0.5}} << false
            << ExportResolution(ExportResolution::hd720p) << QSize(720, 1280) << qint64(36) << true
            << QList<ColourCheck>{{0.05, green}, {0.15, red}};
        QTest::newRow("muted project has no sound")
            << QList<ClipEntry>{{"colours.mp4", 0.0, 1.0}, {"colours.mp4", 1.0, 2.0}} << true
            << ExportResolution(ExportResolution::hd720p) << QSize(720, 1280) << qint64(120) << false
            << QList<ColourCheck>{{0.5, red}, {1.5, green}};
        QTest::newRow("clips without sound or muted give no audio track")
            << QList<ClipEntry>{{"silent.mp4", 0.0, 1.0}, {"colours.mp4", 0.0, 1.0, true}} << false
            << ExportResolution(ExportResolution::hd720p) << QSize(720, 1280) << qint64(120) << false
            << QList<ColourCheck>{{1.5, red}};
        QTest::newRow("1080p, 16:9 project still portrait")
            << QList<ClipEntry>{{"colours.mp4", 0.0, 0.5}} << false << ExportResolution(ExportResolution::fullHD1080p)
            << QSize(1080, 1920) << qint64(30) << true << QList<ColourCheck>{{0.2, red}};
        QTest::newRow("4K")
            << QList<ClipEntry>{{"colours.mp4", 1.0, 1.2}} << false << ExportResolution(ExportResolution::ultraHD4K)
            << QSize(2160, 3840) << qint64(12) << true << QList<ColourCheck>{{0.1, green}};
    }
    void projectsComposeIntoOneMovie()
    {
        QFETCH(QList<ClipEntry>, clips);
        QFETCH(bool, projectMuted);
        QFETCH(ExportResolution, resolution);
        QFETCH(QSize, size);
        QFETCH(qint64, frames);
        QFETCH(bool, hasAudio);
        QFETCH(QList<ColourCheck>, checks);

        VideoExportEngine engine;
        const Result<QUrl> result = run(engine, project(clips, projectMuted), resolution);
        QVERIFY2(result.hasValue(), qPrintable(result.hasValue() ? QString() : result.error().message));
        const QString path = result.value().toLocalFile();

        const MovieInfo info = MovieInspector::inspect(path);
        QVERIFY(info.isReadable);
        QCOMPARE(info.videoSize, size);
        QCOMPARE(info.frameRate, 60.0);
        QCOMPARE(info.videoFrameCount, frames);
        QVERIFY2(qAbs(info.videoDurationSeconds - frames / 60.0) < 1e-6, qPrintable(QString::number(info.videoDurationSeconds)));
        QCOMPARE(info.hasAudio, hasAudio);
        if (hasAudio)
            QVERIFY2(qAbs(info.audioDurationSeconds - frames / 60.0) < 0.03, qPrintable(QString::number(info.audioDurationSeconds)));
        QVERIFY(info.indexAtFront);
        const QPoint centre(size.width() / 2, size.height() / 2);
        for (const ColourCheck &check : checks)
            QVERIFY2(near(MovieInspector::colourAt(path, check.seconds, centre), check.colour),
                     qPrintable(QStringLiteral("at %1 s: %2, expected %3")
                                    .arg(check.seconds)
                                    .arg(MovieInspector::colourAt(path, check.seconds, centre).name(), check.colour.name())));
    }

    void onlyMutedOrSoundlessClipsAreSilent()
    {
        VideoExportEngine engine;
        const Result<QUrl> result = run(engine, project({{"colours.mp4", 0, 1}, {"colours.mp4", 0, 1, true},
                                                         {"silent.mp4", 0, 1}, {"colours.mp4", 0, 1}}));
        QVERIFY(result.hasValue());
        const QString path = result.value().toLocalFile();
        const MovieInfo info = MovieInspector::inspect(path);
        QCOMPARE(info.videoFrameCount, qint64(240));
        QVERIFY(info.hasAudio);
        QVERIFY(MovieInspector::audioLevel(path, 0.1, 0.9) > 0.05);
        QVERIFY(MovieInspector::audioLevel(path, 1.1, 1.9) < 0.005);
        QVERIFY(MovieInspector::audioLevel(path, 2.1, 2.9) < 0.005);
        QVERIFY(MovieInspector::audioLevel(path, 3.1, 3.9) > 0.05);
        // The muted clip keeps its picture and its place.
        QVERIFY(near(MovieInspector::colourAt(path, 1.5, QPoint(360, 640)), red));
    }

    void theSampleClipIsMadeForTheBareNameTheTimelineAdds()
    {
        const QString samples = m_dir.filePath("sample-media");
        SampleMedia::setFolder(samples);
        VideoExportEngine engine;
        const Result<QUrl> result = run(engine, project({{"sample.mp4", 0, 3}}));
        SampleMedia::setFolder(m_dir.filePath("clips"));
        QVERIFY2(result.hasValue(), qPrintable(result.hasValue() ? QString() : result.error().message));
        QVERIFY(QFileInfo::exists(QDir(samples).filePath("sample.mp4")));
        const MovieInfo info = MovieInspector::inspect(result.value().toLocalFile());
        QCOMPARE(info.videoSize, QSize(720, 1280));
        QCOMPARE(info.videoFrameCount, qint64(180));
        QVERIFY(!info.hasAudio);
    }

    void wideClipsAreLetterboxed()
    {
        VideoExportEngine engine;
        const Result<QUrl> result = run(engine, project({{"wide.mp4", 0, 0.2}}), ExportResolution::fullHD1080p);
        QVERIFY(result.hasValue());
        const QString path = result.value().toLocalFile();
        QCOMPARE(MovieInspector::inspect(path).videoSize, QSize(1080, 1920));
        QVERIFY(near(MovieInspector::colourAt(path, 0, QPoint(540, 960)), white));
        QVERIFY(near(MovieInspector::colourAt(path, 0, QPoint(2, 960)), white));
        QVERIFY(near(MovieInspector::colourAt(path, 0, QPoint(540, 200)), black));
        QVERIFY(near(MovieInspector::colourAt(path, 0, QPoint(540, 1800)), black));
    }

    void aSuccessfulExportPublishesItsState()
    {
        VideoExportEngine engine;
        QSignalSpy exporting(&engine, &VideoExportEngine::isExportingChanged);
        QSignalSpy progress(&engine, &VideoExportEngine::progressChanged);
        QList<double> seen;
        connect(&engine, &VideoExportEngine::progressChanged, this, [&] { seen.append(engine.progress()); });
        const QStringList libraryBefore = libraryFiles();

        auto task = engine.exportProject(project({{"silent.mp4", 0, 1.5}, {"colours.mp4", 0, 1.5}}), ExportResolution::hd720p);
        QVERIFY(engine.isExporting());
        QCOMPARE(engine.progress(), 0.0);
        const Result<QUrl> result = QCoro::waitFor(std::move(task));

        QVERIFY(result.hasValue());
        QVERIFY(!engine.isExporting());
        QCOMPARE(exporting.count(), 2);
        QCOMPARE(engine.progress(), 1.0);
        QCOMPARE(engine.exportedUrl(), std::optional<QUrl>(result.value()));
        QVERIFY(!engine.errorMessage());
        // The timer polled on the main thread while the export ran elsewhere.
        QVERIFY2(seen.size() >= 3, qPrintable(QString::number(seen.size())));
        QVERIFY(std::is_sorted(seen.cbegin(), seen.cend()));
        QCOMPARE(seen.last(), 1.0);

        const QFileInfo file(result.value().toLocalFile());
        QCOMPARE(file.absolutePath(), m_exports);
        QVERIFY(QRegularExpression("^Quivenda_[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\.mp4$").match(file.fileName()).hasMatch());
        QCOMPARE(libraryFiles().size(), libraryBefore.size() + 1);
        QVERIFY(libraryFiles().contains(file.fileName()));
    }

    void twoExportsWriteTwoFiles()
    {
        VideoExportEngine engine;
        const ProjectItem item = project({{"colours.mp4", 0, 0.2}});
        const Result<QUrl> first = run(engine, item);
        const Result<QUrl> second = run(engine, item);
        QVERIFY(first.hasValue() && second.hasValue());
        QVERIFY(first.value() != second.value());
        QVERIFY(QFile::exists(first.value().toLocalFile()));
        QVERIFY(QFile::exists(second.value().toLocalFile()));
        QCOMPARE(engine.exportedUrl(), std::optional<QUrl>(second.value()));
    }

    void aFailedPlatformExportSetsTheErrorText()
    {
        VideoExportEngine engine;
        QSignalSpy exporting(&engine, &VideoExportEngine::isExportingChanged);
        // Every clip is skipped: the empty composition is still handed to the exporter, which refuses it.
        const Result<QUrl> failed = run(engine, project({{"missing.mp4", 0, 3}, {"tone.m4a", 0, 1}}));
        QVERIFY(!failed.hasValue());
        QCOMPARE(failed.error().domain, QStringLiteral("Media"));
        QCOMPARE(engine.errorMessage(), std::optional<QString>(failed.error().message));
        QCOMPARE(engine.property("errorMessage").toString(), failed.error().message);
        QVERIFY(!engine.isExporting());
        QCOMPARE(exporting.count(), 2);
        QCOMPARE(engine.progress(), 0.0);
        QVERIFY(!engine.exportedUrl());
        QVERIFY(exportedFiles().filter("Quivenda_").size() == exportedFiles().size());

        // No clips: refused before anything changes, the old error text stays.
        const Result<QUrl> empty = run(engine, project({}));
        QVERIFY(!empty.hasValue());
        QCOMPARE(empty.error(), (ErrorValue{"QuivendaExport", 400, "No video clips to export."}));
        QCOMPARE(exporting.count(), 2);
        QCOMPARE(engine.errorMessage(), std::optional<QString>(failed.error().message));

        // The next export clears it as it starts.
        auto next = engine.exportProject(project({{"colours.mp4", 0, 0.2}}), ExportResolution::hd720p);
        QVERIFY(!engine.errorMessage());
        QVERIFY(QCoro::waitFor(std::move(next)).hasValue());
        QVERIFY(!engine.errorMessage());
    }

    void aRangeOutsideItsFileEndsTheExportEarly()
    {
        VideoExportEngine engine;
        const Result<QUrl> result = run(engine, project({{"colours.mp4", 0, 1}, {"colours.mp4", 100, 101}}));
        QVERIFY(!result.hasValue());
        QCOMPARE(result.error().domain, QStringLiteral("Media"));
        QVERIFY(!engine.isExporting());
        QCOMPARE(engine.progress(), 0.0);
        QVERIFY(!engine.errorMessage());
    }

    void aRefusingPhotoLibraryStillSucceeds()
    {
        QFile blocker(m_dir.filePath("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        KeyValueStore::standard().setValue(PhotoLibrary::folderKey, m_dir.filePath("blocker/library"));
        VideoExportEngine engine;
        const Result<QUrl> result = run(engine, project({{"colours.mp4", 0, 0.2}}));
        KeyValueStore::standard().setValue(PhotoLibrary::folderKey, m_library);
        QVERIFY(result.hasValue());
        QCOMPARE(engine.progress(), 1.0);
        QVERIFY(!engine.isExporting());
        QVERIFY(QFile::exists(result.value().toLocalFile()));
    }

    void qmlStartsAnExportByResolutionLabel()
    {
        VideoExportEngine engine;
        QSignalSpy finished(&engine, &VideoExportEngine::exportFinished);
        QVERIFY(!engine.startExport(project({{"colours.mp4", 0, 0.2}}), "8K"));
        QVERIFY(!engine.isExporting());
        QVERIFY(engine.startExport(project({{"colours.mp4", 0, 0.2}}), "1080p Full HD"));
        QVERIFY(engine.isExporting());
        QVERIFY(finished.wait(20000));
        QCOMPARE(finished.first().first().toBool(), true);
        QCOMPARE(MovieInspector::inspect(engine.exportedUrl()->toLocalFile()).videoSize, QSize(1080, 1920));

        QVERIFY(engine.startExport(project({}), "720p HD"));
        QTRY_COMPARE(finished.count(), 2);
        QCOMPARE(finished.last().first().toBool(), false);
    }
};

QTEST_GUILESS_MAIN(TestVideoExportEngine)
#include "tst_VideoExportEngine.moc"
