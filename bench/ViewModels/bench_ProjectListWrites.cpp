// What a change to a stored list of 1,000 rich projects (about 30 MB of JSON) costs: the
// time the main thread spends in create, duplicate, delete and save-one (the iteration
// time, which must stay under a 16 ms frame), and beside it the time until the change is
// on disk (the on_disk_ms counter: encoding and the SQLite commit on the store thread).
// BM_OpenStore is what opening the store on that list costs at start-up.
//
//   build/bench/bench_ProjectListWrites
#include "Models/RecordJson.h"
#include "Platform/Store/KeyValueStore.h"
#include "Support/RichProjectList.h"
#include "ViewModels/ProjectsViewModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>

namespace {

struct StoredList {
    QTemporaryDir dir;
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<ProjectsViewModel> model;

    StoredList()
    {
        store = std::make_unique<KeyValueStore>(QDir(dir.path()).filePath(KeyValueStore::databaseFileName));
        store->setValue(ProjectsViewModel::storageKey, *RecordJson::encode(richProjectList(1000)));
        store->waitForPendingWrites();
        model = std::make_unique<ProjectsViewModel>(*store);
    }
};

// Times `change` on the calling thread, then waits for the disk; `undo` (untimed) brings
// the list back to 1,000 projects.
void measure(benchmark::State &state, const std::function<void(ProjectsViewModel &)> &change,
             const std::function<void(ProjectsViewModel &)> &undo)
{
    StoredList list;
    double onDiskMs = 0;
    double worstMs = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        change(*list.model);
        const double mainThread = clock.nsecsElapsed() / 1e9;
        if (!list.store->waitForPendingWrites())
            state.SkipWithError("the write failed");
        onDiskMs += clock.nsecsElapsed() / 1e6;
        worstMs = std::max(worstMs, mainThread * 1000);
        state.SetIterationTime(mainThread);
        if (undo) {
            undo(*list.model);
            list.store->waitForPendingWrites();
        }
    }
    state.counters["on_disk_ms"] = onDiskMs / double(state.iterations());
    state.counters["worst_main_ms"] = worstMs;
}

void BM_Create(benchmark::State &state)
{
    measure(state, [](ProjectsViewModel &model) { model.createNewProject(AspectRatioMode::portrait9x16); },
            [](ProjectsViewModel &model) { model.deleteProjectAt(0); });
}

void BM_Duplicate(benchmark::State &state)
{
    measure(state, [](ProjectsViewModel &model) { model.duplicateProjectAt(500); },
            [](ProjectsViewModel &model) { model.deleteProjectAt(0); });
}

void BM_Delete(benchmark::State &state)
{
    auto removed = std::make_shared<ProjectItem>();
    measure(state,
            [removed](ProjectsViewModel &model) {
                *removed = model.projectAt(500);
                model.deleteProject(*removed);
            },
            [removed](ProjectsViewModel &model) { model.saveProject(*removed); });
}

void BM_Save(benchmark::State &state)
{
    int round = 0;
    measure(state,
            [&round](ProjectsViewModel &model) {
                ProjectItem project = model.projectAt(500);
                project.title = QStringLiteral("Renamed %1").arg(++round);
                model.saveProject(project);
            },
            nullptr);
}

// Opening the store on the 30 MB list: SQLite's quick check and reading every row, before
// the list is decoded.
void BM_OpenStore(benchmark::State &state)
{
    StoredList list;
    const QString path = list.store->filePath();
    list.model.reset();
    list.store.reset();
    for (auto _ : state) {
        KeyValueStore store(path);
        benchmark::DoNotOptimize(store.contains(ProjectsViewModel::storageKey));
    }
}

} // namespace

BENCHMARK(BM_OpenStore)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Create)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Duplicate)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Delete)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Save)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
