#pragma once

#include <QColor>
#include <QString>

namespace Color {

// The colour written as hexadecimal text: "#RGB", "#RRGGBB" or "#AARRGGBB", with or
// without the hash or a 0x prefix. Never fails: the count of characters left after
// trimming picks the form, and a count that fits none gives an almost transparent
// near-black (red 1, green 1, blue 0, alpha 1 on the 0-255 scale).
QColor hex(const QString &text);

} // namespace Color
