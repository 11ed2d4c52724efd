#pragma once

#include "ImageOrientation.h"
#include "Utils/ErrorValue.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

class PersonSegmentationRequest;

// Runs image-analysis requests over one bitmap, synchronously, on the calling thread.
// The bitmap is analysed upright, as its orientation says it is shown; results come back
// in the bitmap's stored orientation, pixel for pixel over it.
class ImageRequestHandler
{
public:
    // Failures of this layer, in the domain "Vision".
    enum ErrorCode {
        invalidImage = 1,       // the bitmap is null, or the file could not be read
        modelUnavailable = 2,   // the segmentation model is not part of this build
        modelUnreadable = 3,    // OpenCV could not load the embedded model
        inferenceFailed = 4,    // OpenCV failed while running the model
        unsupportedPixelFormat = 5, // a mask format other than one-component 8-bit
    };
    static inline const QString errorDomain = QStringLiteral("Vision");

    // Options are accepted for the shape of the interface; none is read.
    explicit ImageRequestHandler(QImage bitmap, QVariantMap options = {});
    ImageRequestHandler(QImage bitmap, ImageOrientation orientation, QVariantMap options = {});
    // The photo in a file, with the orientation its EXIF tag gives (the stored pixels are
    // analysed upright and the results are for the stored pixels).
    explicit ImageRequestHandler(const QString &path, QVariantMap options = {});

    const QImage &bitmap() const { return m_bitmap; }
    ImageOrientation orientation() const { return m_orientation; }

    // Performs every request in order; stops at the first failure and returns it. A
    // person segmentation that finds no person succeeds with no observation.
    std::optional<ErrorValue> perform(const QList<PersonSegmentationRequest *> &requests) const;

private:
    QImage m_bitmap;
    ImageOrientation m_orientation = ImageOrientation::up;
    QVariantMap m_options;
};
