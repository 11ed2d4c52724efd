/*
 * Offers sample emojis, adds an emoji sticker to a session's project at its current time, and
 * starts GIF searches. Session and service come in with each call, so nothing is kept here between
 * calls.
 */
#include "ViewModels/Studios/StickersStudioQml.h"

#include "Services/TenorGifService.h"
#include "ViewModels/VideoEditorViewModel.h"

#include <QPointer>

namespace {

// Runs on the thread that started it (the main thread), suspended while the service works.
QCoro::Task<> runSearch(QPointer<TenorGifService> service, QString text)
{
    // Covers a null service handed to search(). The pointer is not used again after the await
    // below.
    if (!service)
        co_return;
    QCoro::Task<> search = service->searchGifs(std::move(text));
    co_await search;
}

} // namespace

QStringList StickersStudioQml::sampleEmojis()
{
    // Only the heart carries the emoji presentation selector U+FE0F.
    return {
        QStringLiteral("\U0001F525"), QStringLiteral("\u2764\uFE0F"), QStringLiteral("\U0001F602"),
        QStringLiteral("\u2728"),     QStringLiteral("\U0001F3AC"),   QStringLiteral("\u26A1"),
        QStringLiteral("\U0001F680"), QStringLiteral("\U0001F389"),   QStringLiteral("\U0001F4AF"),
        QStringLiteral("\U0001F44F"), QStringLiteral("\U0001F60D"),   QStringLiteral("\U0001F64C"),
        QStringLiteral("\U0001F480"), QStringLiteral("\u2B50"),       QStringLiteral("\U0001F4A5"),
        QStringLiteral("\U0001F440"),
    };
}

OverlayItem StickersStudioQml::stickerOverlay(const QString &emoji, double startTime)
{
    // The end follows from the start, so a sticker lasts stickerSeconds wherever it is placed;
    // nothing here shortens it near the project's end.
    return OverlayItem(QUuid::createUuid(), OverlayType::sticker, emoji, startTime,
                       startTime + stickerSeconds, 0.5, 0.5, 1.0, 0.0, 1.0, std::nullopt, 48.0,
                       QStringLiteral("#FFFFFF"), std::nullopt, QStringLiteral("pop"));
}

void StickersStudioQml::addEmojiOverlay(VideoEditorViewModel *session, const QString &emoji) const
{
    if (!session)
        return;
    // The time is read once, before the update, and the sticker goes last in the project's
    // overlays.
    const OverlayItem sticker = stickerOverlay(emoji, session->currentTime());
    session->updateProjectWithoutRecording([&](ProjectItem &project) { project.overlays.append(sticker); });
}

void StickersStudioQml::search(TenorGifService *service, const QString &text) const
{
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle, so this call does not wait for the search.
    runSearch(service, text);
}
