/*
 * Stores a template's fields as given, without checking or sorting them, and compares templates by
 * value.
 */
#include "Models/TemplateModel.h"

#include "Models/ListEquality.h"

// Parameters shadow the fields, so code added to the body would see the moved-from strings and
// list.
TemplateModel::TemplateModel(QString id, QString title, QString category, double durationSeconds,
                             qint64 clipCountRequired, QList<double> beatTimestamps,
                             QString previewThumbName, AspectRatioMode defaultAspect)
    : id(std::move(id))
    , title(std::move(title))
    , category(std::move(category))
    , durationSeconds(durationSeconds)
    , clipCountRequired(clipCountRequired)
    , beatTimestamps(std::move(beatTimestamps))
    , previewThumbName(std::move(previewThumbName))
    , defaultAspect(defaultAspect)
{
}

bool operator==(const TemplateModel &a, const TemplateModel &b)
{
    // durationSeconds compares exactly: 15.0 and 15.0001 differ, and NaN makes a template unequal
    // even to itself.
    return a.id == b.id && a.title == b.title && a.category == b.category
        && a.durationSeconds == b.durationSeconds && a.clipCountRequired == b.clipCountRequired
        && elementsEqual(a.beatTimestamps, b.beatTimestamps)
        && a.previewThumbName == b.previewThumbName && a.defaultAspect == b.defaultAspect;
}
