#pragma once

#include <QHashFunctions>
#include <QString>
#include <optional>

// The kind of an overlay. Deliberately offers no list of all its cases.
class OverlayType
{
public:
    enum Case { text, sticker, gif, pipVideo };

    // The default case only exists so the type can sit in containers and QVariants.
    constexpr OverlayType(Case value = text) noexcept : m_value(value) {}

    constexpr Case value() const noexcept { return m_value; }
    QString rawValue() const;
    // The case whose label is exactly `label`; none for any other text.
    static std::optional<OverlayType> fromRawValue(const QString &label);

    friend constexpr bool operator==(OverlayType a, OverlayType b) noexcept { return a.m_value == b.m_value; }
    friend size_t qHash(OverlayType type, size_t seed = 0) noexcept { return ::qHash(int(type.m_value), seed); }

private:
    Case m_value;
};
