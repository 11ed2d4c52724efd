#pragma once

#include "Platform/Media/ExportPlan.h"
#include "Utils/ErrorValue.h"

#include <atomic>
#include <optional>

// Writes one MP4 from a plan. Runs on the calling (worker) thread plus one rendering thread:
// decoding and scaling on one, encoding and muxing on the other, with the codecs' own threads
// under both. On failure or cancellation the unfinished file is removed.
class FrameQueue;

namespace ExportPipeline {
// The rendering half on its own: pushes every output frame of the plan's video, pts counted in
// frames, then closes the queue; on failure sets `error` and closes it early.
void renderVideo(const ExportPlan &plan, FrameQueue &queue, std::optional<ErrorValue> &error);

std::optional<ErrorValue> run(const ExportPlan &plan, std::atomic<float> &progress, const std::atomic<bool> &cancelled);
}
