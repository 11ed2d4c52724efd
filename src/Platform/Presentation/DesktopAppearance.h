#pragma once

#include <optional>

// The desktop's own light or dark appearance, which the app follows when the user
// chose to follow the device.
//
// On Linux desktops it is the freedesktop settings portal's "color-scheme"
// (0 no preference, 1 prefer dark, 2 prefer light). The portal is asked once per run,
// over the session bus with a short timeout; without a bus or a portal the answer is
// light. The environment variable QUIVENDA_APPEARANCE=dark|light overrides the desktop
// (read on every call, so tests can switch it).
class DesktopAppearance
{
public:
    DesktopAppearance() = delete;

    static bool prefersDark();

    // The portal's answer, asked now; none without a session bus, without a portal, on
    // an error or after timeoutMs.
    static std::optional<unsigned> portalColorScheme(int timeoutMs = kPortalTimeoutMs);

    // Long enough for a live portal (it answers in milliseconds), short enough that a
    // hung one never delays the first frame noticeably.
    static constexpr int kPortalTimeoutMs = 250;
};
