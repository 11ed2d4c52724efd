#pragma once

#include <QString>

// A failure reported by a service or a platform layer: a domain such as "QuivendaExport",
// a numeric code and one English sentence. Platform errors keep their layer's domain and
// the library's own message, and services pass them on unchanged.
struct ErrorValue
{
    QString domain;
    int code = 0;
    QString message;

    friend bool operator==(const ErrorValue &, const ErrorValue &) = default;
};
