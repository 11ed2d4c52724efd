#pragma once

#include "Utils/TimeFormatter.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The time texts for QML: TimeFormatter.formatSeconds(61.25), TimeFormatter.formatShort(15.2).
class TimeFormatterQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(TimeFormatter)
    QML_SINGLETON

public:
    // The only way to make one: QML builds it here, never with a constructor of its own.
    static TimeFormatterQml *create(QQmlEngine *, QJSEngine *) { return new TimeFormatterQml; }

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

private:
    TimeFormatterQml() = default;
};
