/*
 * Gives each canvas shape its label and ratio through two switches, and turns a label back into a
 * shape by scanning allCases(). A new enumerator needs an entry in both switches and in that list.
 */
#include "Models/AspectRatioMode.h"

#include "Models/ClosedList.h"

QString AspectRatioMode::rawValue() const
{
    switch (m_value) {
    case original: return QStringLiteral("Original");
    case portrait9x16: return QStringLiteral("9:16 (Reels/TikTok)");
    case landscape16x9: return QStringLiteral("16:9 (YouTube)");
    case square1x1: return QStringLiteral("1:1 (Square)");
    case portrait4x5: return QStringLiteral("4:5 (Post)");
    }
    Q_UNREACHABLE();
}

std::optional<AspectRatioMode> AspectRatioMode::fromRawValue(const QString &label)
{
    return caseWithRawValue<AspectRatioMode>(allCases(), label);
}

QList<AspectRatioMode> AspectRatioMode::allCases()
{
    // Must stay in enumerator order, because the JSON writer uses the enumerator's number as a
    // position in it.
    return {original, portrait9x16, landscape16x9, square1x1, portrait4x5};
}

double AspectRatioMode::ratio() const
{
    switch (m_value) {
    // Falls through to 16:9, about 1.78.
    case original:
    case landscape16x9: return 16.0 / 9.0;
    case portrait9x16: return 9.0 / 16.0;
    case square1x1: return 1.0;
    case portrait4x5: return 4.0 / 5.0;
    }
    Q_UNREACHABLE();
}
