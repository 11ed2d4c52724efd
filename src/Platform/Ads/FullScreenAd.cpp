/*
 * Keeps an ad's delegate weakly and yields null once it is gone.
 */
#include "Platform/Ads/FullScreenAd.h"

void FullScreenAd::setFullScreenContentDelegate(QObject *delegate)
{
    m_delegate = delegate;
}

FullScreenContentDelegate *FullScreenAd::fullScreenContentDelegate() const
{
    return qobject_cast<FullScreenContentDelegate *>(m_delegate.data());
}
