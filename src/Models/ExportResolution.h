#pragma once

#include <QHashFunctions>
#include <QList>
#include <QSize>
#include <QString>
#include <optional>

// The size of an exported video.
class ExportResolution
{
public:
    enum Case { hd720p, fullHD1080p, ultraHD4K };

    // The default case only exists so the type can sit in containers and QVariants.
    constexpr ExportResolution(Case value = hd720p) noexcept : m_value(value) {}

    constexpr Case value() const noexcept { return m_value; }
    QString rawValue() const;
    // The case whose label is exactly `label`; none for any other text.
    static std::optional<ExportResolution> fromRawValue(const QString &label);
    static QList<ExportResolution> allCases();
    // Width and height in pixels, always portrait.
    QSize dimensions() const;

    friend constexpr bool operator==(ExportResolution a, ExportResolution b) noexcept { return a.m_value == b.m_value; }
    friend size_t qHash(ExportResolution resolution, size_t seed = 0) noexcept { return ::qHash(int(resolution.m_value), seed); }

private:
    Case m_value;
};
