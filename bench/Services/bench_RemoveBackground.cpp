// Person cut-out on 12-megapixel and 1-megapixel photos made by scaling a real portrait.
// Wall time per call (the work runs on worker threads) with the model warm and cold, and
// the process's resident memory before each benchmark (base_MB) and its peak during it
// (peak_MB: Linux VmHWM, reset first).
#include "Platform/Imaging/FilterImage.h"
#include "Platform/Imaging/ImageFilter.h"
#include "Platform/Imaging/RenderContext.h"
#include "Platform/Vision/ImageRequestHandler.h"
#include "Platform/Vision/PersonSegmentationRequest.h"
#include "Platform/Vision/SelfieSegmentationModel.h"
#include "Services/VisionSegmentationService.h"

#include "Support/ProcessMemory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <fstream>
#include <map>
#include <string>

namespace {

QImage portrait()
{
    // The lambda runs once per process. The fetch script is started only when the photo is not
    // already in the folder, so later runs need no download.
    static const QImage photo = [] {
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../tests/photos");
        const QString path = folder + QStringLiteral("/grace_hopper.jpg");
        if (!QFile::exists(path))
            QProcess::execute(QStringLiteral(QUIVENDA_BENCH_SOURCE_DIR "/../tests/Support/fetch-test-photos.sh"), {folder});
        return QImage(path).convertToFormat(QImage::Format_RGB32);
    }();
    return photo;
}

// The portrait scaled to about the given number of megapixels, its aspect kept.
QImage photoOf(double megapixels)
{
    const QImage source = portrait();
    // Both sides grow by the square root of the ratio of areas. A 1000 x 1500 source (1.5
    // megapixels) asked for 6 gives sqrt(6 / 1.5) = 2, so 2000 x 3000.
    const double factor = std::sqrt(megapixels * 1e6 / (double(source.width()) * source.height()));
    return source.scaled(qRound(source.width() * factor), qRound(source.height() * factor), Qt::IgnoreAspectRatio,
                         Qt::SmoothTransformation);
}

// Kinds of photo: the colour portrait, the same in grey and with a 256-colour palette,
// and four portraits side by side in two rows (four people).
enum Kind { colour = 0, grey = 1, palette = 2, fourPeople = 3 };

QImage fourPortraits(double megapixels)
{
    // Each portrait gets a quarter of the pixels, since the grid doubles both sides: for 12
    // megapixels in all, each one has 3.
    const QImage one = photoOf(megapixels / 4);
    QImage grid(one.width() * 2, one.height() * 2, QImage::Format_RGB32);
    QPainter painter(&grid);
    // k % 2 picks the column and k / 2 the row, so k = 2 lands at the left of the second row.
    for (int k = 0; k < 4; ++k)
        painter.drawImage((k % 2) * one.width(), (k / 2) * one.height(), one);
    return grid;
}

// Makes each photo once and returns a reference into the cache. The reference stays valid while
// other photos are added, because a std::map does not move its elements; a container that does
// would break the callers, which hold it for a whole benchmark.
const QImage &photo(int megapixels, int kind = colour)
{
    static std::map<std::pair<int, int>, QImage> made;
    auto &bitmap = made[{megapixels, kind}];
    // Looking up a new key inserts a null image, which marks a photo still to be made.
    if (bitmap.isNull()) {
        switch (kind) {
        case grey:
            bitmap = photoOf(megapixels).convertToFormat(QImage::Format_Grayscale8);
            break;
        case palette:
            bitmap = photoOf(megapixels).convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
            break;
        case fourPeople:
            bitmap = fourPortraits(megapixels);
            break;
        default:
            bitmap = photoOf(megapixels);
            break;
        }
    }
    return bitmap;
}

// Passes the awaited result out through a reference, so the optional must outlive the coroutine.
// The image is taken by value, which lets the coroutine keep it across the suspension.
QCoro::Task<> collect(Image image, std::optional<Result<Image>> &into)
{
    auto work = VisionSegmentationService::shared().removeBackground(std::move(image));
    into = co_await work;
}

// Makes the asynchronous call a blocking one: it starts the coroutine and handles events on this
// thread until the result arrives. Returns false when the service reports an error.
bool cutOut(const QImage &bitmap)
{
    std::optional<Result<Image>> result;
    auto task = collect(Image(bitmap), result);
    // WaitForMoreEvents lets the thread sleep between events, so the waiting itself does not take
    // CPU time from the workers.
    while (!result)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return result && result->hasValue();
}

void reportMemory(benchmark::State &state, const QImage &bitmap, double baseMegabytes)
{
    state.counters["base_MB"] = baseMegabytes;
    state.counters["peak_MB"] = ProcessMemory::statusMegabytes("VmHWM:");
    // The size of the decoded bitmap in units of 1024 * 1024 bytes, so it depends on the format:
    // 12 million pixels take about 45.8 at four bytes each, but about 11.4 in grey or with a
    // palette.
    state.counters["photo_MB"] = double(bitmap.sizeInBytes()) / (1024 * 1024);
    state.counters["megapixels"] = double(bitmap.width()) * bitmap.height() / 1e6;
}

void removeBackgroundWarm(benchmark::State &state)
{
    const QImage &bitmap = photo(int(state.range(0)), state.range(1));
    // This untimed call also stops the benchmark early if the cut-out does not work at all; the
    // results inside the loop are not checked.
    if (!cutOut(bitmap)) { // loads the model
        state.SkipWithError("the cut-out failed");
        return;
    }
    // Reset only after the photo is made and the model loaded, so that neither of those steps sets
    // the peak reported for the loop.
    ProcessMemory::resetPeak();
    const double base = ProcessMemory::statusMegabytes("VmRSS:");
    for (auto _ : state)
        benchmark::DoNotOptimize(cutOut(bitmap));
    reportMemory(state, bitmap, base);
}

// Here the model's networks are released before every call, so each timed cut-out includes loading
// them again. There is no warm-up call, and the photo is always the colour one.
void removeBackgroundCold(benchmark::State &state)
{
    const QImage &bitmap = photo(int(state.range(0)));
    ProcessMemory::resetPeak();
    const double base = ProcessMemory::statusMegabytes("VmRSS:");
    for (auto _ : state) {
        // The release is kept out of the measured time; only the cut-out that follows it counts.
        state.PauseTiming();
        SelfieSegmentationModel::shared().releaseIdleNetworks();
        state.ResumeTiming();
        benchmark::DoNotOptimize(cutOut(bitmap));
    }
    reportMemory(state, bitmap, base);
}

// The parts: the segmentation alone (shrinking the photo and running the model), and
// the mask scaling with the blend alone.
void segmentationOnly(benchmark::State &state)
{
    const QImage &bitmap = photo(int(state.range(0)), state.range(1));
    for (auto _ : state) {
        // A new request for each iteration, as perform leaves its results in the request.
        PersonSegmentationRequest request;
        benchmark::DoNotOptimize(ImageRequestHandler(bitmap).perform({&request}));
    }
}

void scaleMaskAndBlend(benchmark::State &state)
{
    const QImage &bitmap = photo(int(state.range(0)), state.range(1));
    PersonSegmentationRequest request;
    // The segmentation runs once, outside the loop, only to supply a real mask for the blend.
    ImageRequestHandler(bitmap).perform({&request});
    if (!request.results() || request.results()->isEmpty()) {
        state.SkipWithError("no person found");
        return;
    }
    const QImage maskBitmap = request.results()->first().pixelBuffer;
    const FilterImage mask(maskBitmap);
    const FilterImage photoImage(bitmap);
    // Shared by all iterations, so making the context is not part of the time.
    const RenderContext context;
    for (auto _ : state) {
        // The filter is built and given its inputs again each time, so that setup is measured with
        // the rendering.
        auto filter = ImageFilter::named(QStringLiteral("CIBlendWithMask"));
        filter->setValue(photoImage, ImageFilter::InputKey::image);
        filter->setValue(FilterImage::emptyImage(), ImageFilter::InputKey::backgroundImage);
        // Width and height have factors of their own, because the mask need not have the photo's
        // proportions: a 250 x 250 mask on a 4000 x 3000 photo is stretched by 16 and by 12. The
        // conversion to double keeps the fractions.
        filter->setValue(mask.applyingTransform(QTransform::fromScale(double(bitmap.width()) / maskBitmap.width(),
                                                                      double(bitmap.height()) / maskBitmap.height())),
                         ImageFilter::InputKey::maskImage);
        benchmark::DoNotOptimize(context.createImage(*filter->outputImage(), photoImage.extent()));
    }
}

}

// Arguments: megapixels, kind of photo (0 colour, 1 grey, 2 palette, 3 four people).
BENCHMARK(removeBackgroundWarm)
    ->Args({1, colour})->Args({12, colour})->Args({12, grey})->Args({12, palette})->Args({12, fourPeople})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
// Takes megapixels alone, since the cold benchmark reads no second argument.
BENCHMARK(removeBackgroundCold)->Arg(1)->Arg(12)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(segmentationOnly)
    ->Args({1, colour})->Args({12, colour})->Args({12, grey})->Args({12, fourPeople})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(scaleMaskAndBlend)
    ->Args({1, colour})->Args({12, colour})->Args({12, grey})->Args({12, palette})
    ->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    // Must exist before the benchmarks run: portrait() finds the photo's folder through it, and
    // cutOut() depends on its event handling.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
