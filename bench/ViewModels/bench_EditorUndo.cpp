// Memory cost of the editor's whole-project undo history.
//
// Each case runs a number of recorded operations on a project of 1,000 clips (plus
// overlays and captions) and reports how much the heap grew per operation. History entries
// share their lists with the live project and keep only the clips an edit changed, so a
// project-wide edit (mute, aspect ratio) should cost only the entry itself, and a clip edit
// that plus the one clip, whatever the number of clips.
//
//   build/bench/bench_EditorUndo
//
// Counters: heap_bytes_per_op (glibc's bytes in use, mallinfo2, before and after),
// heap_MB (total growth), rss_MB (resident set growth, coarser), and for comparison
// deep_copy_bytes, what one snapshot would cost if it copied the whole project.

#include "Models/ProjectItem.h"
#include "ViewModels/VideoEditorViewModel.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <malloc.h>
#include <memory>

namespace {

constexpr int clipCount = 1000;

size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

double residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4096 : 0;
}

ProjectItem bigProject()
{
    QList<VideoClip> clips;
    for (int i = 0; i < clipCount; ++i)
        clips.append(VideoClip(QUuid::createUuid(), QStringLiteral("/videos/clip-%1.mp4").arg(i),
                               QStringLiteral("Clip %1").arg(i), 30, 1, 29, 1, 1, false, false, 0));
    QList<OverlayItem> overlays;
    QList<CaptionItem> captions;
    for (int i = 0; i < 100; ++i) {
        overlays.append(OverlayItem(QUuid::createUuid(), OverlayType::sticker, QStringLiteral("⭐"), i, i + 2,
                                    0.5, 0.5, 1, 0, 1));
        captions.append(CaptionItem(QUuid::createUuid(), QStringLiteral("Line %1 of the captions").arg(i),
                                    i * 1000, i * 1000 + 900,
                                    {CaptionWordToken(QUuid::createUuid(), QStringLiteral("Line"), i * 1000,
                                                      i * 1000 + 300)},
                                    CaptionStylePreset::kestrin, 0.8));
    }
    return ProjectItem(QUuid::createUuid(), QStringLiteral("Big project"), QDateTime::currentDateTimeUtc(), 60,
                       AspectRatioMode::portrait9x16, ExportResolution::fullHD1080p, false, clips, overlays,
                       captions, ColorGradingModel());
}

// What a snapshot would cost if nothing were shared.
size_t deepCopyBytes(const ProjectItem &project)
{
    const size_t before = heapInUse();
    auto copy = std::make_unique<ProjectItem>(project);
    copy->clips.detach();
    copy->overlays.detach();
    copy->captions.detach();
    const size_t after = heapInUse();
    return after - before;
}

template<class Operation>
void measure(benchmark::State &state, Operation operation)
{
    const ProjectItem project = bigProject();
    const auto operations = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<VideoEditorViewModel>(project);
        malloc_trim(0);
        const size_t heapBefore = heapInUse();
        const double rssBefore = residentBytes();
        state.ResumeTiming();

        for (qint64 i = 0; i < operations; ++i)
            operation(*session, i);

        state.PauseTiming();
        const double heapGrowth = double(heapInUse() - heapBefore);
        state.counters["heap_bytes_per_op"] = heapGrowth / double(operations);
        state.counters["heap_MB"] = heapGrowth / 1e6;
        state.counters["rss_MB"] = (residentBytes() - rssBefore) / 1e6;
        state.counters["undo_depth"] = double(session->undoDepth());
        session.reset();
        state.ResumeTiming();
    }
    state.counters["deep_copy_bytes"] = double(deepCopyBytes(project));
}

// Master mute and aspect ratio, alternately: every list stays shared.
void BM_ProjectWideEdits(benchmark::State &state)
{
    measure(state, [](VideoEditorViewModel &session, qint64 i) {
        if (i % 2)
            session.toggleMasterMute();
        else
            session.setAspectRatio(i % 4 ? AspectRatioMode::square1x1 : AspectRatioMode::portrait4x5);
    });
}

// Speed of the selected clip: each edit keeps one clip.
void BM_ClipEdits(benchmark::State &state)
{
    measure(state, [](VideoEditorViewModel &session, qint64 i) {
        session.setSpeedForSelectedClip(1 + double(i % 3) * 0.5);
    });
}

// Undo all the way back and redo all the way forward, after project-wide edits (argument
// 0) or clip speed edits (1): no copies at all.
void BM_UndoRedoWalk(benchmark::State &state)
{
    const ProjectItem project = bigProject();
    const auto operations = state.range(0);
    const bool clipEdits = state.range(1) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<VideoEditorViewModel>(project);
        for (qint64 i = 0; i < operations; ++i) {
            if (clipEdits)
                session->setSpeedForSelectedClip(1 + double(i % 3) * 0.5);
            else
                session->toggleMasterMute();
        }
        malloc_trim(0);
        const size_t heapBefore = heapInUse();
        state.ResumeTiming();

        while (session->canUndo())
            session->undo();
        while (session->canRedo())
            session->redo();

        state.PauseTiming();
        state.counters["heap_bytes_per_step"] = (double(heapInUse()) - double(heapBefore)) / double(2 * operations);
        session.reset();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_ProjectWideEdits)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClipEdits)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoRedoWalk)->Args({10000, 0})->Args({10000, 1})->ArgNames({"steps", "clip_edits"})->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
