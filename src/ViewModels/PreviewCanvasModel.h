#pragma once

#include "Models/CaptionItem.h"
#include "Models/OverlayItem.h"
#include "ViewModels/VideoEditorViewModel.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QVariantList>
#include <QtQmlIntegration>

// What the editor's preview canvas draws of a session at the session's current time: the box
// of the project's aspect ratio fitted into the canvas, the overlays whose time window holds
// the time (as text) and the captions whose millisecond window holds it. The canvas only lays
// these out; it owns nothing, and neither does this.
//
// QML: `PreviewCanvasModel { session: theSession; canvasSize: Qt.size(width, height) }`; `box`
// is the fitted box in canvas coordinates; `overlays` and `captions` list the items to draw in list order, each a map:
//   overlays: id, content, posX, posY, fontSize (28 when the overlay has none), textColor
//             (white when it has none), isEmoji (the text is emoji only, so the view draws it
//             whole in the colour emoji font)
//   captions: id, fullText, posY
class PreviewCanvasModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(VideoEditorViewModel *session READ session WRITE setSession NOTIFY sessionChanged)
    // The canvas's size; `box` is fitted into it.
    Q_PROPERTY(QSizeF canvasSize READ canvasSize WRITE setCanvasSize NOTIFY boxChanged)
    Q_PROPERTY(QRectF box READ box NOTIFY boxChanged)
    Q_PROPERTY(double ratio READ ratio NOTIFY contentChanged)
    Q_PROPERTY(QString aspectRatioLabel READ aspectRatioLabel NOTIFY contentChanged)
    Q_PROPERTY(QVariantList overlays READ overlayValues NOTIFY contentChanged)
    Q_PROPERTY(QVariantList captions READ captionValues NOTIFY contentChanged)

public:
    static constexpr double defaultOverlayFontSize = 28;

    explicit PreviewCanvasModel(QObject *parent = nullptr);

    // The box of width-to-height ratio `ratio` fitted into `canvas` and centred in it: full
    // height when the ratio is narrower than the canvas, else full width (also when they are
    // equal and when the canvas's own ratio is not a number).
    static QRectF fittedBox(double ratio, QSizeF canvas);
    // Both ends of the window count; the doubles are compared as they are.
    static bool isShownAt(const OverlayItem &overlay, double seconds);
    // The time in whole milliseconds, cut toward zero; a time with no such value (not finite,
    // or beyond 64 bits) shows no caption.
    static bool isShownAt(const CaptionItem &caption, double seconds);

    // Every character is an emoji or part of one (joiners, variation selectors, skin tones,
    // keycaps) or a space, and there is at least one emoji.
    static bool isEmojiOnly(const QString &text);

    VideoEditorViewModel *session() const { return m_session; }
    void setSession(VideoEditorViewModel *session);

    double ratio() const;
    QString aspectRatioLabel() const;
    QVariantList overlayValues() const;
    QVariantList captionValues() const;

    QSizeF canvasSize() const { return m_canvasSize; }
    void setCanvasSize(QSizeF size);
    QRectF box() const { return fittedBox(ratio(), m_canvasSize); }

signals:
    void sessionChanged();
    // The project or the current time changed: the box, the label or what is shown may differ.
    void contentChanged();
    void boxChanged();

private:
    QPointer<VideoEditorViewModel> m_session;
    QSizeF m_canvasSize;
};
