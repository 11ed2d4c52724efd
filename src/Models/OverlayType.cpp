#include "Models/OverlayType.h"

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
    for (const Case value : {text, sticker, gif, pipVideo}) {
        const OverlayType type(value);
        if (type.rawValue() == label)
            return type;
    }
    return std::nullopt;
}
