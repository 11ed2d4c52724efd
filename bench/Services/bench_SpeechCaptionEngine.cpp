// The speech recogniser on speech made with flite (Harvard sentences, voices rms and awb):
// - sentences/<set>_<voice>: word error rate (WER) and real-time factor (RTF: recognition
//   wall time over the sound's length, model load included) over sentences read one by
//   one: the first 10 Harvard sentences, and 6 everyday ones;
// - passage60s/<voice>: the same over about 60 s of those sentences in one file;
// - firstCaption60s: wall time from transcribeAudioFile to the first published caption
//   for a 60 s MP4 (picture and AAC sound);
// - longFile/10: a ten-minute MP4 (the passage ten times; /1 once, for comparison): WER,
//   RTF, and the process's peak resident memory while it is recognised (peak_MB: Linux
//   VmHWM, reset first; base_MB before). Run each alone (--benchmark_filter=longFile/10)
//   for a clean peak.
// CPU_RTF is the CPU time of all the process's threads over the sound's length, which a
// busy machine inflates less than the wall time. The model load alone is modelLoad. Single iterations: each figure is one full run.
#include "Platform/Speech/PocketsphinxDecoder.h"
#include "Platform/Speech/SpeechAuthorization.h"
#include "Platform/Speech/SpeechRecognizer.h"
#include "Platform/Store/KeyValueStore.h"
#include "Services/SpeechCaptionEngine.h"
#include "Support/MediaFixtures.h"
#include "Support/ProcessMemory.h"
#include "Support/SpeechFixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fstream>
#include <sys/resource.h>
#include <string>

namespace {

// IEEE Harvard sentences, lists 1 and 2.
const QStringList harvard{
    "The birch canoe slid on the smooth planks.", "Glue the sheet to the dark blue background.",
    "It's easy to tell the depth of a well.", "These days a chicken leg is a rare dish.",
    "Rice is often served in round bowls.", "The juice of lemons makes fine punch.",
    "The box was thrown beside the parked truck.", "The hogs were fed chopped corn and garbage.",
    "Four hours of steady work faced us.", "A large size in stockings is hard to sell.",
    "The boy was there when the sun rose.", "A rod is used to catch pink salmon.",
    "The source of the huge river is the clear spring.", "Kick the ball straight and follow through.",
    "Help the woman get back to her feet.", "A pot of tea helps to pass the evening.",
    "Smoky fires lack flame and heat.", "The soft cushion broke the man's fall.",
    "The salt breeze came across from the sea.", "The girl at the booth sold fifty bonds.",
};

// Everyday sentences, for comparison with the harder Harvard lists.
const QStringList everyday{
    "Please call the doctor tomorrow morning.", "The train leaves the station at noon.",
    "We planted three apple trees in the garden.", "My brother bought a new car last week.",
    "The children played football after school.", "She reads the newspaper every day.",
};

// One folder for the whole process, made on first use and deleted at exit. Sound and films made
// for one benchmark are found there by the next.
QTemporaryDir &scratch()
{
    static QTemporaryDir dir;
    return dir;
}

QStringList heardWords(const SpeechRecognitionResult &result)
{
    QStringList words;
    for (const TranscriptionSegment &segment : result.bestTranscription.segments)
        words.append(segment.substring);
    return words;
}

// The expected words of several sentences in one list, split by the same wordsOf that scores
// single sentences, so that both kinds of score count words alike.
QStringList referenceWords(const QStringList &sentences)
{
    QStringList words;
    for (const QString &sentence : sentences)
        words += SpeechFixtures::wordsOf(sentence);
    return words;
}

// About 60 s: the twenty sentences with 0.3 s between them.
QString passage(const QString &voice)
{
    // The voice is part of the name, so each voice has a file of its own, and repeated calls
    // return it without speaking the sentences again. longFile relies on this when it asks for the
    // passage just to learn its length.
    const QString path = scratch().filePath(QStringLiteral("passage-%1.wav").arg(voice));
    if (QFile::exists(path))
        return path;
    return SpeechFixtures::spokenWithPauses(scratch().path(), QFileInfo(path).fileName(), harvard, 0.3, voice);
}

QString passageMovie(int repeats)
{
    const QString path = scratch().filePath(QStringLiteral("passage-x%1.mp4").arg(repeats));
    if (QFile::exists(path))
        return path;
    // -stream_loop counts the extra plays, so 1 repeat passes 0 and 10 repeats pass 9. The plain
    // colour picture has no end of its own; -shortest ends the film with the sound. The maps take
    // the picture from the second input and the sound from the first.
    const bool ok = MediaFixtures::runFfmpeg({"-stream_loop", QString::number(repeats - 1), "-i", passage("rms"), "-f", "lavfi",
                                              "-i", "color=c=0x336699:s=320x240:r=30", "-shortest", "-map", "1:v", "-map",
                                              "0:a", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p",
                                              "-c:a", "aac", "-b:a", "96k", path});
    return ok ? path : QString();
}

struct Recognised
{
    // Stays empty when recognition fails, which then looks the same as hearing no words.
    QStringList heard;
    double seconds = 0;
    // User and system time of every thread of the process while it ran.
    double cpuSeconds = 0;
};

// Counts all threads of this process but no child processes, so ffmpeg's work is not in it. User
// and system parts are added: 2 s + 1 s and 300,000 + 200,000 microseconds give 3.5.
double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Runs one file through the recogniser, blocking until it is done. The recogniser object is made
// before the clock starts; everything recognize does is inside both times.
Recognised recognise(const QString &path)
{
    const std::optional<SpeechRecognizer> recognizer = SpeechRecognizer::forLocale(QStringLiteral("en-US"));
    QElapsedTimer clock;
    const double cpuBefore = processCpuSeconds();
    clock.start();
    const auto outcome = recognizer->recognize({QUrl::fromLocalFile(path)});
    Recognised result;
    result.seconds = clock.nsecsElapsed() / 1e9;
    result.cpuSeconds = processCpuSeconds() - cpuBefore;
    // The outcome holds either a result or something else; in the second case the times are still
    // filled in, but there are no words.
    if (auto *recognised = std::get_if<SpeechRecognitionResult>(&outcome))
        result.heard = heardWords(*recognised);
    return result;
}

// Speaks all the sentences to files first, then times only their recognition. The errors are
// pooled over all words rather than averaged by sentence.
void sentences(benchmark::State &state, const QString &voice, const QStringList &chosen)
{
    QStringList files;
    double soundSeconds = 0;
    for (int i = 0; i < chosen.size(); ++i) {
        // The hash of the text keeps the two sentence lists apart: with the same voice, both have
        // a sentence number 0, and without the hash their names would clash in the shared folder.
        files.append(SpeechFixtures::spoken(scratch().path(), QStringLiteral("%1-%2-%3.wav").arg(voice).arg(i).arg(qHash(chosen[i])), chosen[i], voice));
        soundSeconds += SpeechFixtures::durationOf(files.last());
    }
    double errors = 0;
    double recognitionSeconds = 0;
    for (auto _ : state) {
        // Both sums start again in each iteration, so the counters describe one full pass however
        // many iterations are set.
        errors = 0;
        recognitionSeconds = 0;
        for (int i = 0; i < files.size(); ++i) {
            const Recognised result = recognise(files[i]);
            const QStringList reference = SpeechFixtures::wordsOf(chosen[i]);
            const double sentenceErrors = SpeechFixtures::wordErrorRate(reference, result.heard);
            // Turns the rate back into a number of errors: 0.125 over 8 words is 1 error.
            errors += sentenceErrors * reference.size();
            if (sentenceErrors > 0)
                qInfo("%s: heard \"%s\" for \"%s\"", qPrintable(voice), qPrintable(result.heard.join(' ')),
                      qPrintable(reference.join(' ')));
            recognitionSeconds += result.seconds;
        }
    }
    // Longer sentences weigh more this way. Two errors in 8 words and none in 12 give 100 * 2 / 20
    // = 10 percent, where the mean of the two rates would be 12.5.
    state.counters["WER_percent"] = 100 * errors / referenceWords(chosen).size();
    state.counters["RTF"] = recognitionSeconds / soundSeconds;
    state.counters["sound_s"] = soundSeconds;
}

void passage60s(benchmark::State &state, const QString &voice)
{
    // Made before the loop, so speaking the passage is not timed.
    const QString path = passage(voice);
    Recognised result;
    for (auto _ : state)
        result = recognise(path);
    const double soundSeconds = SpeechFixtures::durationOf(path);
    state.counters["WER_percent"] = 100 * SpeechFixtures::wordErrorRate(referenceWords(harvard), result.heard);
    // Below 1 means faster than the speech itself: 15 s of work on 60 s of sound is 0.25.
    state.counters["RTF"] = result.seconds / soundSeconds;
    // Can be higher than RTF when several threads work at once, since their times add up.
    state.counters["CPU_RTF"] = result.cpuSeconds / soundSeconds;
    state.counters["sound_s"] = soundSeconds;
    qInfo("%s passage: heard \"%s\"", qPrintable(voice), qPrintable(result.heard.join(' ')));
}

void firstCaption60s(benchmark::State &state)
{
    const QString path = passageMovie(1);
    KeyValueStore store(scratch().filePath(QStringLiteral("store.db")));
    // The status is stored before the authorization object is made on this store, so the run can
    // start with permission already given.
    store.setValue(QStringLiteral("Speech/authorizationStatus"), int(SpeechAuthorization::authorized));
    SpeechAuthorization authorization(&store);
    double seconds = 0;
    qsizetype captions = 0;
    for (auto _ : state) {
        // A new engine for each iteration, so no captions are left over from an earlier one.
        SpeechCaptionEngine engine(authorization, SpeechRecognizer::forLocale(QStringLiteral("en-US")));
        QEventLoop loop;
        QElapsedTimer clock;
        QObject::connect(&engine, &SpeechCaptionEngine::generatedCaptionsChanged, &loop, [&] {
            seconds = clock.nsecsElapsed() / 1e9;
            captions = engine.generatedCaptions().size();
            loop.quit();
        });
        // A QCoro task starts running as soon as it is called, so the signal must be connected and
        // the clock started before the next line.
        clock.start();
        QCoro::Task<Result<QList<CaptionItem>>> task = engine.transcribeAudioFile(QUrl::fromLocalFile(path), CaptionStylePreset::kestrin);
        // Returns when the connected lambda calls quit, that is, once captions have been
        // published.
        loop.exec();
        // The transcription is still going at this point. It is awaited to its end because the
        // engine is destroyed when this iteration ends. A task can only be moved, not copied.
        QCoro::waitFor(std::move(task));
        state.SetIterationTime(seconds);
    }
    state.counters["first_caption_s"] = seconds;
    state.counters["captions"] = double(captions);
}

void longFile(benchmark::State &state)
{
    const int repeats = int(state.range(0));
    // The film is made before the memory is read and the peak reset, so its making does not count
    // towards the peak.
    const QString path = passageMovie(repeats);
    const double baseMegabytes = ProcessMemory::statusMegabytes("VmRSS:");
    ProcessMemory::resetPeak();
    Recognised result;
    for (auto _ : state)
        result = recognise(path);
    // Read straight after the loop, since building the reference list and scoring the words below
    // use memory too and could raise the peak.
    state.counters["peak_MB"] = ProcessMemory::statusMegabytes("VmHWM:");
    state.counters["base_MB"] = baseMegabytes;
    QStringList reference;
    // The film plays the passage several times, so the expected words repeat as often: 10 repeats
    // expect 200 sentences.
    for (int i = 0; i < repeats; ++i)
        reference += referenceWords(harvard);
    state.counters["WER_percent"] = 100 * SpeechFixtures::wordErrorRate(reference, result.heard);
    // The sound's length is worked out from the passage's WAV file and not read from the film: ten
    // plays of 60 s are 600 s, and 150 s of work on them gives 0.25.
    state.counters["RTF"] = result.seconds / (repeats * SpeechFixtures::durationOf(passage("rms")));
    state.counters["CPU_RTF"] = result.cpuSeconds / (repeats * SpeechFixtures::durationOf(passage("rms")));
    state.counters["words"] = double(result.heard.size());
}

void modelLoad(benchmark::State &state)
{
    // Ends in a slash because the file names are appended to it directly.
    const QString folder = SpeechRecognizer::standardModelFolder + QStringLiteral("/en-us/");
    // The acoustic model is a folder; the language model and the pronunciation dictionary are
    // single files.
    const PocketsphinxDecoder::ModelFiles files{folder + "en-us", folder + "en-us.lm.bin", folder + "cmudict-en-us.dict"};
    // The opened decoder is a temporary that is dropped at the end of each iteration, so every
    // iteration opens the files anew and the time includes closing them.
    for (auto _ : state)
        benchmark::DoNotOptimize(PocketsphinxDecoder::open(files));
}

}

// The name after the function becomes part of the benchmark's name, here sentences/harvard_rms,
// which is what a filter has to match.
BENCHMARK_CAPTURE(sentences, harvard_rms, QStringLiteral("rms"), harvard.mid(0, 10))->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(sentences, harvard_awb, QStringLiteral("awb"), harvard.mid(0, 10))->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(sentences, everyday_rms, QStringLiteral("rms"), everyday)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(sentences, everyday_awb, QStringLiteral("awb"), everyday)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(passage60s, rms, QStringLiteral("rms"))->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(passage60s, awb, QStringLiteral("awb"))->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
// Manual time reports the value given to SetIterationTime instead of the length of the whole
// iteration, which also covers the rest of the transcription.
BENCHMARK(firstCaption60s)->Iterations(1)->Unit(benchmark::kSecond)->UseManualTime();
// Each Arg is the number of times the passage is played.
BENCHMARK(longFile)->Arg(1)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(modelLoad)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    // Needed before any benchmark runs, because firstCaption60s uses an event loop and waits for a
    // coroutine.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
