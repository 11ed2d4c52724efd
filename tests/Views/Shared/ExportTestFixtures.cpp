/*
 * Supplies export tests with generated clips, projects built from them and readings of the
 * finished movies. Construction redirects the temporary folder and the photo library into one
 * private directory, so the singleton must be used before an export starts. Tests then pass clip
 * paths to the project builder and hand the exported file's URL to the inspection methods.
 */
#include "ExportTestFixtures.h"

#include "Platform/Photos/PhotoLibrary.h"
#include "Platform/Store/KeyValueStore.h"
#include "Support/MediaFixtures.h"
#include "Support/MovieInspector.h"

#include <QCoreApplication>
#include <QDir>
#include <QQmlEngine>

ExportTestFixtures::ExportTestFixtures()
{
    const QDir dir(m_dir.path());
    dir.mkpath(QStringLiteral("tmp"));
    // Set for the whole process, after the folder exists; m_dir was already created under the
    // previous temporary path.
    qputenv("TMPDIR", QFile::encodeName(dir.filePath(QStringLiteral("tmp"))));
    KeyValueStore::standard().setValue(PhotoLibrary::folderKey, dir.filePath(QStringLiteral("library")));
}

QString ExportTestFixtures::clip(double seconds)
{
    // The length in milliseconds names the file, so 1.5 seconds gives pattern-1500.mp4 and a
    // second request for it reuses that file.
    const QString name = QStringLiteral("pattern-%1.mp4").arg(qRound(seconds * 1000));
    const QString path = QDir(m_dir.path()).filePath(name);
    if (QFile::exists(path))
        return path;
    return MediaFixtures::testPattern(m_dir.path(), name, QSize(320, 568), seconds, true);
}

ProjectItem ExportTestFixtures::project(const QStringList &clipPaths, double secondsEach, const QString &storedResolution)
{
    QList<VideoClip> clips;
    // Each entry gets a new id, so listing one path twice makes two separate clips. The length is
    // not checked against the file, so secondsEach should match what clip() was given.
    for (const QString &path : clipPaths)
        clips.append(VideoClip(QUuid::createUuid(), path, QFileInfo(path).fileName(), secondsEach, 0, secondsEach,
                               1, 1, false, false, 0));
    // The total is the sum of equal clips: three of 2 seconds make 6. A resolution string that is
    // not recognised falls back to hd720p.
    return ProjectItem(QUuid::createUuid(), QStringLiteral("Export Test"), QDateTime::currentDateTimeUtc(),
                       secondsEach * clips.size(), AspectRatioMode::portrait9x16,
                       ExportResolution::fromRawValue(storedResolution).value_or(ExportResolution::hd720p), false,
                       clips, {}, {}, ColorGradingModel());
}

QSize ExportTestFixtures::videoSize(const QUrl &movie) const
{
    return MovieInspector::inspect(movie.toLocalFile()).videoSize;
}

QVariantMap ExportTestFixtures::movieInfo(const QUrl &movie) const
{
    const MovieInfo info = MovieInspector::inspect(movie.toLocalFile());
    if (!info.isReadable)
        return {};
    return {{QStringLiteral("width"), info.videoSize.width()},
            {QStringLiteral("height"), info.videoSize.height()},
            {QStringLiteral("frameRate"), info.frameRate},
            {QStringLiteral("frames"), info.videoFrameCount},
            {QStringLiteral("videoSeconds"), info.videoDurationSeconds},
            {QStringLiteral("hasAudio"), info.hasAudio},
            {QStringLiteral("audioSeconds"), info.audioDurationSeconds}};
}

namespace {

void registerExportTestFixtures()
{
    qmlRegisterSingletonType<ExportTestFixtures>("QuivendaTestSupport", 1, 0, "ExportTestFixtures",
                                                 [](QQmlEngine *, QJSEngine *) -> QObject * {
                                                     return new ExportTestFixtures;
                                                 });
}

} // namespace

// Runs when the application object is constructed, so the type is known before a test's import is
// resolved.
Q_COREAPP_STARTUP_FUNCTION(registerExportTestFixtures)
