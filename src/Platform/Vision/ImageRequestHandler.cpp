/*
 * Runs the shared segmentation model once for each request and stores the mask in that request as
 * its single observation. The quality level is not consulted.
 */
#include "ImageRequestHandler.h"

#include "PersonSegmentationRequest.h"
#include "SelfieSegmentationModel.h"

ImageRequestHandler::ImageRequestHandler(QImage bitmap, QVariantMap options)
    : m_bitmap(std::move(bitmap)), m_options(std::move(options))
{
}

std::optional<ErrorValue> ImageRequestHandler::perform(const QList<PersonSegmentationRequest *> &requests) const
{
    for (PersonSegmentationRequest *request : requests) {
        // Checked before the model runs. Requests completed before a failure keep their new
        // results; the failing one keeps what it held.
        if (request->outputPixelFormat() != PersonSegmentationRequest::oneComponent8)
            return ErrorValue{errorDomain, unsupportedPixelFormat,
                              QStringLiteral("Only one-component 8-bit masks can be made.")};
        auto outcome = SelfieSegmentationModel::shared().segment(m_bitmap);
        if (auto *error = std::get_if<ErrorValue>(&outcome))
            return *error;
        request->m_results = QList<PixelBufferObservation>{PixelBufferObservation{std::get<QImage>(outcome)}};
    }
    return std::nullopt;
}
