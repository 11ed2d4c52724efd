#pragma once

#include "Utils/ErrorValue.h"

// Error values of the speech layer itself (the domain "Speech"); a file the media layer
// can't read fails with the media layer's own error.
namespace SpeechErrors {
inline const QString domain = QStringLiteral("Speech");

enum Code {
    // The locale's acoustic model, language model or dictionary is missing or unreadable.
    modelUnavailable = 1,
};

inline ErrorValue make(Code code, const QString &message)
{
    return ErrorValue{domain, int(code), message};
}
}
