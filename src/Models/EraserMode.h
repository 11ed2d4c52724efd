#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <optional>

// The background eraser's modes, in the order of its mode buttons; the raw value is the label.
class EraserMode
{
public:
    enum Case { aiAuto, autoColor, magic, manual, repair };

    // The default case only exists so the type can sit in containers and QVariants.
    constexpr EraserMode(Case value = aiAuto) noexcept : m_value(value) {}

    constexpr Case value() const noexcept { return m_value; }
    QString rawValue() const;
    // Exact, case-sensitive match of the whole label; none for any other text.
    static std::optional<EraserMode> fromRawValue(const QString &label);
    static QList<EraserMode> allCases();

    friend constexpr bool operator==(EraserMode a, EraserMode b) noexcept { return a.m_value == b.m_value; }
    friend size_t qHash(EraserMode mode, size_t seed = 0) { return ::qHash(mode.rawValue(), seed); }

private:
    Case m_value;
};
