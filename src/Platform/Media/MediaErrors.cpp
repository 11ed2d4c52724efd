/*
 * Builds the media layer's error values under one domain, where the sign of the code tells
 * FFmpeg's failures from the layer's own. Initialising this file's statics also sets FFmpeg's log
 * level for the whole process.
 */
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
    // The full stop is added here, so `what` comes without one: "Could not open a.mp4" becomes
    // "Could not open a.mp4: No such file or directory."
    return ErrorValue{domain, averror, QStringLiteral("%1: %2.").arg(what, QString::fromUtf8(text))};
}

ErrorValue make(Code code, const QString &message)
{
    return ErrorValue{domain, int(code), message};
}

ErrorValue notAFile(const QString &path)
{
    return make(notARegularFile, QStringLiteral("Could not open %1: it is a folder, a device or a pipe, not a media file.").arg(path));
}

ErrorValue damaged(const QString &path, const QString &what, const QString &why)
{
    return make(damagedFile, QStringLiteral("%1 is damaged or cut off: its %2 %3.").arg(path, what, why));
}

QString reasonOf(int averror)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(averror, text, sizeof text);
    QString reason = QString::fromUtf8(text);
    // Index 0 exists only in a non-empty string.
    if (!reason.isEmpty())
        reason[0] = reason[0].toLower();
    return reason;
}

}
