#pragma once

#include "Models/CaptionStylePreset.h"
#include "Models/CaptionWordToken.h"

#include <QList>
#include <QString>
#include <QUuid>

// One caption line; times are whole milliseconds, posY a fraction of the canvas height.
struct CaptionItem
{
    QUuid id;
    QString fullText;
    qint64 startMs = 0;
    qint64 endMs = 0;
    QList<CaptionWordToken> words;
    CaptionStylePreset style;
    double posY = 0;

    CaptionItem() = default;
    CaptionItem(QUuid id, QString fullText, qint64 startMs, qint64 endMs,
                QList<CaptionWordToken> words, CaptionStylePreset style, double posY);

    friend bool operator==(const CaptionItem &a, const CaptionItem &b);
};
