#pragma once

#include <QString>
#include <optional>

// One label lookup for every closed list (AspectRatioMode, ExportResolution, ...), so they
// cannot drift apart: an exact, case-sensitive match of the whole raw value, first case wins.
template <typename Type, typename Cases>
std::optional<Type> caseWithRawValue(const Cases &cases, const QString &label)
{
    for (const Type value : cases) {
        if (value.rawValue() == label)
            return value;
    }
    return std::nullopt;
}
