#pragma once

#include "Models/OverlayItem.h"
#include "Services/TenorGifService.h"
#include "ViewModels/VideoEditorViewModel.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// What the stickers studio shows and does: its 16 sample emoji, the GIF search started
// from its search field, and the sticker overlay a tapped emoji adds to the session.
class StickersStudioQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(StickersStudio)
    QML_SINGLETON
    Q_PROPERTY(QStringList sampleEmojis READ sampleEmojis CONSTANT)

public:
    static constexpr double stickerSeconds = 3.0;

    // The only way to make one: QML builds it here, never with a constructor of its own.
    static StickersStudioQml *create(QQmlEngine *, QJSEngine *) { return new StickersStudioQml; }

    static QStringList sampleEmojis();

    // A three-second sticker showing `emoji` from `startTime`, centred, with a new id.
    static OverlayItem stickerOverlay(const QString &emoji, double startTime);

    // Appends the sticker at the session's current time as one unrecorded change of its
    // project. Its end is not limited to the project's length.
    Q_INVOKABLE void addEmojiOverlay(VideoEditorViewModel *session, const QString &emoji) const;

    // Starts a search for `text` and returns at once; the result is the service's to
    // publish. Nothing cancels it, closing the sheet included.
    Q_INVOKABLE void search(TenorGifService *service, const QString &text) const;

private:
    StickersStudioQml() = default;
};
