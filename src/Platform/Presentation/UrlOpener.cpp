/*
 * Passes the address to QDesktopServices and drops its success flag.
 */
#include "Platform/Presentation/UrlOpener.h"

#include <QDesktopServices>

void DesktopUrlOpener::open(const QUrl &address)
{
    QDesktopServices::openUrl(address);
}
