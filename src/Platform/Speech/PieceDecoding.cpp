#include "Platform/Speech/PieceDecoding.h"

PieceDecoding::PieceDecoding(PocketsphinxDecoder::ModelFiles files, std::unique_ptr<PocketsphinxDecoder> first,
                             int threadLimit)
    : m_files(std::move(files)), m_threadLimit(size_t(std::max(threadLimit, 1)))
{
    // A thread counts as idle from its start, so a piece queued before it first waits
    // does not call for another.
    m_idleThreads = 1;
    m_threads.emplace_back(&PieceDecoding::work, this, std::move(first));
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
    for (std::thread &thread : m_threads)
        if (thread.joinable())
            thread.join();
}

bool PieceDecoding::submit(std::vector<int16_t> samples, double offsetSeconds)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_queue.size() < m_threads.size() || m_error; });
    if (m_error)
        return false;
    m_queue.push_back(Piece{m_nextIndex++, offsetSeconds, std::move(samples)});
    const bool needsThread = m_idleThreads < m_queue.size() && m_threads.size() < m_threadLimit;
    if (needsThread) {
        ++m_idleThreads;
        m_threads.emplace_back(&PieceDecoding::work, this, nullptr);
    }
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

void PieceDecoding::work(std::unique_ptr<PocketsphinxDecoder> decoder)
{
    for (;;) {
        Piece piece;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return !m_queue.empty() || m_isClosed || m_error; });
            if (m_error || m_queue.empty())
                return;
            --m_idleThreads;
            piece = std::move(m_queue.front());
            m_queue.pop_front();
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
        QList<TranscriptionSegment> words = decoder->decode(piece.samples.data(), piece.samples.size(), piece.offsetSeconds);
        const std::lock_guard lock(m_mutex);
        m_words[piece.index] = std::move(words);
        ++m_idleThreads;
    }
}
