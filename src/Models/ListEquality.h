#pragma once

#include <QList>

// QList's own == is not usable for records: for doubles it compares bytes (so NaN equals
// NaN and 0 differs from -0), and two copies sharing one buffer compare equal without
// looking at the elements. Records compare their lists element by element instead.
template <typename T>
bool elementsEqual(const QList<T> &a, const QList<T> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (!(a.at(i) == b.at(i)))
            return false;
    }
    return true;
}
