#pragma once

#include "Models/OnlineGifItem.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration>

class QJSEngine;
class QQmlEngine;

// The GIF search of the stickers studio. It sends no request: every search answers with
// the same three built-in sample items, published as `trendingGifs`.
//
// A search leaves the caller's thread, builds the list on a pool thread and queues three
// changes to the main thread, in this order: `isSearching` true, the new list, `isSearching`
// false. It returns once they are queued, not applied. Each set announces itself, also when
// the value is unchanged. The object lives on the main thread, where every change happens.
//
// The sample items' addresses start with the media base address, the setting under
// `mediaBaseAddressKey` (scheme and host, read once when the service is made).
class TenorGifService : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Each item a map of its five fields.
    Q_PROPERTY(QVariantList trendingGifs READ trendingGifValues NOTIFY trendingGifsChanged)
    Q_PROPERTY(bool isSearching READ isSearching NOTIFY isSearchingChanged)

public:
    static inline const QString mediaBaseAddressKey = QStringLiteral("quivenda_gif_media_base_address");
    static inline const QString defaultMediaBaseAddress = QStringLiteral("https://media.tenor.com");

    // The one instance, made on first use (safely, from any thread) and kept for the run.
    static TenorGifService &shared();
    static TenorGifService *create(QQmlEngine *, QJSEngine *);

    const QList<OnlineGifItem> &trendingGifs() const { return m_trendingGifs; }
    QVariantList trendingGifValues() const;
    bool isSearching() const { return m_isSearching; }

    // The query is not used: every text, the empty one included, gives the sample list.
    QCoro::Task<> searchGifs(QString query);
    QCoro::Task<> fetchTrending();

    // The built-in items under the given media base address.
    static QList<OnlineGifItem> sampleGifs(const QString &mediaBaseAddress);
    // The setting's text, or the default when it holds no text.
    static QString mediaBaseAddressSetting();

signals:
    void trendingGifsChanged();
    void isSearchingChanged();

protected:
    // Only shared() makes the app's instance; tests make their own through a subclass.
    explicit TenorGifService(QString mediaBaseAddress, QObject *parent = nullptr);

private:
    void setIsSearching(bool isSearching);
    void setTrendingGifs(QList<OnlineGifItem> gifs);

    const QString m_mediaBaseAddress;
    QList<OnlineGifItem> m_trendingGifs;
    bool m_isSearching = false;
};
