#include "Platform/Speech/PocketsphinxDecoder.h"

#include "Platform/Speech/SpeechErrors.h"

#include <QFile>
#include <QFileInfo>

#include <pocketsphinx.h>
#include <sphinxbase/err.h>

#include <mutex>

namespace {
constexpr double framesPerSecond = 100;

// pocketsphinx keeps one log for the whole process, and a decoder made with a log file of
// its own closes the one before; decoders made side by side then write into freed memory.
// So logging is switched off once for the process, and decoders are made and freed one at
// a time (their start-up shares other global state too).
std::mutex &lifetimeMutex()
{
    static std::mutex mutex;
    static std::once_flag silenced;
    std::call_once(silenced, [] { err_set_logfp(nullptr); });
    return mutex;
}

bool isWord(const char *token)
{
    // <s>, </s> and <sil> mark silence; [NOISE], ++BREATH++ and the like are fillers.
    return token && *token && *token != '<' && *token != '[' && *token != '+';
}

QString plainWord(const char *token)
{
    // "to(3)" is the third way of saying "to".
    QString word = QString::fromUtf8(token);
    if (const qsizetype variant = word.indexOf(QLatin1Char('(')); variant > 0 && word.endsWith(QLatin1Char(')')))
        word.truncate(variant);
    return word;
}
}

bool PocketsphinxDecoder::ModelFiles::areReadable() const
{
    const QFileInfo acoustic(acousticModel);
    return acoustic.isDir() && QFileInfo(acoustic.filePath() + QStringLiteral("/mdef")).isReadable()
        && QFileInfo(languageModel).isReadable() && QFileInfo(dictionary).isReadable();
}

Result<std::unique_ptr<PocketsphinxDecoder>> PocketsphinxDecoder::open(const ModelFiles &files)
{
    const auto unavailable = [&] {
        return SpeechErrors::make(SpeechErrors::modelUnavailable,
                                  QStringLiteral("The speech model in %1 could not be loaded.").arg(files.acousticModel));
    };
    if (!files.areReadable())
        return unavailable();
    const QByteArray acoustic = QFile::encodeName(files.acousticModel);
    const QByteArray language = QFile::encodeName(files.languageModel);
    const QByteArray dictionary = QFile::encodeName(files.dictionary);
    const std::lock_guard lock(lifetimeMutex());
    // Every frame is kept (no silence removal), so frame numbers are times in the sound.
    cmd_ln_t *config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", acoustic.constData(), "-lm", language.constData(),
                                   "-dict", dictionary.constData(), "-remove_silence", "no",
                                   "-samprate", "16000", nullptr);
    if (!config)
        return unavailable();
    ps_decoder_t *decoder = ps_init(config);
    cmd_ln_free_r(config);
    if (!decoder)
        return unavailable();
    std::unique_ptr<PocketsphinxDecoder> result(new PocketsphinxDecoder);
    result->m_decoder = decoder;
    return result;
}

PocketsphinxDecoder::~PocketsphinxDecoder()
{
    if (!m_decoder)
        return;
    const std::lock_guard lock(lifetimeMutex());
    ps_free(m_decoder);
}

QList<TranscriptionSegment> PocketsphinxDecoder::decode(const int16_t *samples, size_t count, double offsetSeconds)
{
    QList<TranscriptionSegment> words;
    if (ps_start_utt(m_decoder) < 0)
        return words;
    ps_process_raw(m_decoder, samples, count, FALSE, TRUE);
    ps_end_utt(m_decoder);
    for (ps_seg_t *segment = ps_seg_iter(m_decoder); segment; segment = ps_seg_next(segment)) {
        const char *token = ps_seg_word(segment);
        if (!isWord(token))
            continue;
        int first = 0;
        int last = 0;
        ps_seg_frames(segment, &first, &last);
        words.append({plainWord(token), offsetSeconds + first / framesPerSecond, (last - first + 1) / framesPerSecond});
    }
    return words;
}
