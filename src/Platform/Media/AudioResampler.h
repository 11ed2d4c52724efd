#pragma once

#include "Platform/Media/FFmpegPointers.h"

// A resampler from the sound of a decoded frame (its rate, format and channels; a frame
// that names no channel layout gets the usual one for its channel count) to the given
// output. None when FFmpeg refuses the conversion.
namespace AudioResampler {
ResampleContextPtr forFrame(const AVFrame *frame, const AVChannelLayout &outputLayout, AVSampleFormat outputFormat,
                            int outputRate);
}
