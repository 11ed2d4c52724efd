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
};

// An FFmpeg failure (an AVERROR code) while doing `what`.
ErrorValue fromAVError(int averror, const QString &what);
ErrorValue make(Code code, const QString &message);
}
