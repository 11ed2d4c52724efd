/*
 * Exports small generated movies through AssetExportSession and reads the resulting files back to
 * check their frames, colours, sound and size. The tests share the fixture files that initTestCase
 * makes in one temporary folder. Most export tests insert track ranges into a MutableComposition,
 * derive a VideoComposition from it with videoCompositionFor and pass both to exportTo, which
 * blocks until the session ends. The order matters, because the derived instruction takes its
 * length from what has been inserted so far. The cancelling and thread-priority tests drive the
 * session themselves, as they must act while it is still running.
 */
#include "Platform/Media/AssetExportSession.h"
#include "Platform/Media/MediaAsset.h"
#include "Platform/Media/MediaErrors.h"
#include "Platform/Media/PictureFit.h"
#include "Platform/Media/SampleMedia.h"
#include "Support/MediaFixtures.h"
#include "Support/MovieInspector.h"

#include <QCoroTask>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(QRect)

namespace {

// Both times are counted in 1/600 s, so the ranges used here are whole counts: 0.3 s is 180. One
// frame at 60 per second is 10 counts, which lets cuts fall exactly on frame boundaries.
MediaTimeRange range(double start, double duration)
{
    return {MediaTime::fromSeconds(start, 600), MediaTime::fromSeconds(duration, 600)};
}

// Blocks until the tracks are loaded. A missing track ends the whole program through qFatal, since
// QVERIFY returns without a value and so can't be used in a function that returns one.
AssetTrack firstTrack(const QString &path, MediaType type)
{
    auto tracks = QCoro::waitFor(MediaAsset(path).loadTracks(type));
    if (!tracks.hasValue() || tracks.value().isEmpty())
        qFatal("fixture %s has no track of the wanted kind", qPrintable(path));
    return tracks.value().first();
}

// Call this after the last video insert: the single instruction runs from zero to the track's
// duration at this moment, and a range added later would lie outside it. The composition must
// already have a video track, though it may be empty. The frame duration of 1/60 s sets the output
// to 60 frames per second.
VideoComposition videoCompositionFor(const MutableComposition &composition, QSize renderSize)
{
    const CompositionTrack *video = composition.track(MediaType::video);
    VideoCompositionInstruction instruction{{MediaTime::zero(), video->duration()}, {{video->trackID()}}};
    return VideoComposition{renderSize, MediaTime(1, 60), {instruction}};
}

// The end state of a session, kept by value because the session itself goes away when exportTo
// returns.
struct Finished
{
    AssetExportSession::Status status;
    std::optional<ErrorValue> error;
    float progress;
};

// Runs one export from start to finish. Failure is reported through the returned status and error
// rather than by stopping the test, so callers can also use it for exports that are meant to fail.
Finished exportTo(const MutableComposition &composition, const VideoComposition &video, const QString &path,
                  ExportPreset preset = ExportPreset::preset1920x1080)
{
    auto session = AssetExportSession::create(composition, preset);
    session->setOutputPath(path);
    session->setOutputFileType(AssetExportSession::FileType::mpeg4);
    session->setVideoComposition(video);
    session->setShouldOptimizeForNetworkUse(true);
    QCoro::waitFor(session->exportAsynchronously());
    return {session->status(), session->error(), session->progress()};
}

using MovieInspector::near;

// The nice value of each of this process's threads, by thread id (Linux).
QMap<int, int> threadNiceValues()
{
    QMap<int, int> values;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks.filePath(tid + QStringLiteral("/stat")));
        // A thread can end between the folder listing and this open, so a file that has gone is
        // skipped rather than treated as an error.
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        // The fields after the command name, which ends at the last ')', start at field 3.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        // Index 0 holds field 3, so index 16 is field 19, the nice value in Linux's stat layout. A
        // shorter line is left out of the map.
        if (fields.size() > 16)
            values.insert(tid.toInt(), fields[16].toInt());
    }
    return values;
}

}

// Each slot with a matching _data function runs once per row of that table. Tests write under
// different file names in the shared folder, so an output found there comes from the test that
// names it.
class TestAssetExportSession : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // These five paths are filled in by initTestCase and only read afterwards.
    QString m_colours;
    QString m_wide;
    QString m_silent;
    QString m_tone;
    QString m_corrupt;

    QString outputPath(const QString &name) const { return m_dir.filePath(name); }

private slots:
    // Qt Test calls this once before the other slots, and a failure here keeps them from running.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Each colour lasts one second, so red starts at 0, green at 1 and blue at 2. The export
        // tests pick their ranges by these times.
        m_colours = MediaFixtures::colourSequence(m_dir.path(), "colours.mp4", {"#FF0000", "#00FF00", "#0000FF"}, QSize(320, 240));
        m_wide = MediaFixtures::colourSequence(m_dir.path(), "wide.mp4", {"#FFFFFF"}, QSize(640, 360), 1.0);
        m_silent = MediaFixtures::testPattern(m_dir.path(), "silent.mp4", QSize(400, 300), 2, false);
        m_tone = MediaFixtures::toneOnly(m_dir.path(), "tone.m4a", 1);
        // Made from the colours movie, so that one has to exist first.
        m_corrupt = MediaFixtures::corruptFile(m_dir.path(), "corrupt.mp4", m_colours);
        QVERIFY(!m_colours.isEmpty() && !m_wide.isEmpty() && !m_silent.isEmpty() && !m_tone.isEmpty() && !m_corrupt.isEmpty());
    }

    void assetsFindTheirTracks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("videoTracks");
        QTest::addColumn<int>("audioTracks");
        QTest::newRow("picture and sound") << "colours.mp4" << 1 << 1;
        QTest::newRow("picture only") << "silent.mp4" << 1 << 0;
        QTest::newRow("sound only") << "tone.m4a" << 0 << 1;
    }
    void assetsFindTheirTracks()
    {
        QFETCH(QString, name);
        QFETCH(int, videoTracks);
        QFETCH(int, audioTracks);
        // A bare name is looked up in the app's sample-media folder.
        SampleMedia::setFolder(m_dir.path());
        // The name is resolved while the folder is set. The folder is reset before filePath() is
        // read, so the comparison also shows that an asset keeps the path it was built with.
        const MediaAsset asset(name);
        SampleMedia::setFolder(QString());
        QCOMPARE(asset.filePath(), m_dir.filePath(name));

        const auto video = QCoro::waitFor(asset.loadTracks(MediaType::video));
        const auto audio = QCoro::waitFor(asset.loadTracks(MediaType::audio));
        QVERIFY(video.hasValue() && audio.hasValue());
        QCOMPARE(video.value().size(), videoTracks);
        QCOMPARE(audio.value().size(), audioTracks);
        // The sound-only row has an empty video list, on which first() must not be called.
        if (videoTracks > 0) {
            QVERIFY(!video.value().first().naturalSize.isEmpty());
            QVERIFY(video.value().first().timeRange.duration > MediaTime::zero());
        }
    }

    // The isFile column tells which kind of error to expect: true for paths that get as far as
    // being opened as media, false for those turned down beforehand. A missing file counts as the
    // first kind.
    void unreadableFilesFailToLoad_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("isFile");
        QTest::newRow("missing") << m_dir.filePath("sample.mp4") << true;
        QTest::newRow("corrupt") << m_corrupt << true;
        // Not handed to FFmpeg at all: a pipe would block its open until a writer came.
        QTest::newRow("folder") << m_dir.path() << false;
        QTest::newRow("device") << QStringLiteral("/dev/zero") << false;
    }
    void unreadableFilesFailToLoad()
    {
        QFETCH(QString, path);
        QFETCH(bool, isFile);
        const auto tracks = QCoro::waitFor(MediaAsset(path).loadTracks(MediaType::video));
        QVERIFY(!tracks.hasValue());
        QCOMPARE(tracks.error().domain, QStringLiteral("Media"));
        // FFmpeg's own error codes are negative, so the sign shows that the failure came from its
        // attempt to open the file. Folders and devices get the named code instead.
        if (isFile)
            QVERIFY(tracks.error().code < 0);
        else
            QCOMPARE(tracks.error().code, int(MediaErrors::notARegularFile));
        QVERIFY2(tracks.error().message.contains(path), qPrintable(tracks.error().message));
    }

    // The picture is scaled until one side meets the frame, then centred. For 320 x 240 in 720 x
    // 1280 the scale is 2.25, giving 720 x 540, and (1280 - 540) / 2 puts the top at row 370.
    void pictureFitsWithItsAspectKept_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("16:9 into portrait 1080p") << QSize(1920, 1080) << QSize(1080, 1920) << QRect(0, 656, 1080, 608);
        // The exact height would be 2160 * 9 / 16 = 1215. The expected rectangle has the even
        // height 1216, which leaves equal bars of 1312 rows above and below.
        QTest::newRow("16:9 into portrait 4K") << QSize(1920, 1080) << QSize(2160, 3840) << QRect(0, 1312, 2160, 1216);
        QTest::newRow("portrait fills portrait") << QSize(1080, 1920) << QSize(720, 1280) << QRect(0, 0, 720, 1280);
        QTest::newRow("4:3 into portrait 720p") << QSize(320, 240) << QSize(720, 1280) << QRect(0, 370, 720, 540);
        // Here the height is the limit: the picture already fills 400 rows at its own size, so the
        // bars go left and right, (400 - 100) / 2 = 150 columns each.
        QTest::newRow("tall into square") << QSize(100, 400) << QSize(400, 400) << QRect(150, 0, 100, 400);
    }
    void pictureFitsWithItsAspectKept()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, frame);
        QFETCH(QRect, expected);
        QCOMPARE(PictureFit::fittedRect(picture, frame), expected);
    }

    // A preset's limit applies in either orientation: 1080 x 1920 passes the 1920 x 1080 preset
    // unchanged.
    void presetsCapTheOutputButNeverEnlargeIt()
    {
        QCOMPARE(ExportPresets::outputSize(QSize(720, 1280), ExportPreset::preset1920x1080), QSize(720, 1280));
        QCOMPARE(ExportPresets::outputSize(QSize(1080, 1920), ExportPreset::preset1920x1080), QSize(1080, 1920));
        QCOMPARE(ExportPresets::outputSize(QSize(2160, 3840), ExportPreset::preset3840x2160), QSize(2160, 3840));
        QCOMPARE(ExportPresets::outputSize(QSize(2160, 3840), ExportPreset::preset1920x1080), QSize(1080, 1920));
        // Only the width is over the limit. Scaling by 3840 / 4000 = 0.96 brings the height to
        // 1920, below the 2160 allowed, so the shape is kept rather than the box filled.
        QCOMPARE(ExportPresets::outputSize(QSize(4000, 2000), ExportPreset::preset3840x2160), QSize(3840, 1920));
    }

    // The movie is 1.0 s of green, 0.5 s of pattern and 0.3 s of red, 1.8 s in all. The cuts at
    // 1.0 and 1.5 s decide where the colours and sound are sampled below.
    void exportsRangesInOrderIntoOneMovie()
    {
        MutableComposition composition;
        CompositionTrack *video = composition.addMutableTrack(MediaType::video);
        CompositionTrack *audio = composition.addMutableTrack(MediaType::audio);
        const AssetTrack colours = firstTrack(m_colours, MediaType::video);
        const AssetTrack silent = firstTrack(m_silent, MediaType::video);
        // Green second, then the pattern, then the red start: order and trimming both show.
        QVERIFY(!video->insertTimeRange(range(1.0, 1.0), colours, MediaTime::zero()));
        // Sound is given for the first second only, which leaves 0.8 s that the export has to fill
        // with silence.
        QVERIFY(!audio->insertTimeRange(range(1.0, 1.0), firstTrack(m_colours, MediaType::audio), MediaTime::zero()));
        // Inserting at the track's current duration appends the range, so the order of these calls
        // is the order in the movie.
        QVERIFY(!video->insertTimeRange(range(0.5, 0.5), silent, video->duration()));
        QVERIFY(!video->insertTimeRange(range(0.0, 0.3), colours, video->duration()));

        const QString path = outputPath("ordered.mp4");
        const Finished result = exportTo(composition, videoCompositionFor(composition, QSize(720, 1280)), path);
        QCOMPARE(result.status, AssetExportSession::Status::completed);
        QVERIFY(!result.error);
        QCOMPARE(result.progress, 1.0f);

        const MovieInfo info = MovieInspector::inspect(path);
        QVERIFY(info.isReadable);
        QCOMPARE(info.videoSize, QSize(720, 1280));
        QCOMPARE(info.frameRate, 60.0);
        QCOMPARE(info.videoCodec, QStringLiteral("h264"));
        QCOMPARE(info.pixelFormat, QStringLiteral("yuv420p"));
        // 1.8 s at 60 frames per second is 108 frames; a frame lost or doubled at a cut would
        // change the count.
        QCOMPARE(info.videoFrameCount, qint64(108));
        QVERIFY2(qAbs(info.videoDurationSeconds - 1.8) <= 1.0 / 60, qPrintable(QString::number(info.videoDurationSeconds)));
        QVERIFY(info.hasAudio);
        QCOMPARE(info.audioCodec, QStringLiteral("aac"));
        // The sound must last as long as the picture, not just the one second inserted. The
        // tolerance is wider than for video because AAC stores sound in blocks of fixed length.
        QVERIFY2(qAbs(info.audioDurationSeconds - 1.8) < 0.05, qPrintable(QString::number(info.audioDurationSeconds)));
        // Follows from the network-use setting in exportTo: the index has to come before the media
        // data so that playback can start before the whole file has arrived.
        QVERIFY(info.indexAtFront);

        const QPoint centre(360, 640);
        QVERIFY(near(MovieInspector::colourAt(path, 0.0, centre), QColor(0, 255, 0)));
        // Sampled shortly before the cut at 1.0 s, to catch a second clip that starts too early.
        QVERIFY(near(MovieInspector::colourAt(path, 0.95, centre), QColor(0, 255, 0)));
        QVERIFY(near(MovieInspector::colourAt(path, 1.6, centre), QColor(255, 0, 0)));
        // The pattern's picture sits between the two colours; it is neither of them.
        const QColor pattern = MovieInspector::colourAt(path, 1.2, QPoint(360, 500));
        QVERIFY(!near(pattern, QColor(0, 255, 0)) && !near(pattern, QColor(255, 0, 0)));
        // The sound plays under the green second and is silence after it.
        // lavfi's sine has an amplitude of 1/8, an RMS level of about 0.088.
        QVERIFY(MovieInspector::audioLevel(path, 0.1, 0.9) > 0.05);
        // The window stays 0.1 s clear of both the end of the tone and the end of the movie, so
        // that encoder blocks overlapping those points don't disturb the level.
        QVERIFY(MovieInspector::audioLevel(path, 1.1, 1.7) < 0.01);
    }

    // A 640 x 360 picture in a 1080 x 1920 frame becomes 1080 x 608, starting at row 656. The
    // sample points test its middle, its outer edges and the bars.
    void wideClipsAreLetterboxedNotCropped()
    {
        MutableComposition composition;
        CompositionTrack *video = composition.addMutableTrack(MediaType::video);
        // Left empty on purpose, for the check below that no audio stream is written.
        composition.addMutableTrack(MediaType::audio);
        QVERIFY(!video->insertTimeRange(range(0, 0.2), firstTrack(m_wide, MediaType::video), MediaTime::zero()));
        const QString path = outputPath("letterbox.mp4");
        QCOMPARE(exportTo(composition, videoCompositionFor(composition, QSize(1080, 1920)), path).status,
                 AssetExportSession::Status::completed);

        const MovieInfo info = MovieInspector::inspect(path);
        QCOMPARE(info.videoSize, QSize(1080, 1920));
        QVERIFY2(!info.hasAudio, "an empty audio track gives no audio stream");
        const QColor white(255, 255, 255), black(0, 0, 0);
        QVERIFY(near(MovieInspector::colourAt(path, 0, QPoint(540, 960)), white));
        // Column 4, and column 1075 in the next check, lie close to the frame's sides, so the
        // picture must span the full width.
        QVERIFY(near(MovieInspector::colourAt(path, 0, QPoint(4, 960)), white));
        QVERIFY(near(MovieInspector::colourAt(path, 0, QPoint(1075, 700)), white));
        QVERIFY(near(MovieInspector::colourAt(path, 0, QPoint(540, 300)), black));
        QVERIFY(near(MovieInspector::colourAt(path, 0, QPoint(540, 1700)), black));
        // Row 640 is only 16 rows above the picture's top edge at 656. A picture drawn too tall
        // would show white here.
        QVERIFY(near(MovieInspector::colourAt(path, 0, QPoint(540, 640)), black));
    }

    // Output frames are reused: the bars of a wider picture must not keep an earlier, taller one.
    void barsFollowEachPicturesShape()
    {
        MutableComposition composition;
        CompositionTrack *video = composition.addMutableTrack(MediaType::video);
        QVERIFY(!video->insertTimeRange(range(0, 0.5), firstTrack(m_colours, MediaType::video), MediaTime::zero()));
        // The taller 4:3 picture has to come first, so that the wide one follows it into frames
        // that may still hold its rows.
        QVERIFY(!video->insertTimeRange(range(0, 0.5), firstTrack(m_wide, MediaType::video), video->duration()));
        const QString path = outputPath("shapes.mp4");
        QCOMPARE(exportTo(composition, videoCompositionFor(composition, QSize(720, 1280)), path).status,
                 AssetExportSession::Status::completed);
        // 4:3 covers rows 370 to 910 of the 720 x 1280 frame, 16:9 only rows 438 to 842.
        const QPoint betweenBars(360, 400);
        // Row 400 lies inside the 4:3 picture but in the upper bar of the 16:9 one. The same point
        // must therefore be red before the cut at 0.5 s and black after it.
        QVERIFY(near(MovieInspector::colourAt(path, 0.25, betweenBars), QColor(255, 0, 0)));
        QVERIFY(near(MovieInspector::colourAt(path, 0.9, betweenBars), QColor(0, 0, 0)));
        // Rules out a frame that is black throughout: the wide clip really is showing at this
        // time.
        QVERIFY(near(MovieInspector::colourAt(path, 0.9, QPoint(360, 640)), QColor(255, 255, 255)));
    }

    void theSmallPresetScalesLargeRendersDown()
    {
        MutableComposition composition;
        CompositionTrack *video = composition.addMutableTrack(MediaType::video);
        QVERIFY(!video->insertTimeRange(range(0, 0.1), firstTrack(m_silent, MediaType::video), MediaTime::zero()));
        const QString path = outputPath("capped.mp4");
        // The render size of 2400 x 1350 exceeds exportTo's default preset and is scaled by 0.8 to
        // 1920 x 1080. The frame count is not affected: 0.1 s at 60 per second gives 6.
        QCOMPARE(exportTo(composition, videoCompositionFor(composition, QSize(2400, 1350)), path).status,
                 AssetExportSession::Status::completed);
        const MovieInfo info = MovieInspector::inspect(path);
        QCOMPARE(info.videoSize, QSize(1920, 1080));
        QCOMPARE(info.videoFrameCount, qint64(6));
    }

    // The code column holds the plain number expected in the session's error, so renumbering those
    // errors breaks these rows.
    void exportsThatCannotRunFailAndLeaveNoFile_data()
    {
        QTest::addColumn<bool>("withVideo");
        QTest::addColumn<bool>("coverAll");
        QTest::addColumn<int>("code");
        QTest::newRow("no video at all") << false << true << 3;
        QTest::newRow("instruction too short") << true << false << 4;
    }
    void exportsThatCannotRunFailAndLeaveNoFile()
    {
        QFETCH(bool, withVideo);
        QFETCH(bool, coverAll);
        QFETCH(int, code);
        MutableComposition composition;
        CompositionTrack *video = composition.addMutableTrack(MediaType::video);
        CompositionTrack *audio = composition.addMutableTrack(MediaType::audio);
        // Both rows have sound, so the row without video is refused for its missing picture and
        // not because the composition is empty.
        QVERIFY(!audio->insertTimeRange(range(0, 0.5), firstTrack(m_tone, MediaType::audio), MediaTime::zero()));
        if (withVideo)
            QVERIFY(!video->insertTimeRange(range(0, 0.5), firstTrack(m_silent, MediaType::video), MediaTime::zero()));
        VideoComposition instructions = videoCompositionFor(composition, QSize(720, 1280));
        // Cuts the instruction to 0.1 s while the video track runs for 0.5 s, leaving the rest
        // without one.
        if (!coverAll)
            instructions.instructions.first().timeRange.duration = MediaTime(1, 10);

        // The row's name goes into the file name, for example refused-no-video-at-all.mp4, so a
        // file left by one row can't be mistaken for the other's.
        const QString path = outputPath(QStringLiteral("refused-%1.mp4").arg(QTest::currentDataTag()).replace(' ', '-'));
        const Finished result = exportTo(composition, instructions, path);
        QCOMPARE(result.status, AssetExportSession::Status::failed);
        QVERIFY(result.error);
        QCOMPARE(result.error->domain, QStringLiteral("Media"));
        QCOMPARE(result.error->code, code);
        QVERIFY(!QFile::exists(path));
    }

    void aCancelledExportEndsCancelledWithoutAFile()
    {
        MutableComposition composition;
        CompositionTrack *video = composition.addMutableTrack(MediaType::video);
        QVERIFY(!video->insertTimeRange(range(0, 2), firstTrack(m_silent, MediaType::video), MediaTime::zero()));
        auto session = AssetExportSession::create(composition, ExportPreset::preset1920x1080);
        const QString path = outputPath("cancelled.mp4");
        session->setOutputPath(path);
        session->setOutputFileType(AssetExportSession::FileType::mpeg4);
        session->setVideoComposition(videoCompositionFor(composition, QSize(1080, 1920)));
        auto running = session->exportAsynchronously();
        // The status has to change as soon as the export is started, before the task is waited
        // for.
        QCOMPARE(session->status(), AssetExportSession::Status::exporting);
        session->cancelExport();
        // Cancelling is a request, and the session is finished only once this wait returns. The
        // checks on its status and file have to come after it.
        QCoro::waitFor(std::move(running));
        QCOMPARE(session->status(), AssetExportSession::Status::cancelled);
        // Cancelling sets an error as well, so the status is what tells a cancelled export from a
        // failed one.
        QVERIFY(session->error());
        QVERIFY(!QFile::exists(path));
    }

    void theExportRunsNicerThanTheCallingThread()
    {
        // On Linux the main thread's id equals the process id, which makes this the calling
        // thread's own value. It is read before the export starts, as the baseline for the check
        // that exporting leaves it alone.
        const int callerNice = threadNiceValues().value(int(QCoreApplication::applicationPid()));
        MutableComposition composition;
        CompositionTrack *video = composition.addMutableTrack(MediaType::video);
        // Three seconds make 180 frames, enough work for the export to be still under way when the
        // threads are listed.
        QVERIFY(!video->insertTimeRange(range(0, 3), firstTrack(m_silent, MediaType::video), MediaTime::zero()));
        auto session = AssetExportSession::create(composition, ExportPreset::preset1920x1080);
        session->setOutputPath(outputPath("nice.mp4"));
        session->setOutputFileType(AssetExportSession::FileType::mpeg4);
        session->setVideoComposition(videoCompositionFor(composition, QSize(1080, 1920)));
        auto running = session->exportAsynchronously();
        // Progress above zero means frames are going through, so the worker and codec threads
        // exist by then. The status test ends the wait early if the export stops without making
        // progress.
        QTRY_VERIFY_WITH_TIMEOUT(session->progress() > 0 || session->status() != AssetExportSession::Status::exporting, 30000);
        const QMap<int, int> during = threadNiceValues();
        // The threads have been recorded, so the rest of the movie is not needed.
        session->cancelExport();
        QCoro::waitFor(std::move(running));

        QCOMPARE(during.value(int(QCoreApplication::applicationPid())), callerNice);
        // The session's worker and the encoder's, decoder's and scaler's threads it made.
        const qsizetype nicer = std::count_if(during.cbegin(), during.cend(), [callerNice](int nice) {
            // The bar rises with the caller: 10 for a caller at 0, but 15 for one already at 15,
            // since new threads inherit that value.
            return nice >= std::max(callerNice, 10);
        });
        QVERIFY2(nicer >= 3, qPrintable(QStringLiteral("%1 of %2 threads run at nice 10").arg(nicer).arg(during.size())));
    }
};

// Supplies a main() with a QCoreApplication and no GUI, so the tests need no display.
QTEST_GUILESS_MAIN(TestAssetExportSession)
#include "tst_AssetExportSession.moc"
