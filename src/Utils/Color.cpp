/*
 * Turns hexadecimal text into a colour in three steps: trim both ends to alphanumerics, read the
 * leading digits as one number, and let the count of characters decide how that number splits into
 * channels. The number and the count are taken independently, so a character that is no digit ends
 * the number yet still counts: "#12G" reads as 0x12 with length 3, giving red 0, green 17 and blue
 * 34.
 */
#include "Utils/Color.h"

#include <QTextBoundaryFinder>
#include <limits>

namespace {

// Accepts letters, marks and numbers of every script, not just hexadecimal digits, so trimming
// leaves such characters in place and they count towards the length.
bool isAlphanumeric(char32_t codePoint)
{
    switch (QChar::category(codePoint)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
        return true;
    default:
        return false;
    }
}

// Trims whole code points, so a surrogate pair is never split.
QStringView trimmedToAlphanumerics(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end) {
        // The bounds test comes before the look at the second unit, so a lone surrogate at the end
        // is handled as a single unit.
        const bool pair = QChar::isHighSurrogate(text[begin].unicode()) && begin + 1 < end
                          && QChar::isLowSurrogate(text[begin + 1].unicode());
        const char32_t codePoint = pair ? QChar::surrogateToUcs4(text[begin], text[begin + 1])
                                        : text[begin].unicode();
        if (isAlphanumeric(codePoint))
            break;
        begin += pair ? 2 : 1;
    }
    // Stops at begin, so text with nothing alphanumeric yields an empty view.
    while (end > begin) {
        const bool pair = QChar::isLowSurrogate(text[end - 1].unicode()) && end - 2 >= begin
                          && QChar::isHighSurrogate(text[end - 2].unicode());
        const char32_t codePoint = pair ? QChar::surrogateToUcs4(text[end - 2], text[end - 1])
                                        : text[end - 1].unicode();
        if (isAlphanumeric(codePoint))
            break;
        end -= pair ? 2 : 1;
    }
    return text.sliced(begin, end - begin);
}

int hexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Reads an optional 0x prefix and the hexadecimal digits that follow, stopping at the
// first other character. Excess digits saturate, as a 64-bit scanner does.
quint64 leadingHexNumber(QStringView text)
{
    qsizetype position = 0;
    // The prefix is skipped only when a digit follows it; otherwise the scan reads the 0 and stops
    // at the x.
    if (text.size() >= 3 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')
        && hexDigitValue(text[2]) >= 0)
        position = 2;
    quint64 value = 0;
    bool overflowed = false;
    for (; position < text.size(); ++position) {
        const int digit = hexDigitValue(text[position]);
        if (digit < 0)
            break;
        // A value above this bound has bits in its top four places, which the shift would drop.
        // Sixteen digits always fit; a seventeenth overflows unless the first is zero.
        if (value > (std::numeric_limits<quint64>::max() >> 4))
            overflowed = true;
        value = (value << 4) | quint64(digit);
    }
    return overflowed ? std::numeric_limits<quint64>::max() : value;
}

// Counts graphemes, so a letter with a combining accent is one character although it takes two
// UTF-16 units.
qsizetype userPerceivedLength(QStringView text)
{
    if (text.isEmpty())
        return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    qsizetype count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

} // namespace

QColor Color::hex(const QString &text)
{
    const QStringView trimmed = trimmedToAlphanumerics(text);
    const quint64 v = leadingHexNumber(trimmed);

    quint64 red = 1, green = 1, blue = 0, alpha = 1;
    switch (userPerceivedLength(trimmed)) {
    case 3:
        // Multiplying by 17 doubles a digit: "#0AF" gives 0, 170 (0xAA) and 255 (0xFF).
        red = (v >> 8) * 17;
        green = ((v >> 4) & 0xF) * 17;
        blue = (v & 0xF) * 17;
        alpha = 255;
        break;
    case 6:
        red = v >> 16;
        green = (v >> 8) & 0xFF;
        blue = v & 0xFF;
        alpha = 255;
        break;
    case 8:
        // Alpha sits in the top byte, so red needs a mask here: "80FF0000" is red 255 at alpha
        // 128.
        red = (v >> 16) & 0xFF;
        green = (v >> 8) & 0xFF;
        blue = v & 0xFF;
        alpha = v >> 24;
        break;
    default:
        break;
    }
    // Three, six and eight characters hold at most that many digits, so every
    // component is already within 0-255; the mask only guards QColor's range check.
    return QColor(int(red & 0xFF), int(green & 0xFF), int(blue & 0xFF), int(alpha & 0xFF));
}
