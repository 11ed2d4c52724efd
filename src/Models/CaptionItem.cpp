/*
 * Builds a caption from parts its caller supplies and compares captions field by field.
 */
#include "Models/CaptionItem.h"

#include "Models/ListEquality.h"

CaptionItem::CaptionItem(QUuid id, QString fullText, qint64 startMs, qint64 endMs,
                         QList<CaptionWordToken> words, CaptionStylePreset style, double posY)
    : id(id)
    , fullText(std::move(fullText))
    , startMs(startMs)
    , endMs(endMs)
    , words(std::move(words))
    , style(style)
    , posY(posY)
{
}

bool operator==(const CaptionItem &a, const CaptionItem &b)
{
    // The words are compared by elementsEqual, in order and with their ids, so the same text under
    // fresh word ids is a different caption.
    return a.id == b.id && a.fullText == b.fullText && a.startMs == b.startMs
        && a.endMs == b.endMs && elementsEqual(a.words, b.words) && a.style == b.style
        && a.posY == b.posY;
}
