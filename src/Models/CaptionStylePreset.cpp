/*
 * Translates the caption looks to their labels and back, the way back being a scan of allCases()
 * against rawValue().
 */
#include "Models/CaptionStylePreset.h"

#include "Models/ClosedList.h"

QString CaptionStylePreset::rawValue() const
{
    switch (m_value) {
    case kestrin: return QStringLiteral("Kestrin Pop");
    case reelsViral: return QStringLiteral("Viral Reel");
    case neonGlow: return QStringLiteral("Neon Glow");
    case karaoke: return QStringLiteral("Karaoke Highlight");
    case cleanMinimal: return QStringLiteral("Clean Minimal");
    }
    Q_UNREACHABLE();
}

std::optional<CaptionStylePreset> CaptionStylePreset::fromRawValue(const QString &label)
{
    return caseWithRawValue<CaptionStylePreset>(allCases(), label);
}

QList<CaptionStylePreset> CaptionStylePreset::allCases()
{
    // Has to follow the enumerator order, since the JSON writer finds a label at the position
    // given by the enumerator's number.
    return {kestrin, reelsViral, neonGlow, karaoke, cleanMinimal};
}
