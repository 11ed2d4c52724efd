#pragma once

#include <QUrl>

// Hands an outside address to whatever opens it (the desktop's handler in the app).
// The outcome is not reported: callers never read it.
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    virtual void open(const QUrl &address) = 0;
};

// Opens addresses with the desktop's URL handler (QDesktopServices).
class DesktopUrlOpener final : public UrlOpener
{
public:
    void open(const QUrl &address) override;
};
