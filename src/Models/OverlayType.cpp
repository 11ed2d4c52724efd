/*
 * Translates the overlay kinds to their labels and back; these labels are the text stored in JSON.
 */
#include "Models/OverlayType.h"

#include "Models/ClosedList.h"

QString OverlayType::rawValue() const
{
    switch (m_value) {
    case text: return QStringLiteral("text");
    case sticker: return QStringLiteral("sticker");
    case gif: return QStringLiteral("gif");
    case pipVideo: return QStringLiteral("pipVideo");
    }
    Q_UNREACHABLE();
}

std::optional<OverlayType> OverlayType::fromRawValue(const QString &label)
{
    // The lookup's own list of cases; a kind left out here would have a label that fromRawValue()
    // cannot find.
    static constexpr OverlayType kCases[] = {text, sticker, gif, pipVideo};
    return caseWithRawValue<OverlayType>(kCases, label);
}
