/*
 * One condition variable serves both the wait for room and the wait for a frame, so each change
 * wakes all waiters and each rechecks its own condition.
 */
#include "Platform/Media/FrameQueue.h"

bool FrameQueue::push(FramePtr frame)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_closed || m_frames.size() < m_capacity; });
    // Closing wins over free room: the frame is dropped, not queued.
    if (m_closed)
        return false;
    m_frames.push_back(std::move(frame));
    m_changed.notify_all();
    return true;
}

FramePtr FrameQueue::pop()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_closed || !m_frames.empty(); });
    if (m_frames.empty())
        return nullptr;
    FramePtr frame = std::move(m_frames.front());
    m_frames.pop_front();
    m_changed.notify_all();
    return frame;
}

void FrameQueue::close()
{
    std::lock_guard lock(m_mutex);
    m_closed = true;
    m_changed.notify_all();
}
