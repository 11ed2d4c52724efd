// Exports one three-clip project (three 10 s 1080p30 sources, 30 s in all, each trimmed by
// half a second at both ends) with VideoExportEngine, and runs the ffmpeg command line that
// does the same work with the same encoder settings: decode, trim, scale to fit, pad to the
// portrait frame, 60 fps, libx264 and AAC, index at the front. Peak memory is the process's
// peak resident set (the engine) or ffmpeg's own (through /usr/bin/time): run one benchmark per
// process (--benchmark_filter) for clean engine figures.
#include "Platform/Media/EncoderSettings.h"
#include "Platform/Photos/PhotoLibrary.h"
#include "Platform/Store/KeyValueStore.h"
#include "Services/VideoExportEngine.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

// Each source keeps the span from 0.5 to 9.5 s, which is 9 s, so the three clips make the 27 s
// that benchProject() states as its duration.
constexpr double trimAtEachEnd = 0.5;
constexpr double sourceSeconds = 10;

// Owns the temporary folder that holds the source clips, settings, photo library and exports. The
// folder is deleted with this object, so the paths in `clips` are valid only while it lives.
struct Sources
{
    QTemporaryDir dir;
    QStringList clips;
};

// Runs ffmpeg under /usr/bin/time; `peakKilobytes` gets its peak resident set, `cpuSeconds`
// its user and system time.
bool ffmpeg(const QStringList &arguments, double *peakKilobytes = nullptr, double *cpuSeconds = nullptr)
{
    QTemporaryDir scratch;
    const QString report = scratch.filePath("peak");
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The report goes to a file of its own because standard error is forwarded to the console. The
    // format gives peak kilobytes, user seconds and system seconds, so "204800 12.5 0.5" yields a
    // peak of 204800 and 13 s of CPU time.
    process.start("/usr/bin/time", QStringList{"-o", report, "-f", "%M %U %S", "ffmpeg", "-y", "-nostdin", "-loglevel", "error"} + arguments);
    // -1 waits without a time limit, since an export may take minutes. A crash and a non-zero exit
    // code both count as failure.
    const bool ok = process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    QFile peak(report);
    if (peak.open(QIODevice::ReadOnly)) {
        // When the command fails, time writes an additional message into the report. The count of
        // three then does not match, and the caller's values stay as they were.
        const QList<QByteArray> fields = peak.readAll().simplified().split(' ');
        if (peakKilobytes && fields.size() == 3)
            *peakKilobytes = fields[0].toDouble();
        if (cpuSeconds && fields.size() == 3)
            *cpuSeconds = fields[1].toDouble() + fields[2].toDouble();
    }
    return ok;
}

Sources &sources()
{
    // Runs once, on the first call. It also redirects the process's temporary folder and settings,
    // so it has to come before any export.
    static Sources made = [] {
        Sources s;
        const QStringList patterns{"testsrc2", "smptehdbars", "rgbtestsrc"};
        for (int i = 0; i < patterns.size(); ++i) {
            const QString path = s.dir.filePath(QStringLiteral("source%1.mp4").arg(i));
            // Each clip pairs a different test pattern with its own tone: 300, 400 and 500 Hz for
            // i = 0, 1 and 2. Both inputs last sourceSeconds, so picture and sound end together.
            const bool ok = ffmpeg({"-f", "lavfi", "-i", QStringLiteral("%1=s=1920x1080:r=30:d=%2").arg(patterns[i]).arg(sourceSeconds),
                                    "-f", "lavfi", "-i", QStringLiteral("sine=frequency=%1:sample_rate=48000:duration=%2").arg(300 + 100 * i).arg(sourceSeconds),
                                    "-c:v", "libx264", "-preset", "veryfast", "-crf", "18", "-pix_fmt", "yuv420p", "-c:a", "aac", path});
            if (!ok)
                qFatal("could not make the benchmark's source clips");
            s.clips.append(path);
        }
        // The folder must exist before TMPDIR names it. Temporary files of this process and of its
        // children then land where removeExports() looks for them.
        QDir().mkpath(s.dir.filePath("tmp"));
        qputenv("TMPDIR", QFile::encodeName(s.dir.filePath("tmp")));
        // The location is set before standard() is first used here, so the library folder is
        // written to the temporary settings and not to the user's own.
        KeyValueStore::setStandardLocation(s.dir.filePath("settings"));
        KeyValueStore::standard().setValue(PhotoLibrary::folderKey, s.dir.filePath("library"));
        return s;
    }();
    return made;
}

ProjectItem benchProject()
{
    QList<VideoClip> clips;
    for (const QString &path : sources().clips)
        clips.append(VideoClip(QUuid::createUuid(), path, "clip", sourceSeconds, trimAtEachEnd, sourceSeconds - trimAtEachEnd, 1, 1,
                               false, false, 0));
    return ProjectItem(QUuid::createUuid(), "Bench", QDateTime::currentDateTimeUtc(), 27, AspectRatioMode::portrait9x16,
                       ExportResolution::fullHD1080p, false, clips, {}, {}, ColorGradingModel());
}

// Linux gives ru_maxrss in kilobytes. It is a high-water mark for the whole process and never
// falls, so a second benchmark in the same process reports at least the first one's peak.
// RUSAGE_SELF leaves out child processes such as the ffmpeg runs that made the sources.
double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// Adds user and system time over all threads of this process, which is why callers take the
// difference of two readings. A timeval of 2 s and 500000 µs becomes 2.5.
double cpuSecondsSoFar()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](timeval t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Deletes the exported files directly inside tmp and the whole photo library, so that finished
// exports do not pile up on disk. The source clips lie one level above tmp and are not touched.
void removeExports()
{
    QDir tmp(sources().dir.filePath("tmp"));
    for (const QString &name : tmp.entryList({"*.mp4"}, QDir::Files))
        tmp.remove(name);
    QDir(sources().dir.filePath("library")).removeRecursively();
}

void BM_EngineExport(benchmark::State &state)
{
    // The argument 4 selects 4K; any other value, here 1080, selects full HD. BM_FfmpegCommandLine
    // reads it the same way.
    const ExportResolution resolution = state.range(0) == 4 ? ExportResolution::ultraHD4K : ExportResolution::fullHD1080p;
    const ProjectItem project = benchProject();
    const double cpuBefore = cpuSecondsSoFar();
    for (auto _ : state) {
        VideoExportEngine engine;
        // exportProject() is a coroutine; waitFor() runs the event loop until it has finished, so
        // one pass covers one complete export.
        const Result<QUrl> result = QCoro::waitFor(engine.exportProject(project, resolution));
        if (!result.hasValue()) {
            state.SkipWithError(qPrintable(result.error().message));
            break;
        }
        state.PauseTiming();
        removeExports();
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = peakMegabytes();
    // The difference covers the entire loop, so it is a total over the iterations and includes the
    // short clean-up that the wall clock leaves out. With one iteration it is the cost of one
    // export.
    state.counters["cpu_s"] = cpuSecondsSoFar() - cpuBefore;
}

void BM_FfmpegCommandLine(benchmark::State &state)
{
    const QSize size = state.range(0) == 4 ? QSize(2160, 3840) : QSize(1080, 1920);
    const QString box = QStringLiteral("%1:%2").arg(size.width()).arg(size.height());
    QStringList arguments;
    QString graph;
    QString joined;
    for (int i = 0; i < sources().clips.size(); ++i) {
        arguments += {"-i", sources().clips[i]};
        // Each arg() replaces the lowest-numbered marker left, in all its places, so the order of
        // the calls matters. setpts and asetpts restart each trimmed piece at zero, as concat
        // expects. A 1920x1080 source in the 1080x1920 box shrinks to about 1080x608, with about
        // 656 black rows above and below.
        graph += QStringLiteral("[%1:v]trim=%2:%3,setpts=PTS-STARTPTS,scale=%4:force_original_aspect_ratio=decrease,"
                                "pad=%4:(ow-iw)/2:(oh-ih)/2:black,fps=60,format=yuv420p[v%1];"
                                "[%1:a]atrim=%2:%3,asetpts=PTS-STARTPTS[a%1];")
                     .arg(i)
                     .arg(trimAtEachEnd)
                     .arg(sourceSeconds - trimAtEachEnd)
                     .arg(box);
        // concat wants its inputs segment by segment, picture before sound:
        // [v0][a0][v1][a1][v2][a2].
        joined += QStringLiteral("[v%1][a%1]").arg(i);
    }
    graph += joined + QStringLiteral("concat=n=%1:v=1:a=1[v][a]").arg(sources().clips.size());
    const QString output = sources().dir.filePath("tmp/cli.mp4");
    // The encoder values are read from EncoderSettings instead of being written out, so a change
    // there carries over to this command.
    arguments += {"-filter_complex", graph, "-map", "[v]", "-map", "[a]",
                  "-c:v", EncoderSettings::videoEncoder, "-preset", EncoderSettings::x264Preset,
                  "-crf", QString::number(EncoderSettings::x264Crf), "-profile:v", EncoderSettings::x264Profile,
                  "-g", QString::number(EncoderSettings::keyFrameInterval), "-pix_fmt", "yuv420p",
                  "-c:a", EncoderSettings::audioEncoder, "-b:a", QString::number(EncoderSettings::audioBitRate),
                  "-ar", QString::number(EncoderSettings::audioSampleRate), "-ac", "2", "-movflags", "+faststart", output};
    double peakKilobytes = 0;
    double cpuSeconds = 0;
    for (auto _ : state) {
        // Each run overwrites both figures, so the counters describe the last run and not a sum.
        if (!ffmpeg(arguments, &peakKilobytes, &cpuSeconds)) {
            state.SkipWithError("ffmpeg failed");
            break;
        }
        state.PauseTiming();
        QFile::remove(output);
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = peakKilobytes / 1024.0;
    state.counters["cpu_s"] = cpuSeconds;
}

}

// One iteration is one full export, which takes long enough to time singly. Real time is used
// because the encoding happens outside the main thread, and for the command line in another
// process.
BENCHMARK(BM_EngineExport)->Arg(1080)->Arg(4)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_FfmpegCommandLine)->Arg(1080)->Arg(4)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Makes the clips before any benchmark starts, so that encoding them is not part of the first
    // measurement.
    sources();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
