#pragma once

#include "Models/CaptionItem.h"
#include "Models/CaptionWordToken.h"
#include "Models/ColorGradingModel.h"
#include "Models/CurveControlPoint.h"
#include "Models/OnlineGifItem.h"
#include "Models/OverlayItem.h"
#include "Models/ProjectItem.h"
#include "Models/TemplateModel.h"
#include "Models/VideoClip.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <optional>

// The JSON form of the records: one object per record, keys named after the fields and
// written in declaration order, compact UTF-8 with no white space.
//
// Writing: doubles in their shortest form that reads back to the same value, UUIDs as
// upper-case 8-4-4-4-12 text, dates as seconds since 2001-01-01 00:00:00 UTC, closed-list
// values as their labels, absent optional fields left out. A double that is not finite,
// or a date that is not valid, has no JSON form: the whole encoding fails.
//
// Reading is strict, and one failure anywhere fails the whole document: the text must be
// valid JSON (UTF-8 included); every non-optional key must be present, not null and of its
// form; integers must have no fractional part and fit 64 bits; UUIDs are 36-character
// hexadecimal text in either case; labels match character for character. Optional keys
// read as absent when missing or null. Unknown keys are ignored. Values are taken as
// stored: no range checks, and no initialiser rules (a clip's endTime is kept as it is).
class RecordJson
{
public:
    RecordJson() = delete;

    static std::optional<QByteArray> encode(const QList<ProjectItem> &projects);
    static std::optional<QByteArray> encode(const ProjectItem &project);
    static std::optional<QByteArray> encode(const VideoClip &clip);
    static std::optional<QByteArray> encode(const OverlayItem &overlay);
    static std::optional<QByteArray> encode(const CaptionItem &caption);
    static std::optional<QByteArray> encode(const CaptionWordToken &word);
    static std::optional<QByteArray> encode(const ColorGradingModel &grading);
    static std::optional<QByteArray> encode(const CurveControlPoint &point);
    static std::optional<QByteArray> encode(const QList<TemplateModel> &templates);
    static std::optional<QByteArray> encode(const TemplateModel &beatTemplate);
    static std::optional<QByteArray> encode(const OnlineGifItem &gif);

    // T is one of the record types above, or QList<ProjectItem> / QList<TemplateModel>.
    template <typename T>
    static std::optional<T> decode(QByteArrayView json);
};
