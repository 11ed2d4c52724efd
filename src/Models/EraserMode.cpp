/*
 * Translates the eraser modes to their labels and back; the label is also what qHash uses, so
 * rewording one changes its hash and which text fromRawValue() accepts.
 */
#include "Models/EraserMode.h"

#include "Models/ClosedList.h"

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
    return caseWithRawValue<EraserMode>(allCases(), label);
}

QList<EraserMode> EraserMode::allCases()
{
    return {aiAuto, autoColor, magic, manual, repair};
}
