/*
 * Turns a recording's first audio track into timed words. recognitionTask() runs recognize() on
 * the global thread pool; recognize() reads sound in small blocks, lets PauseCutter choose where a
 * piece ends and passes pieces to PieceDecoding, which has threads of its own. Sound left after a
 * cut opens the next piece. Failures come back as values, and words are given only when both
 * decoding and reading succeeded.
 */
#include "Platform/Speech/SpeechRecognizer.h"

#include "Platform/Media/AudioSampleReader.h"
#include "Platform/Media/MediaAsset.h"
#include "Platform/Speech/PauseCutter.h"
#include "Platform/Speech/PieceDecoding.h"

#include <QDir>
#include <QThreadPool>

namespace {
// Samples read from the file at a time: a tenth of a second.
constexpr int readBlock = PocketsphinxDecoder::sampleRate / 10;
}

std::optional<SpeechRecognizer> SpeechRecognizer::forLocale(const QString &localeIdentifier, const QString &modelFolder)
{
    // Case is ignored but the separator is not: "en-us" passes, "en_US" gives none.
    if (localeIdentifier.compare(QLatin1String("en-US"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const QDir language(QDir(modelFolder).filePath(QStringLiteral("en-us")));
    PocketsphinxDecoder::ModelFiles files{language.filePath(QStringLiteral("en-us")),
                                          language.filePath(QStringLiteral("en-us.lm.bin")),
                                          language.filePath(QStringLiteral("cmudict-en-us.dict"))};
    if (!files.areReadable())
        return std::nullopt;
    return SpeechRecognizer(QStringLiteral("en-US"), std::move(files));
}

void SpeechRecognizer::recognitionTask(const SpeechURLRecognitionRequest &request, ResultHandler resultHandler) const
{
    // The lambda holds copies, so the recogniser and the request may go away before it runs. The
    // handler is called on a pool thread.
    QThreadPool::globalInstance()->start([recognizer = *this, request, resultHandler = std::move(resultHandler)] {
        auto outcome = recognizer.recognize(request);
        if (auto *error = std::get_if<ErrorValue>(&outcome))
            resultHandler(std::nullopt, *error);
        else
            resultHandler(std::get<SpeechRecognitionResult>(outcome), std::nullopt);
    });
}

std::variant<SpeechRecognitionResult, ErrorValue> SpeechRecognizer::recognize(const SpeechURLRecognitionRequest &request) const
{
    const QString path = request.url.isLocalFile() ? request.url.toLocalFile() : request.url.toString();
    const Result<QList<AssetTrack>> tracks = MediaAsset::readTracks(MediaAsset(path).filePath(), MediaType::audio);
    if (!tracks.hasValue())
        return tracks.error();
    SpeechRecognitionResult result;
    // A file without an audio track is no failure: it gives a final result with no words.
    if (tracks.value().isEmpty())
        return result;
    auto reader = AudioSampleReader::open(tracks.value().first(), PocketsphinxDecoder::sampleRate);
    if (!reader.hasValue())
        return reader.error();
    // Opened before the reading loop, so an unusable model fails early; this decoder then serves
    // the first thread.
    auto decoder = PocketsphinxDecoder::open(m_files);
    if (!decoder.hasValue())
        return decoder.error();

    PieceDecoding decoding(m_files, std::move(decoder.value()), m_decodingThreads);
    const PauseCutter cutter(PocketsphinxDecoder::sampleRate, m_pieceLength.shortestSeconds, m_pieceLength.longestSeconds);
    std::vector<int16_t> pending;
    int64_t pieceStart = 0;
    bool isAtEnd = false;
    while (!isAtEnd || !pending.empty()) {
        // Fills past the longest piece, because until the end pieceLength() cuts only when it has
        // more than that.
        while (!isAtEnd && pending.size() <= cutter.longestPiece())
            isAtEnd = reader.value()->read(pending, readBlock) < readBlock;
        const size_t length = cutter.pieceLength(pending, isAtEnd);
        // Zero comes here only at the end with nothing pending, and the outer condition then stops
        // the loop.
        if (length == 0)
            continue;
        std::vector<int16_t> rest(pending.begin() + qsizetype(length), pending.end());
        pending.resize(length);
        const double offset = double(pieceStart) / PocketsphinxDecoder::sampleRate;
        // The position moves on for silent pieces too, so later words keep their true times: a
        // piece starting at sample 320000 is offset by 20 s.
        pieceStart += int64_t(length);
        if (!PauseCutter::isSilent(pending.data(), length) && !decoding.submit(std::move(pending), offset))
            break;
        // submit() may have taken the contents of pending, so it is set afresh from the copied
        // rest.
        pending = std::move(rest);
    }
    // Needed after the break as well: it joins the threads and returns the decoder's error.
    auto words = decoding.finish();
    if (auto *error = std::get_if<ErrorValue>(&words))
        return *error;
    // Half a recording's captions, given as if they were all, would hide that the rest is missing.
    if (const std::optional<ErrorValue> &cutOff = reader.value()->error())
        return *cutOff;
    result.bestTranscription.segments = std::get<QList<TranscriptionSegment>>(std::move(words));
    return result;
}
