#pragma once

// The encoding every export uses, tuned for social video: H.264 that phones and the big
// platforms play and re-encode well, at a quality where the platforms' own compression
// dominates. The benchmark's command-line reference uses the same values.
namespace EncoderSettings {
inline constexpr const char *videoEncoder = "libx264";
inline constexpr const char *x264Preset = "veryfast";
inline constexpr int x264Crf = 20;
inline constexpr const char *x264Profile = "high";
// A key frame every two seconds at 60 fps, so players and editors can seek quickly.
inline constexpr int keyFrameInterval = 120;
inline constexpr const char *audioEncoder = "aac";
inline constexpr int audioBitRate = 192000;
inline constexpr int audioSampleRate = 48000;
}
