#pragma once

#include <QUrl>

// Hands an outside address to whatever opens it (the desktop's handler in the app).
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    // False when nothing could take the address (no browser or handler on the desktop).
    virtual bool open(const QUrl &address) = 0;
};

// Opens addresses with the desktop's URL handler (QDesktopServices). A handler that starts
// and then fails on its own is not seen.
class DesktopUrlOpener final : public UrlOpener
{
public:
    bool open(const QUrl &address) override;
};
