#include "Platform/Media/MediaErrors.h"

extern "C" {
#include <libavutil/error.h>
#include <libavutil/log.h>
}

namespace {
// Failures reach the caller as error values; FFmpeg's per-stream chatter is noise in the app's log.
const bool quietLibraries = [] {
    av_log_set_level(AV_LOG_ERROR);
    return true;
}();
}

namespace MediaErrors {

ErrorValue fromAVError(int averror, const QString &what)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(averror, text, sizeof text);
    return ErrorValue{domain, averror, QStringLiteral("%1: %2.").arg(what, QString::fromUtf8(text))};
}

ErrorValue make(Code code, const QString &message)
{
    return ErrorValue{domain, int(code), message};
}

}
