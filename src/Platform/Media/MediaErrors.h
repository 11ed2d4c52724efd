#pragma once

#include "Utils/ErrorValue.h"

#include <QString>

// Error values of the media layer: the domain "Media", FFmpeg's own error codes (negative)
// with its own message, and the layer's checks (positive codes).
namespace MediaErrors {
inline const QString domain = QStringLiteral("Media");

enum Code {
    invalidTimeRange = 1,
    mediaTypeMismatch = 2,
    nothingToExport = 3,
    noVideoComposition = 4,
    exportCancelled = 5,
    // A folder, a device or a pipe where a media file was expected.
    notARegularFile = 6,
    // A stream that breaks off, or ends well before the length its file declares.
    damagedFile = 7,
};

// An FFmpeg failure (an AVERROR code) while doing `what`.
ErrorValue fromAVError(int averror, const QString &what);
ErrorValue make(Code code, const QString &message);
// A path that names something other than a regular file (opening a pipe would wait forever).
ErrorValue notAFile(const QString &path);
// A file whose `what` ("sound", "video") breaks off; `why` says where and how.
ErrorValue damaged(const QString &path, const QString &what, const QString &why);
// FFmpeg's own text for an AVERROR code, in lower case: "no such file or directory".
QString reasonOf(int averror);
}
