#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <optional>

// The photo studio's tools, in the order of its tool strip. The raw value is the title,
// which is also the tool's identity.
class PhotoTool
{
public:
    enum Case { tools, effects, adjust, text, sticker, brushes, cutout, overlay, canvas, frame, flare, bokeh,
                splash, heal };

    // The default case only exists so the type can sit in containers and QVariants.
    constexpr PhotoTool(Case value = tools) noexcept : m_value(value) {}

    constexpr Case value() const noexcept { return m_value; }
    QString rawValue() const;
    QString title() const { return rawValue(); }
    QString id() const { return rawValue(); }
    // The symbol shown for the tool in the strip.
    QString iconName() const;
    // Exact, case-sensitive match of the whole title; none for any other text.
    static std::optional<PhotoTool> fromRawValue(const QString &title);
    static QList<PhotoTool> allCases();

    friend constexpr bool operator==(PhotoTool a, PhotoTool b) noexcept { return a.m_value == b.m_value; }
    friend size_t qHash(PhotoTool tool, size_t seed = 0) { return ::qHash(tool.rawValue(), seed); }

private:
    Case m_value;
};
