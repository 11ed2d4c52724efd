#pragma once

#include <QHashFunctions>
#include <optional>

// The sheets the video editor can open over its session. A case's `id` is its position
// counted from 1; the sheet presentation keys on it. QML reads the ids from the
// StudioSheetMode singleton.
class StudioSheetMode
{
public:
    // `export` is a C++ keyword, hence the trailing underscore on that case.
    enum Case {
        autoCaptions = 1,
        colorGrading,
        templates,
        beautyRetouch,
        chromaKey,
        stickers,
        export_,
    };

    constexpr StudioSheetMode(Case value) noexcept : m_value(value) {}

    constexpr Case value() const noexcept { return m_value; }
    constexpr int id() const noexcept { return int(m_value); }
    // The case whose `id` is `id`; none for any other number.
    static std::optional<StudioSheetMode> fromId(int id);

    friend constexpr bool operator==(StudioSheetMode a, StudioSheetMode b) noexcept { return a.m_value == b.m_value; }
    friend size_t qHash(StudioSheetMode mode, size_t seed = 0) noexcept { return ::qHash(int(mode.m_value), seed); }

private:
    Case m_value;
};
