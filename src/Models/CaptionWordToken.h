#pragma once

#include <QString>
#include <QUuid>

// One timed word of a caption line; times are whole milliseconds on the project timeline.
struct CaptionWordToken
{
    QUuid id;
    QString word;
    qint64 startMs = 0;
    qint64 endMs = 0;

    CaptionWordToken() = default;
    CaptionWordToken(QUuid id, QString word, qint64 startMs, qint64 endMs)
        : id(id), word(std::move(word)), startMs(startMs), endMs(endMs) {}

    friend bool operator==(const CaptionWordToken &a, const CaptionWordToken &b)
    {
        return a.id == b.id && a.word == b.word && a.startMs == b.startMs && a.endMs == b.endMs;
    }
};
