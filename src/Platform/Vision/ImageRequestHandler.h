#pragma once

#include "Utils/ErrorValue.h"

#include <QImage>
#include <QList>
#include <QVariantMap>
#include <optional>

class PersonSegmentationRequest;

// Runs image-analysis requests over one bitmap, synchronously, on the calling thread.
// The bitmap is analysed as stored, whatever way up it is shown.
class ImageRequestHandler
{
public:
    // Failures of this layer, in the domain "Vision".
    enum ErrorCode {
        invalidImage = 1,       // the bitmap is null
        modelUnavailable = 2,   // the segmentation model is not part of this build
        modelUnreadable = 3,    // OpenCV could not load the embedded model
        inferenceFailed = 4,    // OpenCV failed while running the model
        unsupportedPixelFormat = 5, // a mask format other than one-component 8-bit
    };
    static inline const QString errorDomain = QStringLiteral("Vision");

    // Options are accepted for the shape of the interface; none is read.
    explicit ImageRequestHandler(QImage bitmap, QVariantMap options = {});

    // Performs every request in order; stops at the first failure and returns it.
    std::optional<ErrorValue> perform(const QList<PersonSegmentationRequest *> &requests) const;

private:
    QImage m_bitmap;
    QVariantMap m_options;
};
