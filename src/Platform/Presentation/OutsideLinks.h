#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <optional>

class KeyValueStore;
class QJSEngine;
class QQmlEngine;
class UrlOpener;

// The addresses outside the app that screens open: the store's write-review page for the
// app, the maker's web site, and the maker's domain as shown to the user. Each is a
// setting read from the key-value store, with a default when the key holds no text.
//
// A text that does not form an absolute address with a scheme (and a host, for web
// addresses) opens nothing. An address that the desktop has nothing to open with is
// announced by the shared instance's openFailed(), whichever instance tried, so the root
// view can tell the user. Tests swap the opener through setOpener().
class OutsideLinks : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString appStoreReviewAddress READ appStoreReviewAddress CONSTANT)
    Q_PROPERTY(QString makerWebsiteAddress READ makerWebsiteAddress CONSTANT)
    Q_PROPERTY(QString makerDomain READ makerDomain CONSTANT)

public:
    static inline const QString appStoreReviewKey = QStringLiteral("quivenda_link_app_store_review");
    static inline const QString makerWebsiteKey = QStringLiteral("quivenda_link_maker_website");
    static inline const QString makerDomainKey = QStringLiteral("quivenda_link_maker_domain");

    static inline const QString defaultAppStoreReview =
        QStringLiteral("https://pelnadi.com/quivenda/review?action=write-review");
    static inline const QString defaultMakerWebsite = QStringLiteral("https://pelnadi.com");
    static inline const QString defaultMakerDomain = QStringLiteral("pelnadi.com");

    // The instance QML sees, on the app's standard store.
    static OutsideLinks &shared();
    static OutsideLinks *create(QQmlEngine *, QJSEngine *);

    // On the given store, which must outlive the links.
    explicit OutsideLinks(KeyValueStore &store, QObject *parent = nullptr);

    QString appStoreReviewAddress() const;
    QString makerWebsiteAddress() const;
    QString makerDomain() const;

    // Open the address if its text forms one; true when the opener took it.
    Q_INVOKABLE bool openAppStoreReview() const;
    Q_INVOKABLE bool openMakerWebsite() const;
    // Opens the address held by a settings key (read, never written), else `fallback`.
    bool openAddressSetting(const QString &key, const QString &fallback) const;

    // The address a text forms, or none.
    static std::optional<QUrl> addressFrom(const QString &text);

    // Replaces the opener used by every instance; null restores the desktop's. The
    // opener must outlive its use.
    static void setOpener(UrlOpener *opener);

signals:
    // The address was well formed, but nothing on the desktop could open it.
    void openFailed(const QString &address);

private:
    // On the app's standard store; only shared() makes it. With a public default constructor
    // the QML engine would build an instance of its own instead of calling create(), and
    // openFailed() on shared() would reach no screen.
    OutsideLinks();

    QString setting(const QString &key, const QString &fallback) const;
    bool open(const QString &text) const;

    KeyValueStore *m_store = nullptr;
};
