#pragma once

#include <QString>

// The whole-number readouts beside the studios' sliders. Both truncate toward zero, so
// 12.7 reads 12 and -12.7 reads -12; a stored value far outside a slider's range (the
// record enforces none) shows as the nearest 64-bit number instead of stopping the app.
class ReadoutText
{
public:
    ReadoutText() = delete;

    // "12", "-12", "0".
    static QString wholeNumber(double value);
    // "40%".
    static QString percent(double value);
};
