/*
 * Holds one bitmap with its orientation and runs segmentation requests on it in list order,
 * writing each mask into the request itself. The return value carries only the first error, or
 * nothing on success.
 */
#include "ImageRequestHandler.h"

#include "PersonDetector.h"
#include "PersonMaskBuilder.h"
#include "PersonSegmentationRequest.h"
#include "SelfieSegmentationModel.h"

#include <QImageReader>

ImageRequestHandler::ImageRequestHandler(QImage bitmap, QVariantMap options)
    : m_bitmap(std::move(bitmap)), m_options(std::move(options))
{
}

ImageRequestHandler::ImageRequestHandler(QImage bitmap, ImageOrientation orientation, QVariantMap options)
    : m_bitmap(std::move(bitmap)), m_orientation(orientation), m_options(std::move(options))
{
}

// A file that cannot be read leaves a null bitmap; the constructor reports nothing, and the bitmap
// reaches the mask builder as it is.
ImageRequestHandler::ImageRequestHandler(const QString &path, QVariantMap options) : m_options(std::move(options))
{
    QImageReader reader(path);
    // The stored pixels are read as they are; the tag is kept as the orientation.
    reader.setAutoTransform(false);
    m_orientation = ImageOrientations::fromTransformation(reader.transformation());
    m_bitmap = reader.read();
}

// Stops at the first failure: earlier requests keep their new results, while the failing one and
// those after it are left unchanged. The pixel format is checked per request, so an unsupported
// one late in the list is found only after the earlier masks are built.
std::optional<ErrorValue> ImageRequestHandler::perform(const QList<PersonSegmentationRequest *> &requests) const
{
    for (PersonSegmentationRequest *request : requests) {
        if (request->outputPixelFormat() != PersonSegmentationRequest::oneComponent8)
            return ErrorValue{errorDomain, unsupportedPixelFormat,
                              QStringLiteral("Only one-component 8-bit masks can be made.")};
        const PersonMaskBuilder builder(SelfieSegmentationModel::shared(), PersonDetector::shared(),
                                        PoseLandmarkModel::shared());
        auto outcome = builder.build(m_bitmap, m_orientation);
        if (auto *error = std::get_if<ErrorValue>(&outcome))
            return *error;
        const auto &mask = std::get<std::optional<QImage>>(outcome);
        // A build without a mask is not an error: the request gets an empty list, which also
        // replaces results from an earlier run.
        request->m_results = mask ? QList<PixelBufferObservation>{PixelBufferObservation{*mask}}
                                  : QList<PixelBufferObservation>{};
    }
    return std::nullopt;
}
