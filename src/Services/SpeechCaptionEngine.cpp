/*
 * Transcribes an audio file and cuts the recognised words into short timed captions.
 * transcribeAudioFile drives the work: it awaits the permission, starts the recogniser, and awaits
 * a future that the recogniser's callback completes with captions or an error. Both callback
 * interfaces are bridged to coroutines through a QPromise. The engine can be destroyed during
 * either wait, so its state is touched afterwards only behind a check that it is alive.
 */
#include "Services/SpeechCaptionEngine.h"

#include "Platform/Speech/SpeechAuthorization.h"
#include "Platform/Speech/SpeechErrors.h"

#include <QCoroFuture>
#include <QPointer>
#include <QPromise>
#include <QStringList>
#include <QUuid>
#include <atomic>
#include <memory>

namespace {

constexpr int wordsPerCaption = 4;
constexpr double captionPosY = 0.8;

using Transcribed = Result<QList<CaptionItem>>;

// The suspended transcription's one-shot completion: the first error or final result
// completes it, and whatever the recogniser reports after that is ignored.
class PendingTranscription
{
public:
    PendingTranscription() { m_promise.start(); }
    QFuture<Transcribed> future() { return m_promise.future(); }
    void complete(Transcribed outcome)
    {
        // The exchange tests and sets in one atomic step, so when two threads report together just
        // one gets through; finishing the promise twice is thereby ruled out.
        if (m_isCompleted.exchange(true))
            return;
        m_promise.addResult(std::move(outcome));
        m_promise.finish();
    }

private:
    QPromise<Transcribed> m_promise;
    std::atomic_bool m_isCompleted = false;
};

// The cast drops the fraction instead of rounding: 1.2345 s gives 1234 ms.
qint64 wholeMilliseconds(double seconds)
{
    return qint64(seconds * 1000);
}

}

SpeechCaptionEngine::SpeechCaptionEngine(QObject *parent)
    : SpeechCaptionEngine(SpeechAuthorization::shared(), SpeechRecognizer::forLocale(QStringLiteral("en-US")), parent)
{
}

SpeechCaptionEngine::SpeechCaptionEngine(SpeechAuthorization &authorization,
                                         std::optional<SpeechRecognizer> speechRecognizer, QObject *parent)
    : QObject(parent), m_authorization(authorization), m_speechRecognizer(std::move(speechRecognizer))
{
}

SpeechCaptionEngine::~SpeechCaptionEngine() = default;

ErrorValue SpeechCaptionEngine::engineError(ErrorCode code)
{
    if (code == permissionDenied)
        return ErrorValue{errorDomain, code, QStringLiteral("Speech recognition permission denied.")};
    return ErrorValue{errorDomain, code, QStringLiteral("No speech recognizer is available for en-US.")};
}

QCoro::Task<bool> SpeechCaptionEngine::requestPermissions()
{
    // A QPromise can be moved but not copied, so the callback shares ownership of it, which keeps
    // it alive until the answer comes.
    auto answer = std::make_shared<QPromise<bool>>();
    answer->start();
    QFuture<bool> answered = answer->future();
    m_authorization.requestAuthorization([answer](SpeechAuthorization::Status status) {
        // Any status other than authorized counts as a refusal.
        answer->addResult(status == SpeechAuthorization::authorized);
        answer->finish();
    });
    co_return co_await answered;
}

QCoro::Task<Result<QList<CaptionItem>>> SpeechCaptionEngine::transcribeAudioFile(QUrl url, CaptionStylePreset preset)
{
    // The studio may close, and release the engine, while this waits: from then on nothing
    // touches the engine, and the caller still gets the captions.
    const QPointer<SpeechCaptionEngine> alive(this);
    // The copy lives in the coroutine's frame, so it can still be used once the engine is gone.
    const std::optional<SpeechRecognizer> recognizer = m_speechRecognizer;

    QCoro::Task<bool> permission = requestPermissions();
    const bool isAuthorized = co_await std::move(permission);
    // A refusal returns before the transcribing flag is raised, so observers see no change. It
    // also comes ahead of the recogniser check, so a missing permission is the error reported when
    // both are lacking.
    if (!isAuthorized)
        co_return engineError(permissionDenied);
    if (alive)
        setIsTranscribing(true);
    if (!recognizer) {
        if (alive)
            setIsTranscribing(false);
        co_return engineError(recognizerUnavailable);
    }

    // Owned by this frame and by the callback together, so a late report still finds a live object
    // to be ignored by.
    auto pending = std::make_shared<PendingTranscription>();
    QFuture<Transcribed> finished = pending->future();
    recognizer->recognitionTask(
        SpeechURLRecognitionRequest{url},
        [pending, preset](const std::optional<SpeechRecognitionResult> &result, const std::optional<ErrorValue> &error) {
            if (error) {
                // A missing speech model is reported as the same error as having no recogniser at
                // all; other errors pass through unchanged.
                const bool isModelMissing = error->domain == SpeechErrors::domain && error->code == SpeechErrors::modelUnavailable;
                pending->complete(isModelMissing ? engineError(recognizerUnavailable) : *error);
                return;
            }
            // Partial results are skipped, and the wait goes on until a final result or an error
            // arrives.
            if (!result || !result->isFinal)
                return;
            pending->complete(captionsFromSegments(result->bestTranscription.segments, preset));
        });

    Transcribed outcome = co_await finished;
    // Back on the main thread, the engine publishes before its caller sees the list: here
    // rather than in a block posted from the recogniser's thread, which a recognition that
    // ended before this wait began would let the caller overtake.
    if (alive) {
        // After a failure the captions of an earlier run stay in place.
        if (outcome.hasValue()) {
            m_generatedCaptions = outcome.value();
            emit generatedCaptionsChanged();
        }
        // Lowered after the captions are published, so whoever reacts to the end of transcribing
        // already finds the new list.
        setIsTranscribing(false);
    }
    co_return outcome;
}

// Takes the segments in the order given, four to a caption, with a shorter last one for the
// remainder: 10 segments give captions of 4, 4 and 2 words. A caption runs from its first word's
// start to its last word's end, pauses included. No segments give an empty list, which the caller
// treats as a success.
QList<CaptionItem> SpeechCaptionEngine::captionsFromSegments(const QList<TranscriptionSegment> &segments,
                                                             CaptionStylePreset preset)
{
    QList<CaptionItem> captions;
    QList<CaptionWordToken> group;
    qint64 groupStart = 0;
    for (qsizetype i = 0; i < segments.size(); ++i) {
        const TranscriptionSegment &segment = segments[i];
        const qint64 startMs = wholeMilliseconds(segment.timestamp);
        // The sum is cut to milliseconds once: 1.0006 s + 0.5006 s gives 1501, where cutting the
        // two parts separately would give 1500.
        const qint64 endMs = wholeMilliseconds(segment.timestamp + segment.duration);
        if (group.isEmpty())
            groupStart = startMs;
        group.append(CaptionWordToken(QUuid::createUuid(), segment.substring, startMs, endMs));
        // The second condition closes an unfilled group at the last segment; without it the
        // leftover words would be lost.
        if (group.size() == wordsPerCaption || i == segments.size() - 1) {
            QStringList words;
            for (const CaptionWordToken &token : std::as_const(group))
                words.append(token.word);
            captions.append(CaptionItem(QUuid::createUuid(), words.join(QLatin1Char(' ')), groupStart, endMs, group,
                                        preset, captionPosY));
            // Emptied after the caption has taken its tokens; the empty group is also what makes
            // the next segment set a new groupStart.
            group.clear();
        }
    }
    return captions;
}

void SpeechCaptionEngine::setIsTranscribing(bool value)
{
    if (m_isTranscribing == value)
        return;
    m_isTranscribing = value;
    emit isTranscribingChanged();
}
