// How smooth the screen stays while the export sheet runs a 1080p export. The root view
// with the export sheet over it is shown in a real 390 x 844 window, with a small probe
// kept spinning so the scene asks for a frame at every vsync; then the sheet's export
// button exports a 15 s 1920x1080 clip (900 output frames at 60 fps). Recorded while the
// export runs:
//   frame_*      intervals between frames presented (the render thread's swaps)
//   gui_*        intervals between the main thread's animation ticks
//   loop_late_*  how late a 10 ms main-thread timer fires (a stall of the event loop)
//   progress_*   how often the engine's progress reaches the sheet (over the whole export,
//                and between its first and last change)
// The same figures before the export started (idle_*), and over 30 s without any export
// (BM_FramesWithoutExport), show what the machine gives the screen anyway.
// load1 is the machine's one-minute load average at the start and end.
//
// Run it in a real window:
//   xvfb-run -a -s "-screen 0 1080x1920x24" env QT_QPA_PLATFORM=xcb build/bench/bench_ExportSheetFrames
#include "Models/ProjectItem.h"
#include "Platform/Photos/PhotoLibrary.h"
#include "Platform/Store/KeyValueStore.h"
#include "Services/VideoExportEngine.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <mutex>

Q_IMPORT_QML_PLUGIN(QuivendaPlugin)

namespace {

constexpr double clipSeconds = 15;
constexpr int idleMilliseconds = 3000;

const char *const windowQml = R"(
import QtQuick
import QtQuick.Window
import Quivenda

Window {
    id: window
    width: 390
    height: 844
    visible: true
    color: SemanticColors.systemBackground

    required property VideoExportEngine engine
    required property var exportProject

    ContentView { anchors.fill: parent }
    Sheet {
        id: host
        isPresented: true
        content: Component {
            CustomExportSheet { exportEngine: window.engine; project: window.exportProject }
        }
    }
    // The probe: keeps the scene animating so every vsync asks for a frame.
    Rectangle {
        x: 4; y: 4; z: 1000
        width: 6; height: 6
        color: "red"
        RotationAnimation on rotation { from: 0; to: 360; duration: 1000; loops: Animation.Infinite }
    }

    function find(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        const children = item.children || []
        for (let i = 0; i < children.length; ++i) {
            const found = find(children[i], name)
            if (found)
                return found
        }
        return null
    }
    // As the user does it: the sheet's export button.
    function tapExport() { find(host.contentItem, "exportButton").clicked() }
}
)";

using Clock = std::chrono::steady_clock;

double loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return file.readAll().split(' ').value(0).toDouble();
}

struct Intervals
{
    std::vector<double> milliseconds;

    static Intervals between(const std::vector<Clock::time_point> &times)
    {
        Intervals result;
        for (size_t i = 1; i < times.size(); ++i)
            result.milliseconds.push_back(std::chrono::duration<double, std::milli>(times[i] - times[i - 1]).count());
        std::sort(result.milliseconds.begin(), result.milliseconds.end());
        return result;
    }
    double quantile(double q) const
    {
        if (milliseconds.empty())
            return 0;
        return milliseconds[std::min(milliseconds.size() - 1, size_t(q * double(milliseconds.size())))];
    }
    double max() const { return milliseconds.empty() ? 0 : milliseconds.back(); }
    double countAbove(double limit) const
    {
        return double(std::count_if(milliseconds.begin(), milliseconds.end(), [limit](double m) { return m > limit; }));
    }
};

// Every timestamp of one phase (idle or exporting).
struct Recording
{
    std::mutex mutex; // frame swaps arrive on the render thread
    std::vector<Clock::time_point> swaps;
    std::vector<Clock::time_point> ticks;
    std::vector<Clock::time_point> progress;
    std::vector<double> loopLateness;

    void clear()
    {
        const std::lock_guard lock(mutex);
        swaps.clear();
        ticks.clear();
        progress.clear();
        loopLateness.clear();
    }
};

void report(benchmark::State &state, Recording &recording, const QString &prefix, double seconds)
{
    const std::lock_guard lock(recording.mutex);
    const Intervals frames = Intervals::between(recording.swaps);
    const Intervals ticks = Intervals::between(recording.ticks);
    const Intervals progress = Intervals::between(recording.progress);
    const std::string p = prefix.toStdString();
    state.counters[p + "frames"] = double(recording.swaps.size());
    state.counters[p + "frame_p50_ms"] = frames.quantile(0.5);
    state.counters[p + "frame_p99_ms"] = frames.quantile(0.99);
    state.counters[p + "frame_max_ms"] = frames.max();
    state.counters[p + "frames_over_50ms"] = frames.countAbove(50);
    state.counters[p + "gui_p99_ms"] = ticks.quantile(0.99);
    state.counters[p + "gui_max_ms"] = ticks.max();
    state.counters[p + "loop_late_max_ms"] =
        recording.loopLateness.empty() ? 0 : *std::max_element(recording.loopLateness.begin(), recording.loopLateness.end());
    if (!recording.progress.empty()) {
        state.counters[p + "progress_per_s"] = seconds > 0 ? double(recording.progress.size()) / seconds : 0;
        state.counters[p + "progress_p50_ms"] = progress.quantile(0.5);
        state.counters[p + "progress_p90_ms"] = progress.quantile(0.9);
        state.counters[p + "progress_max_gap_ms"] = progress.max();
        // While the frames are rendered: the value stands still while the export opens its
        // sources and while it finishes the file.
        if (recording.progress.size() > 1) {
            const double moving = std::chrono::duration<double>(recording.progress.back() - recording.progress.front()).count();
            state.counters[p + "progress_per_s_rendering"] = double(recording.progress.size() - 1) / moving;
        }
    }
}

void waitFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Setup
{
    QTemporaryDir dir;
    QString clip;
};

Setup &setup()
{
    static Setup made = [] {
        Setup s;
        QDir(s.dir.path()).mkpath(QStringLiteral("tmp"));
        qputenv("TMPDIR", QFile::encodeName(s.dir.filePath(QStringLiteral("tmp"))));
        KeyValueStore::setStandardLocation(s.dir.filePath(QStringLiteral("settings")));
        KeyValueStore::standard().setValue(PhotoLibrary::folderKey, s.dir.filePath(QStringLiteral("library")));
        s.clip = s.dir.filePath(QStringLiteral("source.mp4"));
        QProcess ffmpeg;
        ffmpeg.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     {"-y", "-nostdin", "-loglevel", "error", "-f", "lavfi", "-i",
                      QStringLiteral("testsrc2=s=1920x1080:r=30:d=%1").arg(clipSeconds), "-f", "lavfi", "-i",
                      QStringLiteral("sine=frequency=440:duration=%1").arg(clipSeconds), "-c:v", "libx264",
                      "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", s.clip});
        if (!ffmpeg.waitForFinished(-1) || ffmpeg.exitCode() != 0)
            s.clip.clear();
        return s;
    }();
    return made;
}

ProjectItem projectOf(const QString &clip)
{
    const VideoClip videoClip(QUuid::createUuid(), clip, QStringLiteral("Source"), clipSeconds, 0, clipSeconds, 1, 1,
                              false, false, 0);
    return ProjectItem(QUuid::createUuid(), QStringLiteral("Bench"), QDateTime::currentDateTimeUtc(), clipSeconds,
                       AspectRatioMode::portrait9x16, ExportResolution::fullHD1080p, false, {videoClip}, {}, {},
                       ColorGradingModel());
}

// The window over an engine of its own, recording from the moment it is made.
class SheetWindow
{
public:
    explicit SheetWindow(const ProjectItem &project)
    {
        m_qml.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&m_qml);
        component.setData(windowQml, QUrl(QStringLiteral("qrc:/bench/ExportSheetFrames.qml")));
        m_root.reset(component.createWithInitialProperties(
            {{QStringLiteral("engine"), QVariant::fromValue(&engine)},
             {QStringLiteral("exportProject"), QVariant::fromValue(project)}}));
        m_window = qobject_cast<QQuickWindow *>(m_root.get());
        if (!m_window) {
            error = component.errorString();
            return;
        }
        QObject::connect(m_window, &QQuickWindow::frameSwapped, m_window, [this] { stamp(recording.swaps); },
                         Qt::DirectConnection);
        QObject::connect(m_window, &QQuickWindow::afterAnimating, m_window, [this] { stamp(recording.ticks); });
        QObject::connect(&engine, &VideoExportEngine::progressChanged, m_window, [this] { stamp(recording.progress); });
        m_loopProbe.setTimerType(Qt::PreciseTimer);
        m_loopProbe.setInterval(10);
        QObject::connect(&m_loopProbe, &QTimer::timeout, m_window, [this] {
            const Clock::time_point now = Clock::now();
            const std::lock_guard lock(recording.mutex);
            recording.loopLateness.push_back(std::chrono::duration<double, std::milli>(now - m_lastProbe).count() - 10);
            m_lastProbe = now;
        });
        waitFor(1000); // the window maps and the sheet slides up
    }

    bool isShown() const { return m_window != nullptr; }

    // Forgets what was recorded so far and records afresh.
    void restart()
    {
        recording.clear();
        m_lastProbe = Clock::now();
        m_loopProbe.start();
    }

    // As the user does it: the sheet's export button.
    void tapExport() { QMetaObject::invokeMethod(m_root.get(), "tapExport"); }

    VideoExportEngine engine; // made before the window and gone after it
    Recording recording;
    QString error;

private:
    void stamp(std::vector<Clock::time_point> &times)
    {
        const std::lock_guard lock(recording.mutex);
        times.push_back(Clock::now());
    }

    QQmlApplicationEngine m_qml;
    std::unique_ptr<QObject> m_root;
    QQuickWindow *m_window = nullptr;
    QTimer m_loopProbe;
    Clock::time_point m_lastProbe = Clock::now();
};

void BM_FramesWhileExporting(benchmark::State &state)
{
    if (setup().clip.isEmpty()) {
        state.SkipWithError("ffmpeg could not make the source clip");
        return;
    }
    const double loadAtStart = loadAverage();
    SheetWindow window(projectOf(setup().clip));
    if (!window.isShown()) {
        state.SkipWithError(qPrintable(window.error));
        return;
    }
    VideoExportEngine &engine = window.engine;
    for (auto _ : state) {
        window.restart();
        waitFor(idleMilliseconds);
        report(state, window.recording, QStringLiteral("idle_"), idleMilliseconds / 1000.0);

        window.restart();
        QElapsedTimer exportTime;
        exportTime.start();
        window.tapExport();
        if (!engine.isExporting()) {
            state.SkipWithError("the export did not start");
            break;
        }
        QEventLoop untilDone;
        QObject::connect(&engine, &VideoExportEngine::isExportingChanged, &untilDone, &QEventLoop::quit);
        if (engine.isExporting())
            untilDone.exec();
        const double seconds = exportTime.elapsed() / 1000.0;
        state.SetIterationTime(seconds);
        if (!engine.exportedUrl()) {
            state.SkipWithError(qPrintable(QStringLiteral("the export failed: ") + engine.property("errorMessage").toString()));
            break;
        }
        report(state, window.recording, QString(), seconds);
    }
    state.counters["load1_start"] = loadAtStart;
    state.counters["load1_end"] = loadAverage();
}

// The same window for as long as an export takes here, with nothing exporting: what the
// loaded machine gives the screen anyway.
void BM_FramesWithoutExport(benchmark::State &state)
{
    const double loadAtStart = loadAverage();
    SheetWindow window(projectOf(QString()));
    if (!window.isShown()) {
        state.SkipWithError(qPrintable(window.error));
        return;
    }
    for (auto _ : state) {
        window.restart();
        waitFor(int(state.range(0)) * 1000);
        state.SetIterationTime(double(state.range(0)));
        report(state, window.recording, QString(), double(state.range(0)));
    }
    state.counters["load1_start"] = loadAtStart;
    state.counters["load1_end"] = loadAverage();
}

}

BENCHMARK(BM_FramesWhileExporting)->Iterations(1)->Unit(benchmark::kSecond)->UseManualTime();
BENCHMARK(BM_FramesWithoutExport)->Arg(30)->Iterations(1)->Unit(benchmark::kSecond)->UseManualTime();

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QFont::insertSubstitutions(QStringLiteral("Inter"), {QStringLiteral("Noto Color Emoji")});
    QGuiApplication::setFont(QFont(QStringLiteral("Inter")));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
