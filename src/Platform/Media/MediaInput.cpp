#include "Platform/Media/MediaInput.h"

#include "Platform/Media/MediaErrors.h"

#include <QFile>
#include <QFileInfo>

namespace MediaInput {

Result<FormatInputPtr> open(const QString &filePath)
{
    // A path that is not there is left to FFmpeg, whose "no such file" says it best.
    if (const QFileInfo info(filePath); info.exists() && !info.isFile())
        return MediaErrors::notAFile(filePath);
    const QByteArray encodedPath = QFile::encodeName(filePath);
    AVFormatContext *raw = nullptr;
    if (const int status = avformat_open_input(&raw, encodedPath.constData(), nullptr, nullptr); status < 0)
        return MediaErrors::fromAVError(status, QStringLiteral("Could not open %1").arg(filePath));
    FormatInputPtr format(raw);
    if (const int status = avformat_find_stream_info(format.get(), nullptr); status < 0)
        return MediaErrors::fromAVError(status, QStringLiteral("Could not read %1").arg(filePath));
    return format;
}

}
