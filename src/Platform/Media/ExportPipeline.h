#pragma once

#include "Platform/Media/ExportPlan.h"
#include "Utils/ErrorValue.h"

#include <atomic>
#include <optional>

// Writes one MP4 from a plan. Runs on the calling (worker) thread plus one rendering thread:
// decoding and scaling on one, encoding and muxing on the other, with the codecs' own threads
// under both. On failure or cancellation the unfinished file is removed.
namespace ExportPipeline {
std::optional<ErrorValue> run(const ExportPlan &plan, std::atomic<float> &progress, const std::atomic<bool> &cancelled);
}
