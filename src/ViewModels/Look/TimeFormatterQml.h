/*
 * Gives QML the same time texts as C++ code by forwarding to TimeFormatter, with no state of its
 * own.
 */
#pragma once

#include "Utils/TimeFormatter.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The time texts for QML: TimeFormatter.formatSeconds(61.25), TimeFormatter.formatShort(15.2).
class TimeFormatterQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(TimeFormatter)
    QML_SINGLETON

public:
    using QObject::QObject;

    // Any double is accepted: NaN gives "00:00.00", since it is truncated to zero before
    // formatting.
    Q_INVOKABLE QString formatSeconds(double seconds) const
    {
        return TimeFormatter::formatSeconds(seconds);
    }
    Q_INVOKABLE QString formatShort(double seconds) const
    {
        return TimeFormatter::formatShort(seconds);
    }
};
