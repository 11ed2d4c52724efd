/*
 * Cuts the person out of a photo: segmentation yields a mask, the mask is stretched to the photo's
 * size, and a blend filter keeps the photo only where the mask allows. removeBackground just moves
 * the work to a pool thread, where cutOut runs the steps in order and returns an error at the
 * first that fails. Segmentation and filter lookup go through the functions in Platform, so a
 * caller of the second constructor can replace both.
 */
#include "VisionSegmentationService.h"

#include "Platform/Imaging/FilterImage.h"
#include "Platform/Vision/ImageRequestHandler.h"

#include <QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

namespace {

ErrorValue serviceError(VisionSegmentationService::ErrorCode code, const QString &message)
{
    return ErrorValue{VisionSegmentationService::errorDomain, code, message};
}

// Maps by name, so the two enums need not share numeric values. With no default case, the compiler
// can warn when an orientation is added; the last return covers values outside the enum.
ImageOrientation analysisOrientation(Image::Orientation orientation)
{
    switch (orientation) {
    case Image::Orientation::up:
        return ImageOrientation::up;
    case Image::Orientation::down:
        return ImageOrientation::down;
    case Image::Orientation::left:
        return ImageOrientation::left;
    case Image::Orientation::right:
        return ImageOrientation::right;
    case Image::Orientation::upMirrored:
        return ImageOrientation::upMirrored;
    case Image::Orientation::downMirrored:
        return ImageOrientation::downMirrored;
    case Image::Orientation::leftMirrored:
        return ImageOrientation::leftMirrored;
    case Image::Orientation::rightMirrored:
        return ImageOrientation::rightMirrored;
    }
    return ImageOrientation::up;
}

}

VisionSegmentationService &VisionSegmentationService::shared()
{
    static VisionSegmentationService instance;
    return instance;
}

VisionSegmentationService::Platform VisionSegmentationService::realPlatform()
{
    Platform platform;
    platform.segment = [](const QImage &bitmap, ImageOrientation orientation, PersonSegmentationRequest &request)
        -> std::variant<Platform::Observations, ErrorValue> {
        const ImageRequestHandler handler(bitmap, orientation, QVariantMap());
        // The request object collects its own results, so they are read only after perform has
        // reported no error.
        if (auto error = handler.perform({&request}))
            return *error;
        return request.results();
    };
    platform.filterNamed = &ImageFilter::named;
    return platform;
}

VisionSegmentationService::VisionSegmentationService() : VisionSegmentationService(realPlatform()) {}

VisionSegmentationService::VisionSegmentationService(Platform platform)
    : m_platform(std::move(platform)), m_ciContext(RenderContext::Options{.useSoftwareRenderer = false})
{
}

VisionSegmentationService::~VisionSegmentationService() = default;

// The worker uses this service's members, so the service must outlive the call; the shared
// instance lasts for the whole run. The photo is moved into the task, which keeps its own handle
// on it.
QCoro::Task<Result<Image>> VisionSegmentationService::removeBackground(Image image)
{
    // Built outside the co_await expression: g++ 12 destroys captures and temporaries made
    // inside one twice, which here released the photo's pixels under the caller's feet.
    QFuture<Result<Image>> work = QtConcurrent::run([this, image = std::move(image)] { return cutOut(image); });
    co_return co_await work;
}

Result<Image> VisionSegmentationService::cutOut(const Image &image) const
{
    if (!image.hasBitmap())
        return serviceError(invalidImage, QStringLiteral("Invalid image data."));
    const QImage &bitmap = image.bitmap();

    PersonSegmentationRequest request;
    request.setQualityLevel(PersonSegmentationRequest::QualityLevel::accurate);
    request.setOutputPixelFormat(PersonSegmentationRequest::oneComponent8);
    // The bitmap is passed as stored, not turned upright; its orientation goes along as a separate
    // argument.
    auto segmented = m_platform.segment(bitmap, analysisOrientation(image.orientation()), request);
    if (auto *error = std::get_if<ErrorValue>(&segmented))
        return *error;
    const auto &observations = std::get<Platform::Observations>(segmented);
    // A missing list and an empty one both count as no subject.
    if (!observations || observations->isEmpty())
        return serviceError(noSubject, QStringLiteral("No subject detected."));

    // Only the first observation is used; any others are ignored.
    const FilterImage maskImage(observations->first().pixelBuffer);
    const FilterImage photoImage(bitmap);
    // Width and height are scaled separately, so a mask of another aspect ratio is
    // stretched to cover the photo exactly.
    const QRectF photoExtent = photoImage.extent();
    const QRectF maskExtent = maskImage.extent();
    // A 500x500 mask over a 1000x1500 photo is scaled by 2 across and by 3 down.
    const FilterImage scaledMask = maskImage.applyingTransform(QTransform::fromScale(
        photoExtent.width() / maskExtent.width(), photoExtent.height() / maskExtent.height()));

    const auto filter = m_platform.filterNamed(QStringLiteral("CIBlendWithMask"));
    if (!filter)
        return serviceError(filterFailure, QStringLiteral("CIFilter failure."));
    // The blend shows the photo where the mask is white and the background where it is black. The
    // background is empty, so those parts become transparent, and grey edges come out partly so.
    filter->setValue(photoImage, ImageFilter::InputKey::image);
    filter->setValue(FilterImage::emptyImage(), ImageFilter::InputKey::backgroundImage);
    filter->setValue(scaledMask, ImageFilter::InputKey::maskImage);

    const auto output = filter->outputImage();
    if (!output)
        return serviceError(renderingFailure, QStringLiteral("Rendering failure."));
    // Rendering exactly the photo's extent gives the cut-out the same pixel size as the photo.
    const auto rendered = m_ciContext.createImage(*output, photoExtent);
    if (!rendered)
        return serviceError(renderingFailure, QStringLiteral("Rendering failure."));
    // The pixels were never rotated, so the photo's own scale and orientation still describe the
    // result.
    return Image(*rendered, image.scale(), image.orientation());
}
