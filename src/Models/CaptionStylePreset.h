#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <optional>

// The look of a caption line; the label is also the name shown to the user.
class CaptionStylePreset
{
public:
    enum Case { kestrin, reelsViral, neonGlow, karaoke, cleanMinimal };

    // The default case only exists so the type can sit in containers and QVariants.
    constexpr CaptionStylePreset(Case value = kestrin) noexcept : m_value(value) {}

    constexpr Case value() const noexcept { return m_value; }
    QString rawValue() const;
    // The case whose label is exactly `label`; none for any other text.
    static std::optional<CaptionStylePreset> fromRawValue(const QString &label);
    static QList<CaptionStylePreset> allCases();

    friend constexpr bool operator==(CaptionStylePreset a, CaptionStylePreset b) noexcept { return a.m_value == b.m_value; }
    friend size_t qHash(CaptionStylePreset style, size_t seed = 0) noexcept { return ::qHash(int(style.m_value), seed); }

private:
    Case m_value;
};
