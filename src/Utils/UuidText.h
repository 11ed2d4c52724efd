#pragma once

#include <QString>
#include <QUuid>

// The app's text form of a UUID: upper-case 8-4-4-4-12 without braces, as stored and shown.
inline QString uuidText(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}
