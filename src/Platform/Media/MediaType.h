#pragma once

// The kinds of track the media layer composes.
enum class MediaType { video, audio };
