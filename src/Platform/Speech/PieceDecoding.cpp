/*
 * Feeds decoder threads from one caller, with one mutex and one condition variable for both sides.
 * submit() deals the pieces out in turn, work() files the words by piece number, and finish()
 * joins the threads and strings the words together. A failed model load sets m_error, which ends
 * the waiting on both sides. submit() and finish() belong on one thread, as close() walks
 * m_workers without the lock.
 */
#include "Platform/Speech/PieceDecoding.h"

PieceDecoding::PieceDecoding(PocketsphinxDecoder::ModelFiles files, std::unique_ptr<PocketsphinxDecoder> first,
                             int threadLimit)
    : m_files(std::move(files)), m_threadLimit(size_t(std::max(threadLimit, 1))), m_firstDecoder(std::move(first))
{
}

PieceDecoding::~PieceDecoding()
{
    close();
}

void PieceDecoding::close()
{
    {
        const std::lock_guard lock(m_mutex);
        m_isClosed = true;
    }
    m_changed.notify_all();
    for (const auto &worker : m_workers)
        if (worker->thread.joinable())
            worker->thread.join();
}

bool PieceDecoding::submit(std::vector<int16_t> samples, double offsetSeconds)
{
    std::unique_lock lock(m_mutex);
    const size_t index = m_nextIndex++;
    const size_t slot = index % m_threadLimit;
    // Slots come up in order, so a new one is always the next to append: with a limit of 3, pieces
    // 0, 1 and 2 start threads and piece 3 returns to the first.
    if (slot == m_workers.size()) {
        m_workers.push_back(std::make_unique<Worker>());
        Worker *worker = m_workers.back().get();
        // Only the first thread gets a decoder here; later ones get null, which makes work() load
        // their own.
        worker->thread = std::thread(&PieceDecoding::work, this, worker, std::move(m_firstDecoder));
    }
    Worker &worker = *m_workers[slot];
    m_changed.wait(lock, [&] { return worker.queue.empty() || m_error; });
    if (m_error)
        return false;
    worker.queue.push_back(Piece{index, offsetSeconds, std::move(samples)});
    lock.unlock();
    m_changed.notify_all();
    return true;
}

std::variant<QList<TranscriptionSegment>, ErrorValue> PieceDecoding::finish()
{
    close();
    if (m_error)
        return *m_error;
    QList<TranscriptionSegment> words;
    for (auto &[index, pieceWords] : m_words)
        words += pieceWords;
    return words;
}

void PieceDecoding::work(Worker *worker, std::unique_ptr<PocketsphinxDecoder> decoder)
{
    for (;;) {
        Piece piece;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [&] { return !worker->queue.empty() || m_isClosed || m_error; });
            // Closing alone doesn't end the thread while a piece waits; an error does, leaving
            // that piece undecoded.
            if (m_error || worker->queue.empty())
                return;
            piece = std::move(worker->queue.front());
            worker->queue.pop_front();
        }
        m_changed.notify_all();
        if (!decoder) {
            auto opened = PocketsphinxDecoder::open(m_files);
            if (!opened.hasValue()) {
                {
                    const std::lock_guard lock(m_mutex);
                    m_error = opened.error();
                }
                m_changed.notify_all();
                return;
            }
            decoder = std::move(opened.value());
        }
        // Runs without the lock, so the threads decode side by side.
        QList<TranscriptionSegment> words = decoder->decode(piece.samples.data(), piece.samples.size(), piece.offsetSeconds);
        const std::lock_guard lock(m_mutex);
        m_words[piece.index] = std::move(words);
    }
}
