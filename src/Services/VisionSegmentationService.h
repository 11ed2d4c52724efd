#pragma once

#include "Platform/Imaging/Image.h"
#include "Platform/Imaging/ImageFilter.h"
#include "Platform/Imaging/RenderContext.h"
#include "Platform/Vision/ImageOrientation.h"
#include "Platform/Vision/PersonSegmentationRequest.h"
#include "Utils/Result.h"

#include <QCoroTask>
#include <functional>
#include <memory>
#include <variant>

// Makes, from a photo, a copy in which only the people remain: every pixel the person
// segmentation does not mark becomes transparent, edge pixels partly so. The photo is
// analysed upright, whatever its orientation; the copy keeps the photo's own pixels'
// layout, scale and orientation. A photo without a person fails with "No subject
// detected.". All work is
// on the device. Failures of its own are in the domain "QuivendaVision"; failures of the
// segmentation are passed on as the platform layer gave them.
class VisionSegmentationService
{
public:
    static inline const QString errorDomain = QStringLiteral("QuivendaVision");
    enum ErrorCode { invalidImage = 400, noSubject = 404, filterFailure = 500, renderingFailure = 501 };

    // The one instance, made on first use (safely, from any thread).
    static VisionSegmentationService &shared();

    virtual ~VisionSegmentationService();
    VisionSegmentationService(const VisionSegmentationService &) = delete;
    VisionSegmentationService &operator=(const VisionSegmentationService &) = delete;

    // Runs on a worker thread and resumes the caller on its own thread. Never changes
    // its argument and keeps nothing between calls; concurrent calls share only the
    // rendering context.
    virtual QCoro::Task<Result<Image>> removeBackground(Image image);

protected:
    // What the service asks of the platform; the shared instance uses the real layers.
    struct Platform
    {
        using Observations = std::optional<QList<PixelBufferObservation>>;
        // Performs the request over the bitmap, looked at upright as the orientation says:
        // its results, or the platform's error.
        std::function<std::variant<Observations, ErrorValue>(const QImage &, ImageOrientation,
                                                             PersonSegmentationRequest &)>
            segment;
        std::function<std::unique_ptr<ImageFilter>(const QString &)> filterNamed;
    };
    static Platform realPlatform();

    VisionSegmentationService();
    explicit VisionSegmentationService(Platform platform);

    // The whole cut-out, synchronously on the calling thread.
    Result<Image> cutOut(const Image &image) const;

private:
    Platform m_platform;
    // Made once with the instance and shared by every call.
    const RenderContext m_ciContext;
};
