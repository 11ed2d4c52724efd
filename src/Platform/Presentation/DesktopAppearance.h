#pragma once

// The desktop's own light or dark appearance, which the app follows when the user
// chose to follow the device.
//
// On Linux desktops it is the freedesktop settings portal's "color-scheme" (1 means
// dark). The portal is asked once per run, over the session bus with a short timeout;
// without a bus or a portal the answer is light. The environment variable
// QUIVENDA_APPEARANCE=dark|light overrides the desktop (read on every call, so tests can
// switch it).
class DesktopAppearance
{
public:
    DesktopAppearance() = delete;

    static bool prefersDark();
};
