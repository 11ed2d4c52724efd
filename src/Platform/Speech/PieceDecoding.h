#pragma once

#include "Platform/Speech/PocketsphinxDecoder.h"

#include <QList>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <variant>
#include <vector>

// Decodes the pieces of one recording on a few threads, each with a decoder of its own,
// and gives the words back in the order of the pieces. Piece n always goes to decoder
// n modulo the thread count, so the same sound gives the same words every time (a
// decoder's noise estimate carries from one piece to its next). A thread, and its model
// of about 100 MB, is started only when its first piece comes, and each holds at most one
// waiting piece, so memory stays bounded however long the sound.
class PieceDecoding
{
public:
    // `first`: an open decoder for the first thread; others load `files` when needed.
    PieceDecoding(PocketsphinxDecoder::ModelFiles files, std::unique_ptr<PocketsphinxDecoder> first, int threadLimit);
    ~PieceDecoding();
    PieceDecoding(const PieceDecoding &) = delete;
    PieceDecoding &operator=(const PieceDecoding &) = delete;

    // Queues one piece of sound starting `offsetSeconds` into the file; waits while its
    // decoder still has one waiting. False once a decoder has failed (the rest is not
    // worth reading).
    bool submit(std::vector<int16_t> samples, double offsetSeconds);
    // Waits for every piece: all words in order, or the first failure.
    std::variant<QList<TranscriptionSegment>, ErrorValue> finish();

private:
    struct Piece
    {
        size_t index = 0;
        double offsetSeconds = 0;
        std::vector<int16_t> samples;
    };
    struct Worker
    {
        std::deque<Piece> queue;
        std::thread thread;
    };
    void work(Worker *worker, std::unique_ptr<PocketsphinxDecoder> decoder);
    void close();

    const PocketsphinxDecoder::ModelFiles m_files;
    const size_t m_threadLimit;
    std::unique_ptr<PocketsphinxDecoder> m_firstDecoder;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::unique_ptr<Worker>> m_workers;
    std::map<size_t, QList<TranscriptionSegment>> m_words;
    std::optional<ErrorValue> m_error;
    size_t m_nextIndex = 0;
    bool m_isClosed = false;
};
