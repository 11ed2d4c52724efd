#pragma once

#include "Models/CaptionItem.h"
#include "Models/CaptionStylePreset.h"
#include "Platform/Speech/SpeechRecognizer.h"
#include "Platform/Speech/TranscriptionSegment.h"
#include "Utils/Result.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QUrl>
#include <QtQmlIntegration>
#include <optional>

class SpeechAuthorization;

// Turns the speech in a media file into caption lines of up to four timed words, with the
// on-device recogniser for US English. Lives on the main thread and publishes there;
// recognition runs on a worker thread.
//
// Errors: "QuivendaSpeech" 403 when recognition is not authorised (nothing starts), 501
// when no recogniser for en-US can be had (its model is missing or won't load); a file the
// media layer can't read fails with the media layer's own error.
class SpeechCaptionEngine : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isTranscribing READ isTranscribing NOTIFY isTranscribingChanged)
    Q_PROPERTY(QString liveTranscription READ liveTranscription NOTIFY liveTranscriptionChanged)

public:
    static inline const QString errorDomain = QStringLiteral("QuivendaSpeech");
    enum ErrorCode { permissionDenied = 403, recognizerUnavailable = 501 };

    // The app's engine: the shared authorisation and the installed en-US recogniser.
    explicit SpeechCaptionEngine(QObject *parent = nullptr);
    // The same over another authorisation store and recogniser (none: no recogniser).
    SpeechCaptionEngine(SpeechAuthorization &authorization, std::optional<SpeechRecognizer> speechRecognizer,
                        QObject *parent = nullptr);
    ~SpeechCaptionEngine() override;

    bool isTranscribing() const { return m_isTranscribing; }
    QString liveTranscription() const { return m_liveTranscription; }
    const QList<CaptionItem> &generatedCaptions() const { return m_generatedCaptions; }

    // True exactly when the user has authorised recognition; asks them if not yet asked.
    QCoro::Task<bool> requestPermissions();
    // The captions of the speech in the file, styled with `preset`; on success they are
    // also published in generatedCaptions. Resumes on the main thread.
    QCoro::Task<Result<QList<CaptionItem>>> transcribeAudioFile(QUrl url, CaptionStylePreset preset);

    // Groups a final result's words, in order, into captions of up to four words.
    static QList<CaptionItem> captionsFromSegments(const QList<TranscriptionSegment> &segments, CaptionStylePreset preset);

signals:
    void isTranscribingChanged();
    void liveTranscriptionChanged();
    void generatedCaptionsChanged();

private:
    void setIsTranscribing(bool value);
    static ErrorValue engineError(ErrorCode code);

    bool m_isTranscribing = false;
    QString m_liveTranscription;
    QList<CaptionItem> m_generatedCaptions;
    SpeechAuthorization &m_authorization;
    const std::optional<SpeechRecognizer> m_speechRecognizer;
};
