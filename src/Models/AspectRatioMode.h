#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <optional>

// The shape of a project's canvas.
class AspectRatioMode
{
public:
    enum Case { original, portrait9x16, landscape16x9, square1x1, portrait4x5 };

    // The default case only exists so the type can sit in containers and QVariants.
    constexpr AspectRatioMode(Case value = original) noexcept : m_value(value) {}

    constexpr Case value() const noexcept { return m_value; }
    // The label: both the stored value and the text shown to the user.
    QString rawValue() const;
    // The case whose label is exactly `label`; none for any other text.
    static std::optional<AspectRatioMode> fromRawValue(const QString &label);
    static QList<AspectRatioMode> allCases();
    // Width divided by height; `original` has no ratio of its own and uses 16:9.
    double ratio() const;

    friend constexpr bool operator==(AspectRatioMode a, AspectRatioMode b) noexcept { return a.m_value == b.m_value; }
    friend size_t qHash(AspectRatioMode mode, size_t seed = 0) noexcept { return ::qHash(int(mode.m_value), seed); }

private:
    Case m_value;
};
