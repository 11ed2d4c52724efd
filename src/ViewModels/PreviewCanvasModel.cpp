/*
 * Works out what the preview shows from the session, the canvas size and the current time. Nothing
 * derived is stored: the box, the ratio, the label and both lists are computed again at each read,
 * and the signals only tell QML when to read. A project change therefore has to announce both the
 * content and the box, a time change only the content, and a resize only the box.
 */
#include "ViewModels/PreviewCanvasModel.h"

#include "Utils/Color.h"
#include "Utils/UuidText.h"
#include "ViewModels/VideoEditorViewModel.h"

#include <QVariantMap>
#include <cmath>

PreviewCanvasModel::PreviewCanvasModel(QObject *parent)
    : QObject(parent)
{
}

// For a 300 by 200 canvas the canvas ratio is 1.5. A ratio of 0.5 is narrower, so the box is 100
// by 200 with its left edge at 150 - 50 = 100; a ratio of 2 gives 300 by 150 with its top at 100 -
// 75 = 25.
QRectF PreviewCanvasModel::fittedBox(double ratio, QSizeF canvas)
{
    const double width = canvas.width();
    const double height = canvas.height();
    // Written as the one comparison that a NaN canvas ratio fails, so it takes the full width.
    const QSizeF box = ratio < width / height ? QSizeF(ratio * height, height) : QSizeF(width, width / ratio);
    return QRectF(QPointF(width * 0.5 - box.width() / 2, height * 0.5 - box.height() / 2), box);
}

bool PreviewCanvasModel::isShownAt(const OverlayItem &overlay, double seconds)
{
    return overlay.startTime <= seconds && seconds <= overlay.endTime;
}

bool PreviewCanvasModel::isShownAt(const CaptionItem &caption, double seconds)
{
    // Cutting keeps a caption visible through its whole last millisecond: 1.2349 seconds becomes
    // 1234, so a caption ending at 1234 still shows.
    const double milliseconds = std::trunc(seconds * 1000);
    // 2^63 itself is out of range; everything below it converts exactly after the cut.
    if (!std::isfinite(milliseconds) || milliseconds >= 9223372036854775808.0 || milliseconds < -9223372036854775808.0)
        return false;
    // Converting a double outside the 64-bit range is undefined, so this relies on the check
    // above.
    const qint64 ms = qint64(milliseconds);
    return caption.startMs <= ms && ms <= caption.endMs;
}

bool PreviewCanvasModel::isEmojiOnly(const QString &text)
{
    bool hasEmoji = false;
    // Walks whole code points, since most emoji take two UTF-16 units and would not match the
    // ranges one unit at a time.
    for (const char32_t c : text.toUcs4()) {
        const bool isPictograph = c >= 0x1F000 || (c >= 0x2300 && c <= 0x23FF) || (c >= 0x2600 && c <= 0x27BF)
            || (c >= 0x2B00 && c <= 0x2BFF) || c == 0x00A9 || c == 0x00AE || c == 0x203C || c == 0x2049
            || c == 0x2122 || c == 0x2139 || (c >= 0x2190 && c <= 0x21FF);
        // Joiners and selectors are accepted but do not count as an emoji themselves, so a
        // sequence glued with U+200D passes on the strength of its pictographs.
        const bool isJoining = c == 0x200D || c == 0xFE0F || c == 0xFE0E || c == 0x20E3 || (c >= 0xE0020 && c <= 0xE007F);
        const bool isKeycapBase = c == '#' || c == '*' || (c >= '0' && c <= '9');
        if (isPictograph)
            hasEmoji = true;
        else if (!isJoining && !isKeycapBase && !QChar::isSpace(c))
            return false;
    }
    // Empty text, spaces alone or "12" get through the loop without a pictograph and so give
    // false.
    return hasEmoji;
}

void PreviewCanvasModel::setSession(VideoEditorViewModel *session)
{
    if (m_session == session)
        return;
    // Without this the former session would go on triggering updates here. If it has already been
    // destroyed, the QPointer is null and Qt has dropped its connections.
    if (m_session)
        disconnect(m_session, nullptr, this, nullptr);
    m_session = session;
    if (m_session) {
        // The project holds the aspect ratio, so its change affects the box as well as the
        // content; the time only decides which items are visible.
        connect(m_session, &VideoEditorViewModel::projectChanged, this, &PreviewCanvasModel::contentChanged);
        connect(m_session, &VideoEditorViewModel::projectChanged, this, &PreviewCanvasModel::boxChanged);
        connect(m_session, &VideoEditorViewModel::currentTimeChanged, this, &PreviewCanvasModel::contentChanged);
    }
    // Sent after the pointer and connections are in place, so handlers already read from the new
    // session.
    emit sessionChanged();
    emit contentChanged();
    emit boxChanged();
}

void PreviewCanvasModel::setCanvasSize(QSizeF size)
{
    // Compared as numbers would be, so an empty canvas set again is no change.
    if (size.width() == m_canvasSize.width() && size.height() == m_canvasSize.height())
        return;
    m_canvasSize = size;
    emit boxChanged();
}

double PreviewCanvasModel::ratio() const
{
    // Without a session the default aspect ratio is used, so the box can still be computed.
    return m_session ? m_session->project().aspectRatio.ratio() : AspectRatioMode().ratio();
}

QString PreviewCanvasModel::aspectRatioLabel() const
{
    return m_session ? m_session->project().aspectRatio.rawValue() : QString();
}

QVariantList PreviewCanvasModel::overlayValues() const
{
    QVariantList values;
    if (!m_session)
        return values;
    // Read once, so that all overlays are judged against the same instant.
    const double time = m_session->currentTime();
    for (const OverlayItem &overlay : m_session->project().overlays) {
        if (!isShownAt(overlay, time))
            continue;
        // The keys are the names QML reads, so renaming one means changing the view too. Optional
        // values are resolved here, which spares the view any handling of a missing size or
        // colour.
        values.append(QVariantMap{
            {QStringLiteral("id"), uuidText(overlay.id)},
            {QStringLiteral("content"), overlay.content},
            {QStringLiteral("posX"), overlay.posX},
            {QStringLiteral("posY"), overlay.posY},
            {QStringLiteral("fontSize"), overlay.fontSize.value_or(defaultOverlayFontSize)},
            {QStringLiteral("textColor"), overlay.textColorHex ? Color::hex(*overlay.textColorHex) : QColor(Qt::white)},
            {QStringLiteral("isEmoji"), isEmojiOnly(overlay.content)},
        });
    }
    return values;
}

QVariantList PreviewCanvasModel::captionValues() const
{
    QVariantList values;
    if (!m_session)
        return values;
    const double time = m_session->currentTime();
    // The time stays in seconds here; the caption overload of the window test does the conversion
    // to milliseconds.
    for (const CaptionItem &caption : m_session->project().captions) {
        if (!isShownAt(caption, time))
            continue;
        values.append(QVariantMap{
            {QStringLiteral("id"), uuidText(caption.id)},
            {QStringLiteral("fullText"), caption.fullText},
            {QStringLiteral("posY"), caption.posY},
        });
    }
    return values;
}
