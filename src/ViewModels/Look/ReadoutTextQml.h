#pragma once

#include "Utils/ReadoutText.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// Slider readouts for QML: ReadoutText.wholeNumber(12.7) is "12", ReadoutText.percent(40) "40%".
class ReadoutTextQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ReadoutText)
    QML_SINGLETON

public:
    // The only way to make one: QML builds it here, never with a constructor of its own.
    static ReadoutTextQml *create(QQmlEngine *, QJSEngine *) { return new ReadoutTextQml; }

    Q_INVOKABLE QString wholeNumber(double value) const { return ReadoutText::wholeNumber(value); }
    Q_INVOKABLE QString percent(double value) const { return ReadoutText::percent(value); }

private:
    ReadoutTextQml() = default;
};
