/*
 * Runs whole exports through VideoExportEngine and inspects the movies they write. initTestCase()
 * makes the source clips once and points sample media, the temporary folder and the photo library
 * at subfolders of one temporary directory, which all tests share. A test lists ClipEntry values,
 * project() turns them into a ProjectItem, and the test either waits in run() for the result or
 * calls startExport() and waits for exportFinished. MovieInspector then reads size, frame count,
 * colours and sound level back from the file. Tests that redirect a shared folder point it back
 * afterwards.
 */
#include "Platform/Media/SampleMedia.h"
#include "Platform/Photos/PhotoLibrary.h"
#include "Platform/Speech/SpeechRecognizer.h"
#include "Platform/Store/KeyValueStore.h"
#include "Services/VideoExportEngine.h"
#include "Support/MediaFixtures.h"
#include "Support/MovieInspector.h"

#include <QCoroTask>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One timeline clip, cut down to what the tests vary. Brace lists in the data rows fill it in this
// order, so {"colours.mp4", 0.0, 1.0, true} is a muted clip.
struct ClipEntry
{
    QString file;
    // Seconds within the source file. Rows may put the end before the start or far past the end of
    // the file, because the engine has to cope with both.
    double start;
    double end;
    bool muted = false;
};

// What the frame showing at `seconds` has at the centre.
struct ColourCheck
{
    // Seconds in the exported movie, not in the source: for a clip cut from 1.0 to 2.0 and placed
    // first, 0.95 here shows source time 1.95.
    double seconds;
    QColor colour;
};

using MovieInspector::near;

// Compared through near() and not for equality, since video encoding does not give back exact RGB
// values.
const QColor red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255), white(255, 255, 255), black(0, 0, 0);

}

// Lets QTest carry the list in a data column, which needs a known meta type. The macro specialises
// a Qt template, so it has to stand outside the unnamed namespace and before the first addColumn()
// that uses the type.
Q_DECLARE_METATYPE(QList<ClipEntry>)
// What the output frame has at a point.
struct PointCheck
{
    // Pixels of the output frame, counted from its top left corner.
    QPoint point;
    QColor colour;
};

Q_DECLARE_METATYPE(QList<ColourCheck>)
Q_DECLARE_METATYPE(QList<PointCheck>)
Q_DECLARE_METATYPE(ExportResolution)

class TestVideoExportEngine : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The temporary folder during the run: a movie is written here first and moves to m_library
    // only when the export succeeds.
    QString m_exports;
    QString m_library;

    // Clip files are looked up by bare name in the fixture folder, which stands in for the app's
    // sample-media folder; "missing.mp4" is not there.
    VideoClip clip(const ClipEntry &entry) const
    {
        // File, range and mute flag come from the entry; the other values are the same for each
        // clip, and the id is new each time, so two entries for one file are still two clips.
        return VideoClip(QUuid::createUuid(), entry.file, entry.file, 3, entry.start, entry.end, 1, 1, entry.muted, false, 0);
    }

    // `muted` silences the whole project, apart from the mute flag each clip carries itself.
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
        // waitFor() runs an event loop while it blocks, so the engine's timers and queued calls on
        // this thread still get their turn during the export.
        return QCoro::waitFor(engine.exportProject(item, resolution));
    }

    // Runs one test function of this program as the unprivileged user "nobody", with the
    // temporary folder back at the system's, so that it makes its fixtures in a folder it owns.
    // The program runs from a copy that user can reach, wherever the build lies.
    void runAsUnprivilegedUser(const QString &testFunction)
    {
        // The path is spelled out because TMPDIR by now points into m_dir, a folder that only its
        // owner may enter.
        QTemporaryDir reachable(QStringLiteral("/tmp/quivenda-unprivileged-XXXXXX"));
        QVERIFY(reachable.isValid());
        const QFile::Permissions everyoneRuns = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
            | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        // QTemporaryDir makes its folder for the owner alone; without read and execute rights for
        // others the child could not reach the program in it.
        QVERIFY(QFile::setPermissions(reachable.path(), everyoneRuns));
        const QString program = reachable.filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), program));
        QVERIFY(QFile::setPermissions(program, everyoneRuns));

        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The inherited value names a folder under this process's m_dir. The child could create
        // nothing there, and its own m_dir would be invalid from the start.
        environment.remove("TMPDIR");
        child.setProcessEnvironment(environment);
        // Both streams end up in one buffer, so the failure message below shows everything the
        // child printed.
        child.setProcessChannelMode(QProcess::MergedChannels);
        // The current folder may be closed to the other user, whereas the root folder can be
        // entered by anyone.
        child.setWorkingDirectory(QDir::rootPath());
        // Changing the ids needs root, so callers check geteuid() first. Clearing the groups
        // matters as well: root's extra groups would otherwise stay with the child and could still
        // open folders to it.
        child.start("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", "--", program, testFunction});
        // Two minutes, because the child runs initTestCase() too and makes all the fixtures again
        // before its one test.
        QVERIFY2(child.waitForFinished(120000), "the unprivileged run did not finish");
        const QByteArray output = child.readAll();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
        // An exit code of 0 does not prove that the test ran, since a skipped test gives 0 as
        // well. section() cuts off the row name: "aFailedSaveIsAFailedExport:library folder not
        // writable" is looked up as "aFailedSaveIsAFailedExport".
        QVERIFY2(output.contains("PASS   : TestVideoExportEngine::" + testFunction.section(':', 0, 0).toUtf8()), output.constData());
    }

    QStringList exportedFiles() const { return QDir(m_exports).entryList({"*.mp4"}, QDir::Files); }
    QStringList libraryFiles() const { return QDir(m_library).entryList(QDir::Files); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString clips = m_dir.filePath("clips");
        QVERIFY(QDir().mkpath(clips));
        // Each colour lasts one second: red from 0 to 1, green from 1 to 2, blue from 2 to 3. The
        // file also has sound. Most colour checks below are worked out from this.
        QVERIFY(!MediaFixtures::colourSequence(clips, "colours.mp4", {"#FF0000", "#00FF00", "#0000FF"}, QSize(320, 240)).isEmpty());
        QVERIFY(!MediaFixtures::colourSequence(clips, "wide.mp4", {"#FFFFFF"}, QSize(640, 360)).isEmpty());
        // Three seconds of picture with no sound track. Its path is kept because the corrupt file
        // is made from it.
        const QString silent = MediaFixtures::testPattern(clips, "silent.mp4", QSize(400, 300), 3, false);
        QVERIFY(!silent.isEmpty());
        QVERIFY(!MediaFixtures::toneOnly(clips, "tone.m4a", 2).isEmpty());
        QVERIFY(!MediaFixtures::corruptFile(clips, "corrupt.mp4", silent).isEmpty());
        // Red and green on top, blue and white below, so that each turn of the picture gives a
        // different set of corners. The rotated files are made from this one and must come after
        // it.
        const QString quarters = MediaFixtures::quarters(clips, "quarters.mp4", QSize(320, 180));
        QVERIFY(!quarters.isEmpty());
        for (int rotate : {90, 180, 270})
            QVERIFY(!MediaFixtures::withRotation(clips, QStringLiteral("rotate%1.mp4").arg(rotate), quarters, rotate).isEmpty());
        // Files no clip can use: nothing, no bytes, a picture, a folder and a pipe (which a
        // plain open would wait on for ever).
        QFile empty(QDir(clips).filePath("empty.mp4"));
        // Opening for writing is what creates the file; closed at once, it stays at zero bytes.
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        QVERIFY(MediaFixtures::runFfmpeg({"-f", "lavfi", "-i", "color=red:s=64x64", "-frames:v", "1", QDir(clips).filePath("photo.png")}));
        QVERIFY(QDir(clips).mkdir("folder.mp4"));
        QVERIFY(mkfifo(QFile::encodeName(QDir(clips).filePath("pipe.mp4")).constData(), 0600) == 0);
        // A movie with its index in front, cut off halfway: its header still promises 3 s.
        const QString indexed = MediaFixtures::withIndexAtFront(clips, "indexed.mp4", QDir(clips).filePath("colours.mp4"));
        // The index has to be in front before the cut. At the end of the file it would be lost
        // with the second half, and the movie could not be opened at all.
        QVERIFY(!indexed.isEmpty());
        QVERIFY(!MediaFixtures::cutOff(clips, "half.mp4", indexed, 0.5).isEmpty());
        // 4 s of picture whose sound plays 0-1 s, then skips 2 s and plays 3-4 s.
        QVERIFY(MediaFixtures::runFfmpeg({"-f", "lavfi", "-i", "color=c=red:s=320x240:r=30:d=4", "-f", "lavfi", "-i",
                                          "sine=frequency=440:sample_rate=48000:duration=2", "-filter_complex",
                                          "[1:a]asetpts='if(gte(T,1),PTS+2/TB,PTS)'[a]", "-map", "0:v", "-map", "[a]",
                                          "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "pcm_s16le",
                                          QDir(clips).filePath("skipping.mkv")}));
        // 14 s of picture whose sound plays 0-1 s, then leaps 30 s ahead (a damaged time stamp).
        QVERIFY(MediaFixtures::runFfmpeg({"-f", "lavfi", "-i", "color=c=red:s=320x240:r=30:d=14", "-f", "lavfi", "-i",
                                          "sine=frequency=440:sample_rate=48000:duration=2", "-filter_complex",
                                          "[1:a]asetpts='if(gte(T,1),PTS+30/TB,PTS)'[a]", "-map", "0:v", "-map", "[a]",
                                          "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "pcm_s16le",
                                          QDir(clips).filePath("leaping.mkv")}));
        SampleMedia::setFolder(clips);

        // Exports go to the temporary folder: point it at ours so the runs leave nothing behind.
        m_exports = m_dir.filePath("tmp");
        // Must exist before the first export, as naming a folder in TMPDIR does not create it.
        QVERIFY(QDir().mkpath(m_exports));
        qputenv("TMPDIR", QFile::encodeName(m_exports));
        // Makes sure Qt follows the variable. m_dir is not affected: it was created with the test
        // object, under the earlier temporary folder.
        QCOMPARE(QDir::tempPath(), m_exports);
        // Set before standard() is used below, so that the library folder is stored in our own
        // settings and not in the user's.
        KeyValueStore::setStandardLocation(m_dir.filePath("settings"));
        // Only named here, not created. libraryFiles() gives an empty list until the first
        // successful export has put a movie there.
        m_library = m_dir.filePath("library");
        KeyValueStore::standard().setValue(PhotoLibrary::folderKey, m_library);
    }

    void projectsComposeIntoOneMovie_data()
    {
        QTest::addColumn<QList<ClipEntry>>("clips");
        QTest::addColumn<bool>("projectMuted");
        QTest::addColumn<ExportResolution>("resolution");
        QTest::addColumn<QSize>("size");
        // Always the output length times 60, whatever the frame rate of the sources.
        QTest::addColumn<qint64>("frames");
        QTest::addColumn<bool>("hasAudio");
        QTest::addColumn<QList<ColourCheck>>("checks");

        // 1.0 + 1.0 + 0.5 s at 60 frames a second gives 150 frames. The first clip shows source
        // second 1 to 2, which is green; the third starts at 2.0 and shows blue. Nothing is
        // checked between 1 and 2 s, where the test pattern has no single colour.
        QTest::newRow("three clips, trimmed")
            << QList<ClipEntry>{{"colours.mp4", 1.0, 2.0}, {"silent.mp4", 0.5, 1.5}, {"colours.mp4", 2.0, 2.5}} << false
            << ExportResolution(ExportResolution::hd720p) << QSize(720, 1280) << qint64(150) << true
            << QList<ColourCheck>{{0.02, green}, {0.95, green}, {2.05, blue}, {2.45, blue}};
        // Only the first and last clips have a usable picture, so 2 s or 120 frames remain. Red at
        // 1.02 s shows that the last clip follows directly on the first.
        QTest::newRow("unusable clips leave no gap")
            << QList<ClipEntry>{{"colours.mp4", 1.0, 2.0}, {"missing.mp4", 0, 3}, {"tone.m4a", 0, 1}, {"corrupt.mp4", 0, 1},
                               {"colours.mp4", 0.0, 1.0}}
            << false << ExportResolution(ExportResolution::hd720p) << QSize(720, 1280) << qint64(120) << true
            << QList<ColourCheck>{{0.9, green}, {1.02, red}, {1.95, red}};
        // The end is ignored: 2.5 to 1.0 becomes 2.5 to 2.6, which is 6 frames of the blue second.
        QTest::newRow("inverted range gives a tenth of a second from its start")
            << QList<ClipEntry>{{"colours.mp4", 2.5, 1.0}} << false << ExportResolution(ExportResolution::hd720p)
            << QSize(720, 1280) << qint64(6) << true << QList<ColourCheck>{{0.0, blue}, {0.08, blue}};
        // 1.2 to 1.2 becomes 1.2 to 1.3, or 6 frames, and the next clip adds 30. Output time 0.15
        // is therefore 0.05 s into the second clip, which is red there.
        QTest::newRow("empty range gives a tenth of a second")
            << QList<ClipEntry>{{"colours.mp4", 1.2, 1.2}, {"colours.mp4", 0.0, 0.5}} << false
            << ExportResolution(ExportResolution::hd720p) << QSize(720, 1280) << qint64(36) << true
            << QList<ColourCheck>{{0.05, green}, {0.15, red}};
        // Both clips have sound and neither is muted, so the project's flag alone must remove the
        // track.
        QTest::newRow("muted project has no sound")
            << QList<ClipEntry>{{"colours.mp4", 0.0, 1.0}, {"colours.mp4", 1.0, 2.0}} << true
            << ExportResolution(ExportResolution::hd720p) << QSize(720, 1280) << qint64(120) << false
            << QList<ColourCheck>{{0.5, red}, {1.5, green}};
        // One clip has no sound track and the other is muted. The movie must then have no audio
        // track at all, not a silent one.
        QTest::newRow("clips without sound or muted give no audio track")
            << QList<ClipEntry>{{"silent.mp4", 0.0, 1.0}, {"colours.mp4", 0.0, 1.0, true}} << false
            << ExportResolution(ExportResolution::hd720p) << QSize(720, 1280) << qint64(120) << false
            << QList<ColourCheck>{{1.5, red}};
        // project() always asks for landscape and 4K; the 1080 x 1920 frame can only come from the
        // resolution passed to exportProject().
        QTest::newRow("1080p, 16:9 project still portrait")
            << QList<ClipEntry>{{"colours.mp4", 0.0, 0.5}} << false << ExportResolution(ExportResolution::fullHD1080p)
            << QSize(1080, 1920) << qint64(30) << true << QList<ColourCheck>{{0.2, red}};
        // In doubles 1.2 - 1.0 falls just short of 0.2, so a frame count cut off instead of
        // rounded would give 11 here, not 12.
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
        // QVERIFY2 may work out its message even when the check holds, so error() is asked for
        // only when there is no value.
        QVERIFY2(result.hasValue(), qPrintable(result.hasValue() ? QString() : result.error().message));
        const QString path = result.value().toLocalFile();

        const MovieInfo info = MovieInspector::inspect(path);
        QVERIFY(info.isReadable);
        QCOMPARE(info.videoSize, size);
        QCOMPARE(info.frameRate, 60.0);
        QCOMPARE(info.videoFrameCount, frames);
        // The picture must last exactly as long as its frames, 2.5 s for 150 of them, so only
        // rounding error is allowed for.
        QVERIFY2(qAbs(info.videoDurationSeconds - frames / 60.0) < 1e-6, qPrintable(QString::number(info.videoDurationSeconds)));
        QCOMPARE(info.hasAudio, hasAudio);
        // Sound is encoded in blocks of many samples and cannot end on just any frame, hence the
        // wider limit of 0.03 s.
        if (hasAudio)
            QVERIFY2(qAbs(info.audioDurationSeconds - frames / 60.0) < 0.03, qPrintable(QString::number(info.audioDurationSeconds)));
        // With the index ahead of the media data a player can start before it has the whole file.
        QVERIFY(info.indexAtFront);
        // The middle of the frame lies inside the picture even when bars fill the space above and
        // below it.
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
        // Four clips of one second: sounding, muted, without a sound track, sounding. The two in
        // the middle must be filled with silence for the last to be heard at its own time.
        const Result<QUrl> result = run(engine, project({{"colours.mp4", 0, 1}, {"colours.mp4", 0, 1, true},
                                                         {"silent.mp4", 0, 1}, {"colours.mp4", 0, 1}}));
        QVERIFY(result.hasValue());
        const QString path = result.value().toLocalFile();
        const MovieInfo info = MovieInspector::inspect(path);
        QCOMPARE(info.videoFrameCount, qint64(240));
        QVERIFY(info.hasAudio);
        // Each window keeps 0.1 s away from the cuts, where encoding may spread a little of one
        // clip's sound into the next.
        QVERIFY(MovieInspector::audioLevel(path, 0.1, 0.9) > 0.05);
        QVERIFY(MovieInspector::audioLevel(path, 1.1, 1.9) < 0.005);
        QVERIFY(MovieInspector::audioLevel(path, 2.1, 2.9) < 0.005);
        // If the silence were left out, the last clip's sound would start at 1 s, and the track
        // would have ended long before this window.
        QVERIFY(MovieInspector::audioLevel(path, 3.1, 3.9) > 0.05);
        // The muted clip keeps its picture and its place.
        QVERIFY(near(MovieInspector::colourAt(path, 1.5, QPoint(360, 640)), red));
    }

    // Sound after a gap between its packets once followed straight on, ahead of its picture.
    void soundThatSkipsKeepsItsTime_data()
    {
        QTest::addColumn<double>("start");
        // A time window in the exported movie, with x as its start and y as its end in seconds.
        QTest::addColumn<QPointF>("silent");
        QTest::addColumn<QPointF>("sounding");
        // The whole file is used, so output and source times agree: tone from 0 to 1 s, nothing
        // from 1 to 3 s, tone again from 3 to 4 s.
        QTest::newRow("from the start") << 0.0 << QPointF(1.2, 2.8) << QPointF(3.1, 3.9);
        // Starting at source time 2.0 leaves one second of the gap, and the tone at source time
        // 3.0 comes at 1.0 in the output.
        QTest::newRow("from inside the gap") << 2.0 << QPointF(0.1, 0.9) << QPointF(1.1, 1.9);
    }
    void soundThatSkipsKeepsItsTime()
    {
        QFETCH(double, start);
        QFETCH(QPointF, silent);
        QFETCH(QPointF, sounding);
        VideoExportEngine engine;
        const Result<QUrl> result = run(engine, project({{"skipping.mkv", start, 4}}));
        QVERIFY2(result.hasValue(), qPrintable(result.hasValue() ? QString() : result.error().message));
        const QString path = result.value().toLocalFile();
        // This is the window that shows sound running ahead: in the first row the tone due at 3 s
        // would start at 1 s and be loud between 1.2 and 2.8 s.
        const double quiet = MovieInspector::audioLevel(path, silent.x(), silent.y());
        const double loud = MovieInspector::audioLevel(path, sounding.x(), sounding.y());
        QVERIFY2(quiet < 0.005 && loud > 0.05, qPrintable(QStringLiteral("levels %1 and %2").arg(quiet).arg(loud)));
    }

    // A leap in the time stamps is played as ten seconds of silence at most, and the sound then
    // goes on; it once came back for one frame every ten seconds until the leap was used up.
    void aLeapInTheSoundIsCutShort()
    {
        VideoExportEngine engine;
        const Result<QUrl> result = run(engine, project({{"leaping.mkv", 0, 14}}));
        QVERIFY2(result.hasValue(), qPrintable(result.hasValue() ? QString() : result.error().message));
        const QString path = result.value().toLocalFile();
        // The tone stops at 1 s and its next packet is stamped 31 s, past the end of the clip.
        // With the silence held to ten seconds the tone returns at 11 s, so this window ends just
        // before that and the next starts just after.
        const double quiet = MovieInspector::audioLevel(path, 1.2, 10.8);
        const double loud = MovieInspector::audioLevel(path, 11.2, 11.8);
        QVERIFY2(quiet < 0.005 && loud > 0.05, qPrintable(QStringLiteral("levels %1 and %2").arg(quiet).arg(loud)));
    }

    void theSampleClipIsMadeForTheBareNameTheTimelineAdds()
    {
        // Nothing is put here beforehand, so the sample.mp4 found below must have been made in the
        // course of the export.
        const QString samples = m_dir.filePath("sample-media");
        SampleMedia::setFolder(samples);
        VideoExportEngine engine;
        const Result<QUrl> result = run(engine, project({{"sample.mp4", 0, 3}}));
        // Set back before the checks, because a failing check returns at once and the tests after
        // it would look for their clips in the wrong folder.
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
        // A 640 x 360 picture scaled to 1080 wide is 607.5 high and sits in the middle, from about
        // y = 656 to 1264. So the centre and the left edge at y = 960 are white, while y = 200 and
        // y = 1800 fall in the bars.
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
        // Notes the value at the moment of each signal, which lets the order of the values be
        // checked afterwards.
        connect(&engine, &VideoExportEngine::progressChanged, this, [&] { seen.append(engine.progress()); });
        const QStringList libraryBefore = libraryFiles();

        // The coroutine runs up to its first suspension as soon as it is called, so the state can
        // be checked below before anything waits for it.
        auto task = engine.exportProject(project({{"silent.mp4", 0, 1.5}, {"colours.mp4", 0, 1.5}}), ExportResolution::hd720p);
        QVERIFY(engine.isExporting());
        QCOMPARE(engine.progress(), 0.0);
        const Result<QUrl> result = QCoro::waitFor(std::move(task));

        QVERIFY(result.hasValue());
        QVERIFY(!engine.isExporting());
        // One change when the export starts and one when it ends.
        QCOMPARE(exporting.count(), 2);
        QCOMPARE(engine.progress(), 1.0);
        QCOMPARE(engine.exportedUrl(), std::optional<QUrl>(result.value()));
        QVERIFY(!engine.errorMessage());
        // The timer polled on the main thread while the export ran elsewhere.
        QVERIFY2(seen.size() >= 3, qPrintable(QString::number(seen.size())));
        // Equal neighbours are allowed, but progress must never step back.
        QVERIFY(std::is_sorted(seen.cbegin(), seen.cend()));
        QCOMPARE(seen.last(), 1.0);

        // The movie was moved, not copied: the library's file is the address, and the temporary
        // folder keeps nothing.
        const QFileInfo file(result.value().toLocalFile());
        QCOMPARE(file.absolutePath(), m_library);
        // The name carries an upper-case UUID without braces, so any change to how the file is
        // named has to be made here as well.
        QVERIFY(QRegularExpression("^Quivenda_[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\.mp4$").match(file.fileName()).hasMatch());
        QCOMPARE(libraryFiles().size(), libraryBefore.size() + 1);
        QVERIFY(libraryFiles().contains(file.fileName()));
        QCOMPARE(exportedFiles(), QStringList());
        QVERIFY(MovieInspector::inspect(file.filePath()).isReadable);
    }

    void twoExportsWriteTwoFiles()
    {
        VideoExportEngine engine;
        // The same item, with the same project id, is exported twice, so the file name cannot be
        // taken from the project.
        const ProjectItem item = project({{"colours.mp4", 0, 0.2}});
        const Result<QUrl> first = run(engine, item);
        const Result<QUrl> second = run(engine, item);
        QVERIFY(first.hasValue() && second.hasValue());
        QVERIFY(first.value() != second.value());
        QVERIFY(QFile::exists(first.value().toLocalFile()));
        QVERIFY(QFile::exists(second.value().toLocalFile()));
        // The engine remembers only the latest export.
        QCOMPARE(engine.exportedUrl(), std::optional<QUrl>(second.value()));
    }

    void aFailedPlatformExportSetsTheErrorText()
    {
        VideoExportEngine engine;
        QSignalSpy exporting(&engine, &VideoExportEngine::isExportingChanged);
        // Every clip is skipped: the empty composition is still handed to the exporter, which refuses it.
        const Result<QUrl> failed = run(engine, project({{"missing.mp4", 0, 3}, {"tone.m4a", 0, 1}}));
        QVERIFY(!failed.hasValue());
        // This domain shows that the refusal came from the media layer; the engine's own refusal
        // of an empty project, further down, has another.
        QCOMPARE(failed.error().domain, QStringLiteral("Media"));
        QCOMPARE(engine.errorMessage(), std::optional<QString>(failed.error().message));
        // Read by property name, as QML does: there the optional text has to arrive as a plain
        // string.
        QCOMPARE(engine.property("errorMessage").toString(), failed.error().message);
        QVERIFY(!engine.isExporting());
        // A failed export also reports its start and its end, so anything bound to isExporting
        // does not stay busy.
        QCOMPARE(exporting.count(), 2);
        QCOMPARE(engine.progress(), 0.0);
        QVERIFY(!engine.exportedUrl());
        QVERIFY(exportedFiles().filter("Quivenda_").size() == exportedFiles().size());

        // No clips: refused before anything changes, the old error text stays.
        const Result<QUrl> empty = run(engine, project({}));
        QVERIFY(!empty.hasValue());
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(empty.error(), (ErrorValue{"QuivendaExport", 400, "No video clips to export."}));
        QCOMPARE(exporting.count(), 2);
        QCOMPARE(engine.errorMessage(), std::optional<QString>(failed.error().message));

        // The next export clears it as it starts.
        auto next = engine.exportProject(project({{"colours.mp4", 0, 0.2}}), ExportResolution::hd720p);
        // Checked before waiting, so the text must be gone while the export is still running and
        // not just after it has succeeded.
        QVERIFY(!engine.errorMessage());
        QVERIFY(QCoro::waitFor(std::move(next)).hasValue());
        QVERIFY(!engine.errorMessage());
    }

    // A range past its source's end once encoded frozen frames for as long as it said
    // (1e7 s: for ever); two of 1.5e16 s overflowed the time sum. Each clip now ends with its
    // picture, and keeps the shortest range of a tenth of a second.
    void aClipRunsNoFurtherThanItsSource_data()
    {
        QTest::addColumn<QList<ClipEntry>>("clips");
        QTest::addColumn<qint64>("frames");
        QTest::addColumn<QList<ColourCheck>>("checks");
        // The 3 s that exist give 180 frames, and the last of them is still blue.
        QTest::newRow("end 30 s on a 3 s clip") << QList<ClipEntry>{{"colours.mp4", 0, 30}} << qint64(180)
                                                << QList<ColourCheck>{{2.95, blue}};
        // From 1 s on, 2 s of source remain, which is 120 frames. Output time 0.5 is source time
        // 1.5, green, and 1.95 is 2.95, blue.
        QTest::newRow("end 1e7 s on a 3 s clip") << QList<ClipEntry>{{"colours.mp4", 1, 1e7}} << qint64(120)
                                                 << QList<ColourCheck>{{0.5, green}, {1.95, blue}};
        // Each clip is cut to 3 s before the lengths are added up, giving 360 frames, and red at
        // 3.05 s is the start of the second clip.
        QTest::newRow("two clips of 1.5e16 s") << QList<ClipEntry>{{"colours.mp4", 0, 1.5e16}, {"colours.mp4", 0, 1.5e16}}
                                               << qint64(360) << QList<ColourCheck>{{2.95, blue}, {3.05, red}};
        // Only 0.05 s of source is left, which would be 3 frames. The minimum of a tenth of a
        // second wins and makes it 6.
        QTest::newRow("the shortest range near the end") << QList<ClipEntry>{{"colours.mp4", 2.95, 1e7}} << qint64(6)
                                                         << QList<ColourCheck>{{0.02, blue}};
    }
    void aClipRunsNoFurtherThanItsSource()
    {
        QFETCH(QList<ClipEntry>, clips);
        QFETCH(qint64, frames);
        QFETCH(QList<ColourCheck>, checks);
        VideoExportEngine engine;
        QElapsedTimer timer;
        timer.start();
        const Result<QUrl> result = run(engine, project(clips));
        QVERIFY2(result.hasValue(), qPrintable(result.hasValue() ? QString() : result.error().message));
        // The longest row makes 6 s of movie, well within half a minute, whereas encoding the
        // length a row claims would take far longer.
        QVERIFY2(timer.elapsed() < 30000, qPrintable(QString::number(timer.elapsed())));
        const QString path = result.value().toLocalFile();
        const MovieInfo info = MovieInspector::inspect(path);
        QCOMPARE(info.videoFrameCount, frames);
        // The sound has to be shortened along with the picture, or the track would outlast the
        // last frame.
        QVERIFY2(qAbs(info.audioDurationSeconds - frames / 60.0) < 0.03, qPrintable(QString::number(info.audioDurationSeconds)));
        for (const ColourCheck &check : checks)
            QVERIFY2(near(MovieInspector::colourAt(path, check.seconds, QPoint(360, 640)), check.colour),
                     qPrintable(QStringLiteral("at %1 s").arg(check.seconds)));
    }

    // When no clip has a picture, the text says which file could not be used and why, where the
    // media layer alone said only that there was nothing to export.
    void noUsableClipSaysWhichFileAndWhy_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("expected");
        // The clips are given by bare name, but the message must show the full path at which the
        // file was looked for.
        const QString clips = m_dir.filePath("clips") + "/";
        QTest::newRow("missing") << QStringList{"missing.mp4"}
                                 << "There is no video to export: " + clips + "missing.mp4 could not be read (no such file or directory).";
        QTest::newRow("empty") << QStringList{"empty.mp4"}
                               << "There is no video to export: " + clips
                                      + "empty.mp4 could not be read (invalid data found when processing input).";
        QTest::newRow("truncated") << QStringList{"corrupt.mp4"}
                                   << "There is no video to export: " + clips
                                          + "corrupt.mp4 could not be read (invalid data found when processing input).";
        // The file can be read without trouble here, so the message names the missing track and
        // not a read error.
        QTest::newRow("sound only") << QStringList{"tone.m4a"}
                                    << "There is no video to export: " + clips + "tone.m4a has no video track.";
        QTest::newRow("a picture") << QStringList{"photo.png"}
                                   << "There is no video to export: " + clips + "photo.png has no video track.";
        QTest::newRow("a folder") << QStringList{"folder.mp4"}
                                  << "There is no video to export: " + clips + "folder.mp4 is a folder, a device or a pipe, not a file.";
        QTest::newRow("a pipe") << QStringList{"pipe.mp4"}
                                << "There is no video to export: " + clips + "pipe.mp4 is a folder, a device or a pipe, not a file.";
        // Only the first clip's reason is spelled out; the second is merely mentioned, although it
        // failed for a different one.
        QTest::newRow("two") << QStringList{"missing.mp4", "tone.m4a"}
                             << "There is no video to export: " + clips
                                    + "missing.mp4 could not be read (no such file or directory), nor could the other clip be used.";
        // With more than one further clip the text gives their number, and the order of the clips
        // decides which file is named.
        QTest::newRow("three") << QStringList{"tone.m4a", "pipe.mp4", "missing.mp4"}
                               << "There is no video to export: " + clips
                                      + "tone.m4a has no video track, nor could the 2 other clips be used.";
    }
    void noUsableClipSaysWhichFileAndWhy()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, expected);
        QList<ClipEntry> entries;
        // The range is valid for each entry, so only the file itself can be the cause of the
        // failure.
        for (const QString &file : files)
            entries.append({file, 0, 1});
        VideoExportEngine engine;
        QSignalSpy finished(&engine, &VideoExportEngine::exportFinished);
        // True means only that an export was started. How it ended comes with exportFinished and
        // errorMessage().
        QVERIFY(engine.startExport(project(entries), "720p HD"));
        // A pipe must fail at once, not wait for a writer.
        QVERIFY(finished.wait(20000));
        QCOMPARE(engine.errorMessage(), std::optional<QString>(expected));
        QVERIFY(!engine.isExporting());
        QCOMPARE(exportedFiles(), QStringList());
    }

    void aPictureAmongClipsIsLeftOut()
    {
        VideoExportEngine engine;
        const Result<QUrl> result = run(engine, project({{"photo.png", 0, 3}, {"colours.mp4", 0, 1}}));
        QVERIFY2(result.hasValue(), qPrintable(result.hasValue() ? QString() : result.error().message));
        // 60 frames are the one second of colours.mp4. Had the picture been used for its 3 s,
        // there would be 240.
        QCOMPARE(MovieInspector::inspect(result.value().toLocalFile()).videoFrameCount, qint64(60));
    }

    // A movie cut off halfway with its index whole once exported its first half and froze on
    // it; the speech recogniser, which reads through the same decoder, reports it the same way.
    void aClipCutOffIsReportedAsDamaged()
    {
        VideoExportEngine engine;
        const QString half = m_dir.filePath("clips/half.mp4");
        // The header still promises 3 s, so the range looks valid at first and the damage shows
        // only when the frames run out.
        const Result<QUrl> failed = run(engine, project({{"half.mp4", 0, 3}}));
        QVERIFY(!failed.hasValue());
        QCOMPARE(failed.error().domain, QStringLiteral("Media"));
        QCOMPARE(failed.error().code, 7);
        // Only the beginning of the text is fixed; what follows "its video " is left open and goes
        // to the log below.
        QVERIFY2(failed.error().message.startsWith(half + " is damaged or cut off: its video "), qPrintable(failed.error().message));
        QCOMPARE(engine.errorMessage(), std::optional<QString>(failed.error().message));
        QCOMPARE(exportedFiles(), QStringList());
        qInfo("export: %s", qPrintable(failed.error().message));
        // Its sound, read for captions, fails in the same words.
        const auto heard = SpeechRecognizer::forLocale(QStringLiteral("en-US"))->recognize({QUrl::fromLocalFile(half)});
        // Has to be checked before std::get, which throws when the variant holds the other type.
        QVERIFY(std::holds_alternative<ErrorValue>(heard));
        const ErrorValue &speechError = std::get<ErrorValue>(heard);
        qInfo("speech: %s", qPrintable(speechError.message));
        QCOMPARE(speechError.domain, failed.error().domain);
        QCOMPARE(speechError.code, failed.error().code);
        QVERIFY2(speechError.message.startsWith(half + " is damaged or cut off: its sound "), qPrintable(speechError.message));
        // What is there of it still exports.
        const Result<QUrl> whole = run(engine, project({{"half.mp4", 0, 0.5}}));
        // The first half second lies well before the cut, so the damage is never reached. A clip
        // is judged by the part it uses, not by its whole file.
        QVERIFY2(whole.hasValue(), qPrintable(whole.hasValue() ? QString() : whole.error().message));
    }

    void aRangeOutsideItsFileEndsTheExportEarly()
    {
        VideoExportEngine engine;
        // An end past the source is shortened, but a start past it leaves nothing to show. That
        // fails the whole export, even though the first clip is fine.
        const Result<QUrl> result = run(engine, project({{"colours.mp4", 0, 1}, {"colours.mp4", 100, 101}}));
        QVERIFY(!result.hasValue());
        QCOMPARE(result.error().domain, QStringLiteral("Media"));
        QCOMPARE(result.error().message, QStringLiteral("The part of %1 to insert starts at 100.0 s, after the end of its video at 3.0 s.")
                                             .arg(m_dir.filePath("clips/colours.mp4")));
        QVERIFY(!engine.isExporting());
        QCOMPARE(engine.progress(), 0.0);
        // Unlike a failure in the exporter, this one reaches the caller only through the returned
        // result; the engine's error text stays unset.
        QVERIFY(!engine.errorMessage());
    }

    void aFailedSaveIsAFailedExport_data()
    {
        QTest::addColumn<QString>("folder");
        // "blocker" is made as a plain file, so no folder can ever be created beneath it, not even
        // by root.
        QTest::newRow("library path under a file") << "blocker/library";
        QTest::newRow("library folder not writable") << "read-only";
    }
    void aFailedSaveIsAFailedExport()
    {
        QFETCH(QString, folder);
        // Root writes into any folder: that case runs again in a process of the unprivileged
        // user, which makes its own fixtures in a folder it owns.
        if (folder == "read-only" && geteuid() == 0)
            return runAsUnprivilegedUser(QStringLiteral("aFailedSaveIsAFailedExport:library folder not writable"));

        QFile blocker(m_dir.filePath("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString library = m_dir.filePath(folder);
        if (folder == "read-only") {
            QVERIFY(QDir().mkpath(library));
            // The owner may list and enter the folder but not write into it. The folder has to be
            // created first, as the rights apply from then on.
            QVERIFY(QFile::setPermissions(library, QFile::ReadOwner | QFile::ExeOwner));
        }
        KeyValueStore::standard().setValue(PhotoLibrary::folderKey, library);
        VideoExportEngine engine;
        QSignalSpy finished(&engine, &VideoExportEngine::exportFinished);
        QVERIFY(engine.startExport(project({{"colours.mp4", 0, 0.2}}), "720p HD"));
        QVERIFY(finished.wait(20000));
        KeyValueStore::standard().setValue(PhotoLibrary::folderKey, m_library);

        // The signal reports failure although a movie was made: an export counts as done only once
        // the library has the file.
        QCOMPARE(finished.first().first().toBool(), false);
        QVERIFY(!engine.isExporting());
        QVERIFY(!engine.exportedUrl());
        // The finished movie is kept where it was made, and the message says where that is.
        const QStringList made = exportedFiles();
        // The path built next relies on there being exactly one file.
        QCOMPARE(made.size(), 1);
        const QString kept = QDir(m_exports).filePath(made.first());
        QVERIFY(MovieInspector::inspect(kept).isReadable);
        QCOMPARE(engine.errorMessage(),
                 std::optional<QString>(QStringLiteral("The video was made but not saved to the photo library; "
                                                       "the finished file is at %1.").arg(kept)));
        // Left in place, it would upset the tests that expect the temporary folder to hold no
        // movies.
        QVERIFY(QFile::remove(kept));
        if (folder == "read-only")
            QCOMPARE(QDir(library).entryList(QDir::Files), QStringList());

        // The photo library's own error is what the caller gets.
        KeyValueStore::standard().setValue(PhotoLibrary::folderKey, library);
        // Run again through exportProject(), since startExport() hands back only a bool and a
        // text, not the error with its domain.
        const Result<QUrl> result = run(engine, project({{"colours.mp4", 0, 0.2}}));
        KeyValueStore::standard().setValue(PhotoLibrary::folderKey, m_library);
        QVERIFY(!result.hasValue());
        QCOMPARE(result.error().domain, QStringLiteral("PhotoLibrary"));
        // The failed save has kept its movie once more, so it is cleared away for the tests that
        // follow.
        for (const QString &name : exportedFiles())
            QFile::remove(QDir(m_exports).filePath(name));
    }

    void anEngineGoneMidExportLeavesNoFile()
    {
        const QStringList libraryBefore = libraryFiles();
        // On the heap, so that it can be destroyed while its export is still running.
        auto *engine = new VideoExportEngine;
        std::optional<Result<QUrl>> answer;
        // The test object is the context of the callback, not the engine: the answer is expected
        // even though the engine has been deleted.
        QCoro::connect(engine->exportProject(project({{"silent.mp4", 0, 3}, {"colours.mp4", 0, 3}}), ExportResolution::fullHD1080p),
                       this, [&answer](const Result<QUrl> &result) { answer = result; });
        // Progress above zero shows that encoding is under way, so the deletion below really falls
        // in the middle of an export.
        QTRY_VERIFY_WITH_TIMEOUT(engine->progress() > 0, 20000);
        QVERIFY(engine->isExporting());
        // No event loop runs between this and the next check, so the destructor itself must stop
        // the writing and remove the file before it returns.
        delete engine;
        // Its half-written movie went with it, and nothing reached the library.
        QCOMPARE(exportedFiles(), QStringList());
        QCOMPARE(libraryFiles(), libraryBefore);
        // The export's wait ends, so its caller hears of it and nothing of it is left behind.
        QTRY_VERIFY_WITH_TIMEOUT(answer.has_value(), 5000);
        QVERIFY(!answer->hasValue());
        // Being cut short is an error with a code of its own, so the caller can tell it from a
        // refused project, which has 400.
        QCOMPARE(answer->error(), (ErrorValue{"QuivendaExport", 502, "Export failed or was cancelled."}));
    }

    void phoneVideosComeOutUpright_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QList<PointCheck>>("checks");
        // The colours where players show them, as ffmpeg's own rotation shows them. The
        // turned 16:9 pictures fill the 9:16 frame to its corners.
        const QPoint topLeft(8, 8), topRight(711, 8), bottomLeft(8, 1271), bottomRight(711, 1271);
        // 320 x 180 scaled to 720 wide is 405 high, from about y = 438 to 842. The colours
        // therefore meet at (360, 640), the four points lie around that, and (360, 100) is in the
        // upper bar.
        QTest::newRow("stored upright") << "quarters.mp4"
                                        << QList<PointCheck>{{{180, 560}, red}, {{540, 560}, green}, {{180, 720}, blue},
                                                             {{540, 720}, white}, {{360, 100}, black}};
        // Turned to 180 x 320, the picture scales by exactly 4 to 720 x 1280 and leaves no bars.
        // Green, stored top right, moves to the top left.
        QTest::newRow("a quarter turn counter-clockwise")
            << "rotate90.mp4" << QList<PointCheck>{{topLeft, green}, {topRight, white}, {bottomLeft, red}, {bottomRight, blue}};
        // The shape stays 16:9, so the bars are back, and each colour changes places with the one
        // diagonally opposite.
        QTest::newRow("a half turn") << "rotate180.mp4"
                                     << QList<PointCheck>{{{180, 560}, white}, {{540, 560}, blue}, {{180, 720}, green},
                                                          {{540, 720}, red}, {{360, 1200}, black}};
        QTest::newRow("a quarter turn clockwise")
            << "rotate270.mp4" << QList<PointCheck>{{topLeft, blue}, {topRight, red}, {bottomLeft, white}, {bottomRight, green}};
    }
    void phoneVideosComeOutUpright()
    {
        QFETCH(QString, file);
        QFETCH(QList<PointCheck>, checks);
        VideoExportEngine engine;
        // After a clip stored upright, so a turned clip cannot pass by reusing its neighbour's set-up.
        const Result<QUrl> result = run(engine, project({{"quarters.mp4", 0, 0.2}, {file, 0, 0.5}}));
        QVERIFY2(result.hasValue(), qPrintable(result.hasValue() ? QString() : result.error().message));
        const QString path = result.value().toLocalFile();
        QCOMPARE(MovieInspector::inspect(path).videoSize, QSize(720, 1280));
        for (const PointCheck &check : checks) {
            // The first clip ends at 0.2 s and the one under test runs until 0.7 s, so 0.4 s is
            // well inside it.
            const QColor seen = MovieInspector::colourAt(path, 0.4, check.point);
            QVERIFY2(near(seen, check.colour), qPrintable(QStringLiteral("at (%1, %2): %3, expected %4")
                                                             .arg(check.point.x())
                                                             .arg(check.point.y())
                                                             .arg(seen.name(), check.colour.name())));
        }
    }

    void qmlStartsAnExportByResolutionLabel()
    {
        VideoExportEngine engine;
        QSignalSpy finished(&engine, &VideoExportEngine::exportFinished);
        // A label that matches no resolution is refused at once with false, and no export starts.
        QVERIFY(!engine.startExport(project({{"colours.mp4", 0, 0.2}}), "8K"));
        QVERIFY(!engine.isExporting());
        QVERIFY(engine.startExport(project({{"colours.mp4", 0, 0.2}}), "1080p Full HD"));
        QVERIFY(engine.isExporting());
        QVERIFY(finished.wait(20000));
        QCOMPARE(finished.first().first().toBool(), true);
        QCOMPARE(MovieInspector::inspect(engine.exportedUrl()->toLocalFile()).videoSize, QSize(1080, 1920));

        // The label is known, so this still returns true; the empty project is reported later
        // through the signal.
        QVERIFY(engine.startExport(project({}), "720p HD"));
        // Counts signals and does not use wait(), which sees only those sent while it waits and
        // would miss one that came before startExport() returned.
        QTRY_COMPARE(finished.count(), 2);
        QCOMPARE(finished.last().first().toBool(), false);
    }
};

// Runs on a QCoreApplication, which gives the event loop the exports need without requiring a
// display.
QTEST_GUILESS_MAIN(TestVideoExportEngine)
#include "tst_VideoExportEngine.moc"
