#pragma once

#include "Platform/Media/FFmpegPointers.h"
#include "Utils/Result.h"

#include <QString>

// Opens a media file for reading with libavformat and reads its stream information.
namespace MediaInput {
// Only a regular file (or a link to one) is opened: a pipe would block the open until some
// writer came, and a folder or a device is no media file. Errors name the file.
Result<FormatInputPtr> open(const QString &filePath);
}
