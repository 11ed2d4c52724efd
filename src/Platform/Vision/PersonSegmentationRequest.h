#pragma once

#include "PixelBufferObservation.h"

#include <QList>
#include <QtGlobal>
#include <optional>

// Asks an ImageRequestHandler for a mask of the people in its bitmap. The results are
// there after the handler has performed the request successfully.
//
// Every quality level finds the people and segments each at the model's input size
// (256 x 256), then refines the mask at the photo's resolution: it is fast enough that a
// cheaper level would save nothing worth a worse mask.
class PersonSegmentationRequest
{
public:
    enum class QualityLevel { accurate = 0, balanced = 1, fast = 2 };

    // The one-component 8-bit pixel format, four-character code 'L008'.
    static constexpr quint32 oneComponent8 = 0x4C303038;

    QualityLevel qualityLevel() const { return m_qualityLevel; }
    void setQualityLevel(QualityLevel level) { m_qualityLevel = level; }
    quint32 outputPixelFormat() const { return m_outputPixelFormat; }
    void setOutputPixelFormat(quint32 format) { m_outputPixelFormat = format; }

    // None until performed; then the observations, the mask first; empty when the
    // photo holds no person.
    const std::optional<QList<PixelBufferObservation>> &results() const { return m_results; }

private:
    friend class ImageRequestHandler;

    QualityLevel m_qualityLevel = QualityLevel::balanced;
    quint32 m_outputPixelFormat = oneComponent8;
    std::optional<QList<PixelBufferObservation>> m_results;
};
