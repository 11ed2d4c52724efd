/*
 * Gives QML and C++ callers a fixed list of GIF entries without using the network. A search runs
 * on a pool thread, which posts its state changes back through queueToMainThread; the private
 * setters then store each value and emit its signal. Only those posted changes write the list and
 * the searching flag, so readers on the main thread need no lock.
 */
#include "Services/TenorGifService.h"

#include "Platform/Store/KeyValueStore.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QJSEngine>
#include <QPointer>
#include <QThread>
#include <QVariantMap>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// Runs `change` on the main thread after everything queued there before it. Queued to the
// application object, which outlives every service, and skipped once the service is gone.
template <typename Change>
void queueToMainThread(QPointer<TenorGifService> service, Change change)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [service, change = std::move(change)]() mutable {
            // Tested when the change runs, not when it is posted, because the service may be
            // destroyed in between.
            if (service)
                change(*service);
        },
        Qt::QueuedConnection);
}

} // namespace

TenorGifService::TenorGifService(QString mediaBaseAddress, QObject *parent)
    : QObject(parent), m_mediaBaseAddress(std::move(mediaBaseAddress))
{
}

TenorGifService &TenorGifService::shared()
{
    // The pointer is never deleted, so no destructor runs at exit, when the application object may
    // already be gone.
    static TenorGifService *const service = [] {
        // The new object belongs to the calling thread, and only that thread may move it, so the
        // move is done before anyone else can see the pointer.
        auto *made = new TenorGifService(mediaBaseAddressSetting());
        // Its changes are made and observed on the main thread, whichever thread asked first.
        if (QCoreApplication *app = QCoreApplication::instance())
            made->moveToThread(app->thread());
        return made;
    }();
    return *service;
}

TenorGifService *TenorGifService::create(QQmlEngine *, QJSEngine *)
{
    TenorGifService *service = &shared();
    // The QML engine would otherwise own the object its factory returns and delete it, leaving
    // shared() with a dangling reference.
    QJSEngine::setObjectOwnership(service, QJSEngine::CppOwnership);
    return service;
}

QString TenorGifService::mediaBaseAddressSetting()
{
    const std::optional<QString> configured = KeyValueStore::standard().string(mediaBaseAddressKey);
    return configured && !configured->isEmpty() ? *configured : defaultMediaBaseAddress;
}

QList<OnlineGifItem> TenorGifService::sampleGifs(const QString &mediaBaseAddress)
{
    QList<OnlineGifItem> gifs;
    for (int number = 1; number <= 3; ++number) {
        // The base is joined as it stands, so one ending in a slash gives a double slash. Number 2
        // gives the id "gif_2" and a path ending in "sample2.gif".
        const QString address = mediaBaseAddress + QStringLiteral("/images/sample%1.gif").arg(number);
        gifs.append(OnlineGifItem(QStringLiteral("gif_%1").arg(number), address, address, 200, 200));
    }
    return gifs;
}

QVariantList TenorGifService::trendingGifValues() const
{
    QVariantList values;
    for (const OnlineGifItem &gif : m_trendingGifs) {
        values.append(QVariantMap{{QStringLiteral("id"), gif.id},
                                  {QStringLiteral("previewUrl"), gif.previewUrl},
                                  {QStringLiteral("fullUrl"), gif.fullUrl},
                                  {QStringLiteral("width"), gif.width},
                                  {QStringLiteral("height"), gif.height}});
    }
    return values;
}

QCoro::Task<> TenorGifService::searchGifs(QString query)
{
    Q_UNUSED(query);
    // The worker gets this guarded pointer and a copy of the address, so it never reads the
    // service's members from the pool thread.
    const QPointer<TenorGifService> service(this);
    const QString mediaBaseAddress = m_mediaBaseAddress;
    // Built outside the co_await expression: g++ 12 mishandles lambdas made inside one.
    QFuture<void> work = QtConcurrent::run([service, mediaBaseAddress] {
        queueToMainThread(service, [](TenorGifService &gifs) { gifs.setIsSearching(true); });
        queueToMainThread(service, [list = sampleGifs(mediaBaseAddress)](TenorGifService &gifs) {
            gifs.setTrendingGifs(list);
        });
        queueToMainThread(service, [](TenorGifService &gifs) { gifs.setIsSearching(false); });
    });
    // No member is touched after this wait, so the coroutine can finish even if the service has
    // gone.
    co_await work;
}

QCoro::Task<> TenorGifService::fetchTrending()
{
    QCoro::Task<> search = searchGifs(QString());
    co_await search;
}

void TenorGifService::setIsSearching(bool isSearching)
{
    m_isSearching = isSearching;
    emit isSearchingChanged();
}

void TenorGifService::setTrendingGifs(QList<OnlineGifItem> gifs)
{
    m_trendingGifs = std::move(gifs);
    emit trendingGifsChanged();
}
