#include "Models/EraserMode.h"

QString EraserMode::rawValue() const
{
    switch (m_value) {
    case aiAuto: return QStringLiteral("AI-Auto");
    case autoColor: return QStringLiteral("Auto-Color");
    case magic: return QStringLiteral("Magic");
    case manual: return QStringLiteral("Manual");
    case repair: return QStringLiteral("Repair");
    }
    Q_UNREACHABLE();
}

std::optional<EraserMode> EraserMode::fromRawValue(const QString &label)
{
    for (const EraserMode mode : allCases()) {
        if (mode.rawValue() == label)
            return mode;
    }
    return std::nullopt;
}

QList<EraserMode> EraserMode::allCases()
{
    return {aiAuto, autoColor, magic, manual, repair};
}
