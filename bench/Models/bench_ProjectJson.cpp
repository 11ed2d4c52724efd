// Decoding and encoding the stored project list at a size well beyond everyday use:
// 1,000 projects, each with 20 clips, 20 overlays and 20 captions of 8 words.
#include "Models/RecordJson.h"
#include "Support/RichProjectList.h"

#include <benchmark/benchmark.h>

namespace {

const QList<ProjectItem> &projects()
{
    // Built on first use and then kept, so both benchmarks work on the same list and pay for its
    // making at most once, outside their timed loops.
    static const QList<ProjectItem> list = richProjectList(1000);
    return list;
}

void BM_DecodeProjectList(benchmark::State &state)
{
    // Encoded once before the loop, so that only decoding is timed.
    const QByteArray json = *RecordJson::encode(projects());
    for (auto _ : state) {
        auto decoded = RecordJson::decode<QList<ProjectItem>>(json);
        // A list of the wrong length counts as a failure too, so a decoder that drops projects
        // can't pass as a fast one.
        if (!decoded || decoded->size() != 1000)
            state.SkipWithError("decoding failed");
        benchmark::DoNotOptimize(decoded);
    }
    state.SetBytesProcessed(state.iterations() * json.size());
    state.counters["document_MB"] = double(json.size()) / 1e6;
}

void BM_EncodeProjectList(benchmark::State &state)
{
    const QList<ProjectItem> &list = projects();
    // Filled in by the loop, because the throughput below needs the length of the encoded
    // document.
    qsizetype size = 0;
    for (auto _ : state) {
        auto json = RecordJson::encode(list);
        if (!json)
            state.SkipWithError("encoding failed");
        size = json->size();
        benchmark::DoNotOptimize(json);
    }
    state.SetBytesProcessed(state.iterations() * size);
}

} // namespace

BENCHMARK(BM_DecodeProjectList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeProjectList)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
