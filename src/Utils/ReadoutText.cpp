/*
 * Turns a slider's number into text; the percent form builds on the whole-number form.
 */
#include "Utils/ReadoutText.h"

#include "Utils/TimeFormatter.h"

QString ReadoutText::wholeNumber(double value)
{
    return QString::number(TimeFormatter::truncatedToInt64(value));
}

QString ReadoutText::percent(double value)
{
    return wholeNumber(value) + QLatin1Char('%');
}
