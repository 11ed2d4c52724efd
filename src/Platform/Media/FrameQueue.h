#pragma once

#include "Platform/Media/FFmpegPointers.h"

#include <condition_variable>
#include <deque>
#include <mutex>

// A bounded hand-over of frames between the rendering and the encoding thread, so decoding
// and scaling run alongside encoding without piling up pictures in memory.
class FrameQueue
{
public:
    explicit FrameQueue(size_t capacity) : m_capacity(capacity) {}

    // Waits for room; false once the queue is closed.
    bool push(FramePtr frame);
    // Waits for a frame; none once the queue is closed and empty.
    FramePtr pop();
    // Ends the hand-over; waiting calls return at once.
    void close();

private:
    size_t m_capacity;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<FramePtr> m_frames;
    bool m_closed = false;
};
