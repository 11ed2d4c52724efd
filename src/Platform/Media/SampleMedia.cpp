#include "Platform/Media/SampleMedia.h"

#include "Platform/Media/FFmpegPointers.h"
#include "Platform/Media/MediaErrors.h"
#include "Platform/Media/MovieWriter.h"
#include "Platform/Media/VideoFrameRenderer.h"
#include "Platform/Store/AppDataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QThreadPool>
#include <QUuid>
#include <cmath>
#include <filesystem>

namespace {

QMutex &folderLock()
{
    static QMutex lock;
    return lock;
}

QString &chosenFolder()
{
    static QString folder;
    return folder;
}

// Held while the sample clip is checked for and written, so a reader never sees half a file
// and two writers never race.
QMutex &writeLock()
{
    static QMutex lock;
    return lock;
}

// One frame of the sample clip at `seconds` into it: a brand-blue sky turning violet over a
// dark floor, a framed play mark, a dot circling it once, three beats lit one per second and a
// bar filling to the end. Shapes only, so it draws the same with or without fonts.
void drawSampleFrame(QImage &image, int frame)
{
    const double w = image.width();
    const double h = image.height();
    const double t = double(frame) / SampleMedia::sampleClipFrameRate;
    const double progress = double(frame + 1) / SampleMedia::sampleClipFrameCount;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor::fromHsvF(0.58 + 0.17 * progress, 1.0, 1.0));
    sky.setColorAt(1, QColor(0x0F, 0x17, 0x2A));
    painter.fillRect(image.rect(), sky);

    const QPointF centre(w / 2, h * 0.45);
    const QRectF card(centre.x() - w * 0.3, centre.y() - w * 0.42, w * 0.6, w * 0.84);
    painter.setPen(QPen(QColor(255, 255, 255, 200), w * 0.012));
    painter.setBrush(QColor(255, 255, 255, 40));
    painter.drawRoundedRect(card, w * 0.05, w * 0.05);

    QPainterPath play;
    const double size = w * 0.12;
    play.moveTo(centre.x() - size * 0.6, centre.y() - size);
    play.lineTo(centre.x() + size, centre.y());
    play.lineTo(centre.x() - size * 0.6, centre.y() + size);
    play.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(play);

    const double angle = 2 * M_PI * t / 3.0 - M_PI / 2;
    const double orbit = w * 0.38;
    painter.setBrush(QColor(0xF5, 0x9E, 0x0B));
    painter.drawEllipse(QPointF(centre.x() + orbit * std::cos(angle), centre.y() + orbit * std::sin(angle)),
                        w * 0.045, w * 0.045);

    for (int beat = 0; beat < 3; ++beat) {
        painter.setBrush(t >= beat ? QColor(0x10, 0xB9, 0x81) : QColor(255, 255, 255, 60));
        painter.drawEllipse(QPointF(w / 2 + (beat - 1) * w * 0.12, h * 0.12), w * 0.03, w * 0.03);
    }

    const QRectF track(w * 0.1, h * 0.86, w * 0.8, h * 0.012);
    painter.setBrush(QColor(255, 255, 255, 60));
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(track.topLeft(), QSizeF(track.width() * progress, track.height())),
                            track.height() / 2, track.height() / 2);
}

std::optional<ErrorValue> encodeSampleClip(const QString &filePath)
{
    ExportPlan plan;
    plan.outputPath = filePath;
    plan.outputSize = SampleMedia::sampleClipSize;
    plan.frameRateNumerator = SampleMedia::sampleClipFrameRate;
    plan.frameCount = SampleMedia::sampleClipFrameCount;
    MovieWriter writer;
    if (auto error = writer.open(plan))
        return error;
    VideoFrameRenderer renderer(plan.outputSize);
    QImage image(plan.outputSize, QImage::Format_RGBX8888);
    for (int n = 0; n < SampleMedia::sampleClipFrameCount; ++n) {
        drawSampleFrame(image, n);
        // The drawing, seen by the scaler in place: no copy before the conversion to YUV.
        FramePtr picture = makeFrame();
        picture->format = AV_PIX_FMT_RGB0;
        picture->width = image.width();
        picture->height = image.height();
        picture->data[0] = image.bits();
        picture->linesize[0] = int(image.bytesPerLine());
        FramePtr frame = renderer.render(picture.get());
        if (!frame)
            return MediaErrors::fromAVError(AVERROR(ENOMEM), QStringLiteral("Could not render the sample clip"));
        frame->pts = n;
        if (auto error = writer.writeVideo(frame.get()))
            return error;
    }
    return writer.finish();
}

}

QString SampleMedia::folder()
{
    QMutexLocker locker(&folderLock());
    if (!chosenFolder().isEmpty())
        return chosenFolder();
    return QDir(AppDataFolder::path()).filePath(QStringLiteral("sample-media"));
}

void SampleMedia::setFolder(const QString &folder)
{
    QMutexLocker locker(&folderLock());
    chosenFolder() = folder;
}

QString SampleMedia::resolvedPath(const QString &path)
{
    if (QFileInfo(path).isAbsolute())
        return path;
    return QDir::cleanPath(QDir(folder()).absoluteFilePath(path));
}

std::optional<ErrorValue> SampleMedia::makeIfMissing(const QString &filePath)
{
    const QString samplePath = resolvedPath(sampleClipName);
    if (QDir::cleanPath(QFileInfo(filePath).absoluteFilePath()) != samplePath)
        return std::nullopt;
    QMutexLocker locker(&writeLock());
    if (QFileInfo::exists(samplePath))
        return std::nullopt;
    if (!QDir().mkpath(QFileInfo(samplePath).absolutePath()))
        return MediaErrors::fromAVError(AVERROR(EACCES), QStringLiteral("Could not create %1").arg(QFileInfo(samplePath).absolutePath()));
    return writeSampleClip(samplePath);
}

void SampleMedia::prepareInBackground()
{
    const QString samplePath = resolvedPath(sampleClipName);
    // Failures here are not reported: the export makes the clip again when it needs it and
    // reports what goes wrong then.
    QThreadPool::globalInstance()->start([samplePath] { makeIfMissing(samplePath); });
}

std::optional<ErrorValue> SampleMedia::writeSampleClip(const QString &filePath)
{
    // Written beside its place and moved there whole: another process making the same clip,
    // or one reading it, never finds half a file.
    const QString partial = filePath + QStringLiteral(".part-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (auto error = encodeSampleClip(partial)) {
        QFile::remove(partial);
        return error;
    }
    std::error_code failed;
    std::filesystem::rename(QFile::encodeName(partial).toStdString(), QFile::encodeName(filePath).toStdString(), failed);
    if (failed) {
        QFile::remove(partial);
        return MediaErrors::fromAVError(AVERROR(failed.value()), QStringLiteral("Could not create %1").arg(filePath));
    }
    return std::nullopt;
}
