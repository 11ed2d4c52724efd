#pragma once

#include "Models/AspectRatioMode.h"

#include <QList>
#include <QString>

// One built-in beat template, identified by a fixed text rather than a UUID.
struct TemplateModel
{
    QString id;
    QString title;
    QString category;
    double durationSeconds = 0;
    qint64 clipCountRequired = 0;
    // Seconds from the start of the video, ascending.
    QList<double> beatTimestamps;
    // An image asset name; no screen shows the picture.
    QString previewThumbName;
    AspectRatioMode defaultAspect;

    TemplateModel() = default;
    TemplateModel(QString id, QString title, QString category, double durationSeconds,
                  qint64 clipCountRequired, QList<double> beatTimestamps, QString previewThumbName,
                  AspectRatioMode defaultAspect);

    friend bool operator==(const TemplateModel &a, const TemplateModel &b);
};
