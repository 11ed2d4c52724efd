#pragma once

#include "Platform/Speech/PocketsphinxDecoder.h"

#include <QList>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <variant>
#include <vector>

// Decodes the pieces of one recording on a few threads, each with a decoder of its own,
// and gives the words back in the order of the pieces. A thread (and its model, about
// 100 MB) is added only when a piece comes while every decoder is busy, and no more
// pieces wait than there are threads, so memory stays bounded however long the sound.
class PieceDecoding
{
public:
    // `first`: an open decoder for the first thread; others load `files` when needed.
    PieceDecoding(PocketsphinxDecoder::ModelFiles files, std::unique_ptr<PocketsphinxDecoder> first, int threadLimit);
    ~PieceDecoding();
    PieceDecoding(const PieceDecoding &) = delete;
    PieceDecoding &operator=(const PieceDecoding &) = delete;

    // Queues one piece of sound starting `offsetSeconds` into the file; waits while the
    // queue is full. False once a decoder has failed (the rest is not worth reading).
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
    void work(std::unique_ptr<PocketsphinxDecoder> decoder);
    void close();

    const PocketsphinxDecoder::ModelFiles m_files;
    const size_t m_threadLimit;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Piece> m_queue;
    std::map<size_t, QList<TranscriptionSegment>> m_words;
    std::optional<ErrorValue> m_error;
    size_t m_nextIndex = 0;
    size_t m_idleThreads = 0;
    bool m_isClosed = false;
    std::vector<std::thread> m_threads;
};
