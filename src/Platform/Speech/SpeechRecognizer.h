#pragma once

#include "Platform/Speech/PocketsphinxDecoder.h"
#include "Platform/Speech/SpeechRecognitionResult.h"
#include "Platform/Speech/SpeechURLRecognitionRequest.h"
#include "Utils/ErrorValue.h"

#include <QString>
#include <functional>
#include <optional>
#include <variant>

// Recognises the speech of one language in media files, on the device.
class SpeechRecognizer
{
public:
    // Where Debian's pocketsphinx model packages put their languages.
    static inline const QString standardModelFolder = QStringLiteral("/usr/share/pocketsphinx/model");

    // How long the pieces are that a long file is recognised in.
    struct PieceLength
    {
        double shortestSeconds = 8;
        double longestSeconds = 20;
    };

    // The recogniser for a locale such as "en-US"; none when no model for it is installed
    // in `modelFolder`. Only US English has a model here.
    static std::optional<SpeechRecognizer> forLocale(const QString &localeIdentifier,
                                                     const QString &modelFolder = standardModelFolder);

    QString localeIdentifier() const { return m_localeIdentifier; }
    void setPieceLength(PieceLength length) { m_pieceLength = length; }
    // How many pieces of one file may be decoded at once, each by a decoder of its own.
    void setDecodingThreads(int count) { m_decodingThreads = count; }

    // Called on the recognition's worker thread, once: with the final result or with the
    // error (a file the media layer can't read, a model that won't load).
    using ResultHandler = std::function<void(const std::optional<SpeechRecognitionResult> &, const std::optional<ErrorValue> &)>;

    // Starts recognising on a worker thread and returns at once. The file's first sound
    // track is used; a file without one, or without speech, gives a final result with no
    // words. Times count from the start of the file, wherever the track starts. A file
    // whose sound breaks off, or ends well before its declared length, fails with the media
    // layer's error that says it is damaged or cut off.
    void recognitionTask(const SpeechURLRecognitionRequest &request, ResultHandler resultHandler) const;

    // The same, synchronously on the calling thread.
    std::variant<SpeechRecognitionResult, ErrorValue> recognize(const SpeechURLRecognitionRequest &request) const;

private:
    SpeechRecognizer(QString localeIdentifier, PocketsphinxDecoder::ModelFiles files)
        : m_localeIdentifier(std::move(localeIdentifier)), m_files(std::move(files)) {}

    QString m_localeIdentifier;
    PocketsphinxDecoder::ModelFiles m_files;
    PieceLength m_pieceLength;
    int m_decodingThreads = 3;
};
