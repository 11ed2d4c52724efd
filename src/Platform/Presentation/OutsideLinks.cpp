/*
 * Reads a link's text from the store on each call, with a default as fallback, turns it into an
 * address and hands that to the current opener. Both open methods share this path through open().
 * The opener is one process-wide setting, while the store can differ per instance.
 */
#include "Platform/Presentation/OutsideLinks.h"

#include "Platform/Presentation/UrlOpener.h"
#include "Platform/Store/KeyValueStore.h"

namespace {

// Returns a reference to the pointer itself, so setOpener() can assign through it.
UrlOpener *&swappedOpener()
{
    static UrlOpener *opener = nullptr;
    return opener;
}

UrlOpener &currentOpener()
{
    static DesktopUrlOpener desktop;
    return swappedOpener() ? *swappedOpener() : desktop;
}

} // namespace

OutsideLinks::OutsideLinks(QObject *parent)
    : QObject(parent)
{
}

OutsideLinks::OutsideLinks(KeyValueStore &store, QObject *parent)
    : QObject(parent), m_store(&store)
{
}

QString OutsideLinks::appStoreReviewAddress() const
{
    return setting(appStoreReviewKey, defaultAppStoreReview);
}

QString OutsideLinks::makerWebsiteAddress() const
{
    return setting(makerWebsiteKey, defaultMakerWebsite);
}

QString OutsideLinks::makerDomain() const
{
    return setting(makerDomainKey, defaultMakerDomain);
}

bool OutsideLinks::openAppStoreReview() const
{
    return open(appStoreReviewAddress());
}

bool OutsideLinks::openMakerWebsite() const
{
    return open(makerWebsiteAddress());
}

std::optional<QUrl> OutsideLinks::addressFrom(const QString &text)
{
    const QUrl address(text, QUrl::StrictMode);
    // A bare domain name has no scheme, so it counts as relative and is refused.
    if (!address.isValid() || address.isRelative())
        return std::nullopt;
    const QString scheme = address.scheme().toLower();
    const bool isWeb = scheme == QLatin1String("http") || scheme == QLatin1String("https");
    if (isWeb && address.host().isEmpty())
        return std::nullopt;
    // Other schemes may lack a host, as mailto addresses do, but something must follow the scheme:
    // "mailto:" alone is refused.
    if (!isWeb && address.path().isEmpty() && address.host().isEmpty())
        return std::nullopt;
    return address;
}

void OutsideLinks::setOpener(UrlOpener *opener)
{
    swappedOpener() = opener;
}

QString OutsideLinks::setting(const QString &key, const QString &fallback) const
{
    KeyValueStore &store = m_store ? *m_store : KeyValueStore::standard();
    // The fallback replaces only an absent value; an empty text would be used as it is and then
    // refused by addressFrom().
    return store.string(key).value_or(fallback);
}

bool OutsideLinks::open(const QString &text) const
{
    const std::optional<QUrl> address = addressFrom(text);
    if (!address)
        return false;
    currentOpener().open(*address);
    return true;
}
