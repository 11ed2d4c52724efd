// Time from starting the app's process to its first frame on screen, with the sample
// project (nothing stored) and with a stored list of 1,000 projects. Each run starts
// build/src/quivenda on the offscreen platform with --exit-after-first-frame and a settings
// folder of its own; the app prints the wall-clock time of its first frame.
#include "Models/RecordJson.h"
#include "Platform/Store/KeyValueStore.h"
#include "ViewModels/ProjectsViewModel.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QString appPath()
{
    // build/bench/bench_Startup, beside build/src/quivenda.
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../src/quivenda"));
}

QList<ProjectItem> storedProjects(int count)
{
    QList<ProjectItem> projects;
    projects.reserve(count);
    for (int p = 0; p < count; ++p) {
        QList<VideoClip> clips;
        for (int i = 0; i < 3; ++i)
            clips.append(VideoClip(QUuid::createUuid(), QStringLiteral("/home/user/Videos/clip_%1.mp4").arg(i),
                                   QStringLiteral("Clip %1").arg(i), 12.5 + i, 0, 8.75 + i, 1, 1, false,
                                   false, 0));
        projects.append(ProjectItem(QUuid::createUuid(), QStringLiteral("Project %1").arg(count - p),
                                    QDateTime::currentDateTimeUtc().addSecs(-60 * p), 27.25,
                                    AspectRatioMode::portrait9x16, ExportResolution::fullHD1080p, false,
                                    clips, {}, {}, ColorGradingModel()));
    }
    return projects;
}

// A settings folder holding `count` stored projects (none: nothing stored, the sample list).
QString prepareStore(QTemporaryDir &dir, int count)
{
    if (count > 0) {
        KeyValueStore store(QDir(dir.path()).filePath(KeyValueStore::databaseFileName));
        store.setValue(ProjectsViewModel::storageKey, *RecordJson::encode(storedProjects(count)));
    }
    return dir.path();
}

void BM_FirstFrame(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString settings = prepareStore(dir, int(state.range(0)));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QUIVENDA_SETTINGS_DIR"), settings);
    environment.insert(QStringLiteral("QUIVENDA_APPEARANCE"), QStringLiteral("light"));

    for (auto _ : state) {
        QProcess app;
        app.setProcessEnvironment(environment);
        app.setProcessChannelMode(QProcess::SeparateChannels);
        const qint64 started = QDateTime::currentMSecsSinceEpoch();
        app.start(appPath(), {QStringLiteral("--exit-after-first-frame")});
        if (!app.waitForFinished(30000)) {
            state.SkipWithError("the app did not show a frame within 30 s");
            break;
        }
        qint64 firstFrame = -1;
        for (const QByteArray &line : app.readAllStandardError().split('\n')) {
            if (line.startsWith("first-frame-epoch-ms "))
                firstFrame = line.mid(21).trimmed().toLongLong();
        }
        if (firstFrame < 0) {
            state.SkipWithError("the app reported no first frame");
            break;
        }
        state.SetIterationTime(double(firstFrame - started) / 1000.0);
    }
}
BENCHMARK(BM_FirstFrame)->Arg(0)->Arg(1000)->ArgName("stored_projects")->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(8);

// What the root view waits for at creation: reading the stored list.
void BM_LoadStoredList(benchmark::State &state)
{
    QTemporaryDir dir;
    prepareStore(dir, int(state.range(0)));
    for (auto _ : state) {
        KeyValueStore store(QDir(dir.path()).filePath(KeyValueStore::databaseFileName));
        ProjectsViewModel model(store);
        benchmark::DoNotOptimize(model.count());
    }
}
BENCHMARK(BM_LoadStoredList)->Arg(1000)->ArgName("stored_projects")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
