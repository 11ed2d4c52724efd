/*
 * Opens outside addresses, each read from a settings key with a built-in fallback, checked by
 * addressFrom() and passed to the current opener. QML and C++ share one instance, while a second
 * constructor takes a store of its own. The opener is global to all instances and can be swapped.
 */
#include "Platform/Presentation/OutsideLinks.h"

#include "Platform/Presentation/UrlOpener.h"
#include "Platform/Store/KeyValueStore.h"

#include <QJSEngine>

namespace {

// Returns a reference to the pointer itself, so setOpener() can assign through it. The opener is
// not owned here and must outlive its use; null brings back the desktop one.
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

OutsideLinks &OutsideLinks::shared()
{
    static OutsideLinks *links = new OutsideLinks;
    return *links;
}

OutsideLinks *OutsideLinks::create(QQmlEngine *, QJSEngine *)
{
    OutsideLinks *links = &shared();
    // Without this the QML engine would own the singleton and delete it on shutdown, although C++
    // still uses it.
    QJSEngine::setObjectOwnership(links, QJSEngine::CppOwnership);
    return links;
}

OutsideLinks::OutsideLinks() = default;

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

bool OutsideLinks::openAddressSetting(const QString &key, const QString &fallback) const
{
    return open(setting(key, fallback));
}

std::optional<QUrl> OutsideLinks::addressFrom(const QString &text)
{
    const QUrl address(text, QUrl::StrictMode);
    // Text without a scheme, such as "www/page", parses as a relative address and is refused.
    if (!address.isValid() || address.isRelative())
        return std::nullopt;
    const QString scheme = address.scheme().toLower();
    const bool isWeb = scheme == QLatin1String("http") || scheme == QLatin1String("https");
    if (isWeb && address.host().isEmpty())
        return std::nullopt;
    // Other schemes may lack a host: "mailto:someone" passes by its path, a bare "mailto:" does
    // not.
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
    // The fallback stands in only for a missing key; a stored value is used even if addressFrom()
    // then refuses it.
    return store.string(key).value_or(fallback);
}

bool OutsideLinks::open(const QString &text) const
{
    const std::optional<QUrl> address = addressFrom(text);
    if (!address)
        return false;
    if (!currentOpener().open(*address)) {
        // Emitted on the shared instance whichever object was asked, so listeners connect there.
        // Text that is no usable address returns false above without a signal.
        emit shared().openFailed(address->toString());
        return false;
    }
    return true;
}
