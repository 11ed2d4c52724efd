// Exports one project with VideoExportEngine beside the ffmpeg command line doing the same
// work with the same encoder settings (decode, trim, scale to fit, pad to the portrait frame,
// 60 fps, libx264 and AAC, index at the front), and beside the H.264 encoder alone on the
// engine's own frames, rendered beforehand and held in memory.
//
// Two projects: "1080", three 12 s 1080p30 clips to 1080 x 1920; "4K", two 6 s 2160p30 clips to
// 2160 x 3840; each clip trimmed by half a second at both ends. `--rounds=N` repeats the whole
// set N times, interleaved, so that a change in the machine's load touches every contender
// alike. Each result carries the 1-minute load average at its end.
//
// Time, CPU time and peak memory of the engine and of ffmpeg are each those of a process of its
// own, measured alike through /usr/bin/time; the engine's process is this program, started
// with --export-once.
// `QUIVENDA_BENCH_KEEP=folder` keeps each first round's files there, to compare them (PSNR).
#include "Platform/Media/EncoderSettings.h"
#include "Platform/Media/ExportPipeline.h"
#include "Platform/Media/FrameQueue.h"
#include "Platform/Media/MediaAsset.h"
#include "Platform/Media/MovieWriter.h"
#include "Platform/Media/MutableComposition.h"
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
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>

namespace {

constexpr double trimAtEachEnd = 0.5;

struct Scenario
{
    const char *name;
    QSize sourceSize;
    int clipCount;
    double clipSeconds;
    ExportResolution resolution;
};

const Scenario scenarios[] = {
    {"1080", QSize(1920, 1080), 3, 12, ExportResolution::fullHD1080p},
    {"4K", QSize(3840, 2160), 2, 6, ExportResolution::ultraHD4K},
};

struct Sources
{
    QTemporaryDir dir;
    // The temporary folder, or the parent's when this process is an engine run.
    QString folder;
    QHash<QString, QStringList> clips;

    QString filePath(const QString &name) const { return QDir(folder).filePath(name); }
};

// Runs a program under /usr/bin/time; `peakKilobytes` gets its peak resident set, `cpuSeconds`
// its user and system time.
bool runTimed(const QString &program, const QStringList &arguments, double *peakKilobytes = nullptr, double *cpuSeconds = nullptr)
{
    QTemporaryDir scratch;
    const QString report = scratch.filePath("peak");
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start("/usr/bin/time", QStringList{"-o", report, "-f", "%M %U %S", program} + arguments);
    const bool ok = process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    QFile peak(report);
    if (peak.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> fields = peak.readAll().simplified().split(' ');
        if (peakKilobytes && fields.size() == 3)
            *peakKilobytes = fields[0].toDouble();
        if (cpuSeconds && fields.size() == 3)
            *cpuSeconds = fields[1].toDouble() + fields[2].toDouble();
    }
    return ok;
}

bool ffmpeg(const QStringList &arguments, double *peakKilobytes = nullptr, double *cpuSeconds = nullptr)
{
    return runTimed("ffmpeg", QStringList{"-y", "-nostdin", "-loglevel", "error"} + arguments, peakKilobytes, cpuSeconds);
}

// The engine runs in a process of its own, started from this program, so that its time and
// peak memory are measured like ffmpeg's and no earlier run's memory counts.
constexpr const char *exportOnceOption = "--export-once=";
constexpr const char *sourcesFolderVariable = "QUIVENDA_BENCH_SOURCES";

Sources &sources()
{
    static Sources made = [] {
        Sources s;
        const QString given = qEnvironmentVariable(sourcesFolderVariable);
        s.folder = given.isEmpty() ? s.dir.path() : given;
        QDir().mkpath(s.filePath("tmp"));
        qputenv("TMPDIR", QFile::encodeName(s.filePath("tmp")));
        KeyValueStore::setStandardLocation(s.filePath("settings"));
        KeyValueStore::standard().setValue(PhotoLibrary::folderKey, s.filePath("library"));
        return s;
    }();
    return made;
}

// The scenario's source clips, made when first asked for, outside any timing.
const QStringList &clipsOf(const Scenario &scenario)
{
    QStringList &clips = sources().clips[scenario.name];
    const QStringList patterns{"testsrc2", "smptehdbars", "rgbtestsrc"};
    for (int i = int(clips.size()); i < scenario.clipCount; ++i) {
        const QString path = sources().filePath(QStringLiteral("%1-source%2.mp4").arg(scenario.name).arg(i));
        if (QFile::exists(path)) {
            clips.append(path);
            continue;
        }
        const QString picture = QStringLiteral("%1=s=%2x%3:r=30:d=%4")
                                    .arg(patterns[i])
                                    .arg(scenario.sourceSize.width())
                                    .arg(scenario.sourceSize.height())
                                    .arg(scenario.clipSeconds);
        const QString sound = QStringLiteral("sine=frequency=%1:sample_rate=48000:duration=%2").arg(300 + 100 * i).arg(scenario.clipSeconds);
        if (!ffmpeg({"-f", "lavfi", "-i", picture, "-f", "lavfi", "-i", sound, "-c:v", "libx264", "-preset", "veryfast", "-crf",
                     "18", "-pix_fmt", "yuv420p", "-c:a", "aac", path}))
            qFatal("could not make the benchmark's source clips");
        clips.append(path);
    }
    return clips;
}

ProjectItem benchProject(const Scenario &scenario)
{
    QList<VideoClip> clips;
    for (const QString &path : clipsOf(scenario))
        clips.append(VideoClip(QUuid::createUuid(), path, "clip", scenario.clipSeconds, trimAtEachEnd,
                               scenario.clipSeconds - trimAtEachEnd, 1, 1, false, false, 0));
    return ProjectItem(QUuid::createUuid(), "Bench", QDateTime::currentDateTimeUtc(), 27, AspectRatioMode::portrait9x16,
                       scenario.resolution, false, clips, {}, {}, ColorGradingModel());
}

// The engine's plan for the project's video alone: the same segments and frame count.
ExportPlan videoPlan(const Scenario &scenario, const QString &outputPath)
{
    MutableComposition composition;
    CompositionTrack *track = composition.addMutableTrack(MediaType::video);
    MediaTime cursor = MediaTime::zero();
    for (const QString &path : clipsOf(scenario)) {
        const AssetTrack source = MediaAsset::readTracks(path, MediaType::video).value().first();
        const MediaTimeRange range{MediaTime::fromSeconds(trimAtEachEnd, MediaTime::clipTimescale),
                                   MediaTime::fromSeconds(scenario.clipSeconds - 2 * trimAtEachEnd, MediaTime::clipTimescale)};
        track->insertTimeRange(range, source, cursor);
        cursor = cursor + range.duration;
    }
    ExportPlan plan;
    plan.outputPath = outputPath;
    plan.outputSize = scenario.resolution.dimensions();
    plan.frameCount = int64_t(std::ceil(cursor.seconds() * plan.frameRateNumerator / plan.frameRateDenominator - 1e-9));
    plan.videoSegments = track->segments();
    plan.moveIndexToFront = true;
    return plan;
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

double loadAverage()
{
    double load[1] = {0};
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}

void keep(const QString &path, const QString &name)
{
    const QByteArray folder = qgetenv("QUIVENDA_BENCH_KEEP");
    if (folder.isEmpty())
        return;
    const QString target = QDir(QString::fromLocal8Bit(folder)).filePath(name);
    QFile::remove(target);
    QFile::copy(path, target);
}

void removeExports()
{
    QDir tmp(sources().filePath("tmp"));
    for (const QString &name : tmp.entryList({"*.mp4"}, QDir::Files))
        tmp.remove(name);
    QDir(sources().filePath("library")).removeRecursively();
}

// In the engine's own process: one export of the scenario's project; 0 when it succeeded.
int exportOnce(const QString &scenarioName, const QString &keepAs)
{
    for (const Scenario &scenario : scenarios) {
        if (scenarioName != QLatin1String(scenario.name))
            continue;
        VideoExportEngine engine;
        const Result<QUrl> result = QCoro::waitFor(engine.exportProject(benchProject(scenario), scenario.resolution));
        if (!result.hasValue()) {
            qWarning("%s", qPrintable(result.error().message));
            return 1;
        }
        if (!keepAs.isEmpty())
            keep(result.value().toLocalFile(), keepAs);
        QFile::remove(result.value().toLocalFile());
        return 0;
    }
    return 2;
}

void engineExport(benchmark::State &state, const Scenario &scenario, int round)
{
    clipsOf(scenario);
    qputenv(sourcesFolderVariable, QFile::encodeName(sources().folder));
    QStringList arguments{QString::fromLatin1(exportOnceOption) + scenario.name};
    if (round == 1)
        arguments.append(QStringLiteral("engine-%1.mp4").arg(scenario.name));
    double peakKilobytes = 0;
    double cpuSeconds = 0;
    for (auto _ : state) {
        if (!runTimed(QCoreApplication::applicationFilePath(), arguments, &peakKilobytes, &cpuSeconds)) {
            state.SkipWithError("the engine's export failed");
            break;
        }
        state.PauseTiming();
        removeExports();
        state.ResumeTiming();
    }
    state.counters["cpu_s"] = cpuSeconds;
    state.counters["peak_MB"] = peakKilobytes / 1024.0;
    state.counters["load"] = loadAverage();
}

void commandLine(benchmark::State &state, const Scenario &scenario, int round)
{
    const QSize size = scenario.resolution.dimensions();
    const QString box = QStringLiteral("%1:%2").arg(size.width()).arg(size.height());
    const QStringList &clips = clipsOf(scenario);
    QStringList arguments;
    QString graph;
    QString joined;
    for (int i = 0; i < clips.size(); ++i) {
        arguments += {"-i", clips[i]};
        graph += QStringLiteral("[%1:v]trim=%2:%3,setpts=PTS-STARTPTS,scale=%4:force_original_aspect_ratio=decrease,"
                                "pad=%4:(ow-iw)/2:(oh-ih)/2:black,fps=60,format=yuv420p[v%1];"
                                "[%1:a]atrim=%2:%3,asetpts=PTS-STARTPTS[a%1];")
                     .arg(i)
                     .arg(trimAtEachEnd)
                     .arg(scenario.clipSeconds - trimAtEachEnd)
                     .arg(box);
        joined += QStringLiteral("[v%1][a%1]").arg(i);
    }
    graph += joined + QStringLiteral("concat=n=%1:v=1:a=1[v][a]").arg(clips.size());
    const QString output = sources().filePath("tmp/cli.mp4");
    arguments += {"-filter_complex", graph, "-map", "[v]", "-map", "[a]",
                  "-c:v", EncoderSettings::videoEncoder, "-preset", EncoderSettings::x264Preset,
                  "-crf", QString::number(EncoderSettings::x264Crf), "-profile:v", EncoderSettings::x264Profile,
                  "-g", QString::number(EncoderSettings::keyFrameInterval), "-pix_fmt", "yuv420p",
                  "-c:a", EncoderSettings::audioEncoder, "-b:a", QString::number(EncoderSettings::audioBitRate),
                  "-ar", QString::number(EncoderSettings::audioSampleRate), "-ac", "2", "-movflags", "+faststart", output};
    double peakKilobytes = 0;
    double cpuSeconds = 0;
    for (auto _ : state) {
        if (!ffmpeg(arguments, &peakKilobytes, &cpuSeconds)) {
            state.SkipWithError("ffmpeg failed");
            break;
        }
        state.PauseTiming();
        if (round == 1)
            keep(output, QStringLiteral("cli-%1.mp4").arg(scenario.name));
        QFile::remove(output);
        state.ResumeTiming();
    }
    state.counters["cpu_s"] = cpuSeconds;
    state.counters["peak_MB"] = peakKilobytes / 1024.0;
    state.counters["load"] = loadAverage();
}

// The floor under any export of these frames: H.264 encoding and muxing alone, fed the
// engine's rendered frames from memory (each distinct picture once, shared by its slots).
void encoderAlone(benchmark::State &state, const Scenario &scenario, int)
{
    const ExportPlan plan = videoPlan(scenario, sources().filePath("tmp/encoder.mp4"));
    FrameQueue queue(size_t(plan.frameCount) + 1);
    std::optional<ErrorValue> renderError;
    ExportPipeline::renderVideo(plan, queue, renderError);
    std::vector<FramePtr> frames;
    while (FramePtr frame = queue.pop())
        frames.push_back(std::move(frame));
    if (renderError || int64_t(frames.size()) != plan.frameCount) {
        state.SkipWithError("could not render the frames beforehand");
        return;
    }
    const double cpuBefore = cpuSecondsSoFar();
    for (auto _ : state) {
        MovieWriter writer;
        std::optional<ErrorValue> error = writer.open(plan);
        for (size_t i = 0; !error && i < frames.size(); ++i)
            error = writer.writeVideo(frames[i].get());
        if (!error)
            error = writer.finish();
        if (error) {
            state.SkipWithError(qPrintable(error->message));
            break;
        }
        state.PauseTiming();
        QFile::remove(plan.outputPath);
        state.ResumeTiming();
    }
    state.counters["cpu_s"] = cpuSecondsSoFar() - cpuBefore;
    state.counters["load"] = loadAverage();
}

using Contender = void (*)(benchmark::State &, const Scenario &, int);

void registerRound(int round)
{
    const struct
    {
        const char *name;
        Contender run;
        bool alsoAt4K;
    } contenders[] = {{"Engine", engineExport, true}, {"CommandLine", commandLine, true}, {"EncoderAlone", encoderAlone, false}};
    for (const Scenario &scenario : scenarios) {
        for (const auto &contender : contenders) {
            if (!contender.alsoAt4K && scenario.resolution == ExportResolution::ultraHD4K)
                continue;
            const std::string name = std::string(contender.name) + "/" + scenario.name + "/round:" + std::to_string(round);
            benchmark::RegisterBenchmark(name.c_str(), [run = contender.run, &scenario, round](benchmark::State &state) {
                run(state, scenario, round);
            })->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
        }
    }
}

}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc >= 2 && std::strncmp(argv[1], exportOnceOption, std::strlen(exportOnceOption)) == 0)
        return exportOnce(QString::fromLocal8Bit(argv[1] + std::strlen(exportOnceOption)),
                          argc >= 3 ? QString::fromLocal8Bit(argv[2]) : QString());
    int rounds = 1;
    std::vector<char *> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            rounds = std::max(1, std::atoi(argv[i] + 9));
        else
            rest.push_back(argv[i]);
    }
    int restCount = int(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    for (int round = 1; round <= rounds; ++round)
        registerRound(round);
    sources();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
