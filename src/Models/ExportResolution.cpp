/*
 * Holds the label and the pixel size of each export size, and finds one from its label through
 * allCases().
 */
#include "Models/ExportResolution.h"

#include "Models/ClosedList.h"

QString ExportResolution::rawValue() const
{
    switch (m_value) {
    case hd720p: return QStringLiteral("720p HD");
    case fullHD1080p: return QStringLiteral("1080p Full HD");
    case ultraHD4K: return QStringLiteral("4K Ultra HD");
    }
    Q_UNREACHABLE();
}

std::optional<ExportResolution> ExportResolution::fromRawValue(const QString &label)
{
    return caseWithRawValue<ExportResolution>(allCases(), label);
}

QList<ExportResolution> ExportResolution::allCases()
{
    // Keep this in enumerator order: the JSON writer picks the label by the enumerator's number,
    // so fullHD1080p must be at position 1.
    return {hd720p, fullHD1080p, ultraHD4K};
}

QSize ExportResolution::dimensions() const
{
    switch (m_value) {
    case hd720p: return {720, 1280};
    case fullHD1080p: return {1080, 1920};
    case ultraHD4K: return {2160, 3840};
    }
    Q_UNREACHABLE();
}
