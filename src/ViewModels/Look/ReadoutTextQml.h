#pragma once

#include "Utils/ReadoutText.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Slider readouts for QML: ReadoutText.wholeNumber(12.7) is "12", ReadoutText.percent(40) "40%".
class ReadoutTextQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ReadoutText)
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QString wholeNumber(double value) const { return ReadoutText::wholeNumber(value); }
    Q_INVOKABLE QString percent(double value) const { return ReadoutText::percent(value); }
};
