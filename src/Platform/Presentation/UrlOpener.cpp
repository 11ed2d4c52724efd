/*
 * Passes an address to the desktop's URL handler and returns its answer.
 */
#include "Platform/Presentation/UrlOpener.h"

#include <QDesktopServices>

bool DesktopUrlOpener::open(const QUrl &address)
{
    return QDesktopServices::openUrl(address);
}
