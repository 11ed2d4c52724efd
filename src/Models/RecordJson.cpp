/*
 * Turns projects, templates, GIF entries and the records nested in them into compact JSON bytes
 * and back. Encoding runs through the write() overloads, which append to one Writer; its failure
 * flag sticks, so one value JSON cannot hold turns the whole result into nullopt. Decoding parses
 * the bytes into a simdjson tree owned by a per-thread parser, and the read() overloads copy
 * values out of it, stopping at the first missing or ill-formed one. Both sides name the keys of a
 * record in the same order, which lets Fields look them up without scanning. A document decodes
 * completely or not at all.
 */
#include "Models/RecordJson.h"

#include <QDateTime>
#include <QVarLengthArray>
#include <simdjson.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <type_traits>

namespace {

// Seconds between the Unix epoch and 2001-01-01 00:00:00 UTC, the stored dates' origin.
constexpr qint64 kReferenceDateMSecs = 978'307'200'000;
// Beyond this many seconds (about 285,000 years) a stored date has no QDateTime.
constexpr double kLargestDateSeconds = 9e12;

constexpr char kHexDigits[] = "0123456789ABCDEF";

// One row of the table that labelTexts() builds: a label and the bytes that stand for it in JSON.
template <typename Label>
struct LabelText
{
    Label label;
    QByteArray utf8;
};

// The labels' UTF-8 texts, so reading compares bytes without making a QString per value.
template <typename Label>
const QList<LabelText<Label>> &labelTexts()
{
    // Built once per label type, on first use. C++ guarantees that initialising a function-local
    // static is thread-safe, and the table is constant afterwards, so threads can share it.
    static const QList<LabelText<Label>> texts = [] {
        QList<LabelText<Label>> all;
        // The overlay types are listed by hand. Writer::label() uses a label's value() as its
        // index into this table, so a new type must be added here, at the position equal to its
        // value.
        if constexpr (std::is_same_v<Label, OverlayType>) {
            for (const auto value : {OverlayType::text, OverlayType::sticker, OverlayType::gif,
                                     OverlayType::pipVideo})
                all.append({value, OverlayType(value).rawValue().toUtf8()});
        } else {
            // The same index rule holds here: allCases() has to yield the labels in the order of
            // their value().
            for (const Label label : Label::allCases())
                all.append({label, label.rawValue().toUtf8()});
        }
        return all;
    }();
    return texts;
}

// ---------------------------------------------------------------------------------------
// Writing

class Writer
{
public:
    // Starts with room for 4096 bytes, so a small record is written without the buffer growing.
    Writer() { m_text.reserve(4096); }

    // Once set, the flag stays set for the life of the Writer. Later calls may still append text,
    // but result() will not hand it out.
    bool failed() const { return m_failed; }

    // Copies the finished text, or gives nullopt after a failure, so a half-written document does
    // not reach the caller.
    std::optional<QByteArray> result() const
    {
        if (m_failed)
            return std::nullopt;
        return QByteArray(m_text.data(), qsizetype(m_text.size()));
    }

    // These two let encodeList() measure its first element and reserve room for the rest.
    size_t size() const { return m_text.size(); }
    void reserve(size_t bytes) { m_text.reserve(bytes); }

    // One flag is enough for any nesting depth. Opening a container sets it, so the first entry
    // gets no comma; closing clears it, because the container is now a finished entry of its
    // parent. In {"a":[],"b":1} the end of the array clears the flag, and key("b") therefore
    // writes the comma.
    void beginObject() { m_text += '{'; m_first = true; }
    void endObject() { m_text += '}'; m_first = false; }
    void beginArray() { m_text += '['; m_first = true; }
    void endArray() { m_text += ']'; m_first = false; }

    // Starts an array element.
    void element()
    {
        if (!m_first)
            m_text += ',';
        m_first = false;
    }

    // Starts a member; keys are plain ASCII names, so they need no escaping.
    void key(std::string_view name)
    {
        element();
        m_text += '"';
        m_text += name;
        m_text += "\":";
        // Whichever value follows clears the flag again; that is what puts the comma in front of
        // the next key.
        m_first = true;
    }

    // Appends a double. JSON has no form for NaN or infinity, so these append nothing and fail the
    // whole document.
    void number(double value)
    {
        m_first = false;
        if (!std::isfinite(value)) {
            m_failed = true;
            return;
        }
        // The shortest form of a double takes at most 24 characters, so the conversion cannot run
        // out of room and its error code needs no check.
        char buffer[32];
        // Shortest form, except that a whole number beyond 64 bits is written with an
        // exponent: as bare digits it would read back as an integer too large to hold.
        const auto format = std::abs(value) < 9.2e18 ? std::chars_format{} : std::chars_format::scientific;
        // The overload without a format picks the shorter of plain and exponent notation: 0.5
        // becomes 0.5 and 30.0 becomes 30. The second branch writes 1e19 as 1e+19, which the
        // parser reads as a double.
        const auto [end, error] = format == std::chars_format{}
            ? std::to_chars(buffer, buffer + sizeof buffer, value)
            : std::to_chars(buffer, buffer + sizeof buffer, value, format);
        m_text.append(buffer, end);
    }

    // For 64-bit whole numbers, written digit for digit with no detour through double. The
    // longest, -9223372036854775808, has 20 characters and fits the buffer.
    void integer(qint64 value)
    {
        m_first = false;
        char buffer[24];
        const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
        m_text.append(buffer, end);
    }

    void flag(bool value)
    {
        m_first = false;
        m_text += value ? "true" : "false";
    }

    // Finds the text by position, value() being the row in labelTexts(). The bytes are copied
    // without escaping, so a label's raw text must hold no quote, backslash or control character.
    template <typename Label>
    void label(Label value)
    {
        m_first = false;
        m_text += '"';
        const QByteArray &text = labelTexts<Label>().at(int(value.value())).utf8;
        m_text.append(text.constData(), size_t(text.size()));
        m_text += '"';
    }

    // Appends a quoted string by one of two routes: a direct copy when no character needs escaping
    // or conversion, otherwise UTF-8 conversion followed by escaped().
    void string(const QString &value)
    {
        m_first = false;
        // Most texts are plain ASCII: those are copied in one go, with no UTF-8 conversion.
        const QChar *units = value.constData();
        const qsizetype length = value.size();
        // Plain means each UTF-16 unit is also one JSON byte: no control character, quote or
        // backslash, and nothing from 0x80 up. An empty string passes and is written as two
        // quotes.
        const bool isPlain = std::all_of(units, units + length, [](QChar c) {
            const char16_t unit = c.unicode();
            return unit >= 0x20 && unit < 0x80 && unit != '"' && unit != '\\';
        });
        if (isPlain) {
            // Grow first, then take the pointer, since resizing may move the buffer. The 2 is for
            // the quotes: "abc" adds 5 bytes.
            const size_t start = m_text.size();
            m_text.resize(start + size_t(length) + 2);
            char *out = m_text.data() + start;
            *out++ = '"';
            for (qsizetype i = 0; i < length; ++i)
                *out++ = char(units[i].unicode());
            *out = '"';
            return;
        }
        const QByteArray utf8 = value.toUtf8();
        escaped(utf8.cbegin(), utf8.cend());
    }

    // Escapes byte by byte, which is sound for UTF-8 because the bytes of a multi-byte character
    // are all 0x80 or above and so cannot be mistaken for a quote, backslash or control character.
    // They are copied unchanged.
    template <typename Iterator>
    void escaped(Iterator begin, Iterator end)
    {
        m_text += '"';
        for (Iterator it = begin; it != end; ++it) {
            const char c = *it;
            // Where char is signed, bytes from 0x80 up are negative and would pass the "below
            // 0x20" test; the unsigned copy prevents that.
            const auto byte = static_cast<unsigned char>(c);
            switch (c) {
            case '"': m_text += "\\\""; break;
            case '\\': m_text += "\\\\"; break;
            case '\b': m_text += "\\b"; break;
            case '\f': m_text += "\\f"; break;
            case '\n': m_text += "\\n"; break;
            case '\r': m_text += "\\r"; break;
            case '\t': m_text += "\\t"; break;
            default:
                if (byte < 0x20) {
                    m_text += "\\u00";
                    m_text += kHexDigits[byte >> 4];
                    m_text += kHexDigits[byte & 0xF];
                } else {
                    m_text += c;
                }
            }
        }
        m_text += '"';
    }

    // Writes the quoted 8-4-4-4-12 form that asUuid() expects.
    void uuid(const QUuid &value)
    {
        m_first = false;
        // The big-endian bytes from the fields; toRfc4122() would allocate for every id.
        const uchar bytes[16] = {
            uchar(value.data1 >> 24), uchar(value.data1 >> 16), uchar(value.data1 >> 8),
            uchar(value.data1), uchar(value.data2 >> 8), uchar(value.data2),
            uchar(value.data3 >> 8), uchar(value.data3), value.data4[0], value.data4[1],
            value.data4[2], value.data4[3], value.data4[4], value.data4[5], value.data4[6],
            value.data4[7]};
        // 32 hex digits, 4 dashes and 2 quotes make exactly 38; there is no terminating zero, so
        // the append below goes by the end pointer.
        char text[38];
        char *out = text;
        *out++ = '"';
        for (int i = 0; i < 16; ++i) {
            // Two digits per byte put the dashes before bytes 4, 6, 8 and 10, that is at text
            // positions 8, 13, 18 and 23 inside the quotes.
            if (i == 4 || i == 6 || i == 8 || i == 10)
                *out++ = '-';
            const uchar byte = bytes[i];
            *out++ = kHexDigits[byte >> 4];
            *out++ = kHexDigits[byte & 0xF];
        }
        *out++ = '"';
        m_text.append(text, out);
    }

    // A date is stored as seconds since the 2001 origin, with milliseconds as the fraction:
    // 2001-01-01 00:00:01.500 UTC becomes 1.5, and earlier dates are negative. The epoch count
    // does not depend on the time zone the QDateTime carries.
    void date(const QDateTime &value)
    {
        // An invalid date has no number to store. Writing one would read back as a real but wrong
        // moment, so the document fails instead.
        if (!value.isValid()) {
            m_first = false;
            m_failed = true;
            return;
        }
        number(double(value.toMSecsSinceEpoch() - kReferenceDateMSecs) / 1000.0);
    }

private:
    // The JSON so far. It is well formed only once each begun container has been ended.
    std::string m_text;
    // True while the next entry needs no comma in front of it.
    bool m_first = true;
    bool m_failed = false;
};

// This and the following write() overloads emit their keys in the order the matching read() asks
// for them. Another order would still decode, but through slower lookups and a sorted check for
// repeated keys. A new field needs its line at the same place in both.
void write(Writer &out, const CurveControlPoint &point)
{
    out.beginObject();
    out.key("id"); out.uuid(point.id);
    out.key("x"); out.number(point.x);
    out.key("y"); out.number(point.y);
    out.endObject();
}

// Writes any list whose items have a write() overload, including overloads declared further down:
// the Writer argument makes the compiler search this namespace when the template is instantiated.
// An empty list becomes [].
template <typename T>
void writeList(Writer &out, const QList<T> &list)
{
    out.beginArray();
    for (const T &item : list) {
        out.element();
        write(out, item);
        // No later item can rescue a failed document, so the rest of a long list is skipped.
        if (out.failed())
            break;
    }
    out.endArray();
}

// Lets writeList() handle a plain list of doubles such as a template's beatTimestamps.
void write(Writer &out, double value)
{
    out.number(value);
}

// The numbers are finite or the encoding fails, and so it does for the points of the four curves,
// which go through the same Writer.
void write(Writer &out, const ColorGradingModel &grading)
{
    out.beginObject();
    out.key("brightness"); out.number(grading.brightness);
    out.key("contrast"); out.number(grading.contrast);
    out.key("saturation"); out.number(grading.saturation);
    out.key("exposure"); out.number(grading.exposure);
    out.key("warmth"); out.number(grading.warmth);
    out.key("tint"); out.number(grading.tint);
    out.key("highlights"); out.number(grading.highlights);
    out.key("shadows"); out.number(grading.shadows);
    out.key("sharpen"); out.number(grading.sharpen);
    out.key("vignette"); out.number(grading.vignette);
    out.key("masterCurvePoints"); writeList(out, grading.masterCurvePoints);
    out.key("redCurvePoints"); writeList(out, grading.redCurvePoints);
    out.key("greenCurvePoints"); writeList(out, grading.greenCurvePoints);
    out.key("blueCurvePoints"); writeList(out, grading.blueCurvePoints);
    out.key("liftHue"); out.number(grading.liftHue);
    out.key("liftSaturation"); out.number(grading.liftSaturation);
    out.key("gammaHue"); out.number(grading.gammaHue);
    out.key("gammaSaturation"); out.number(grading.gammaSaturation);
    out.key("gainHue"); out.number(grading.gainHue);
    out.key("gainSaturation"); out.number(grading.gainSaturation);
    out.key("activeLutFilter"); out.string(grading.activeLutFilter);
    out.endObject();
}

// Values are written as they stand, without clamping or checking them against each other.
void write(Writer &out, const VideoClip &clip)
{
    out.beginObject();
    out.key("id"); out.uuid(clip.id);
    out.key("localPath"); out.string(clip.localPath);
    out.key("title"); out.string(clip.title);
    out.key("sourceDuration"); out.number(clip.sourceDuration);
    out.key("startTime"); out.number(clip.startTime);
    out.key("endTime"); out.number(clip.endTime);
    out.key("speed"); out.number(clip.speed);
    out.key("volume"); out.number(clip.volume);
    out.key("isMuted"); out.flag(clip.isMuted);
    out.key("isReversed"); out.flag(clip.isReversed);
    out.key("rotationAngle"); out.number(clip.rotationAngle);
    out.endObject();
}

void write(Writer &out, const OverlayItem &overlay)
{
    out.beginObject();
    out.key("id"); out.uuid(overlay.id);
    out.key("type"); out.label(overlay.type);
    out.key("content"); out.string(overlay.content);
    out.key("startTime"); out.number(overlay.startTime);
    out.key("endTime"); out.number(overlay.endTime);
    out.key("posX"); out.number(overlay.posX);
    out.key("posY"); out.number(overlay.posY);
    out.key("scale"); out.number(overlay.scale);
    out.key("rotation"); out.number(overlay.rotation);
    out.key("opacity"); out.number(overlay.opacity);
    // An unset optional leaves its key out instead of writing null. optional() on the reading side
    // turns a missing key back into an unset value, so the round trip is exact.
    if (overlay.fontName) { out.key("fontName"); out.string(*overlay.fontName); }
    if (overlay.fontSize) { out.key("fontSize"); out.number(*overlay.fontSize); }
    if (overlay.textColorHex) { out.key("textColorHex"); out.string(*overlay.textColorHex); }
    if (overlay.backgroundColorHex) { out.key("backgroundColorHex"); out.string(*overlay.backgroundColorHex); }
    if (overlay.animationStyle) { out.key("animationStyle"); out.string(*overlay.animationStyle); }
    out.endObject();
}

// Times here are whole milliseconds and go through integer(), unlike the clip and overlay times,
// which are doubles.
void write(Writer &out, const CaptionWordToken &word)
{
    out.beginObject();
    out.key("id"); out.uuid(word.id);
    out.key("word"); out.string(word.word);
    out.key("startMs"); out.integer(word.startMs);
    out.key("endMs"); out.integer(word.endMs);
    out.endObject();
}

// The words nest as an array of objects inside the caption.
void write(Writer &out, const CaptionItem &caption)
{
    out.beginObject();
    out.key("id"); out.uuid(caption.id);
    out.key("fullText"); out.string(caption.fullText);
    out.key("startMs"); out.integer(caption.startMs);
    out.key("endMs"); out.integer(caption.endMs);
    out.key("words"); writeList(out, caption.words);
    out.key("style"); out.label(caption.style);
    out.key("posY"); out.number(caption.posY);
    out.endObject();
}

// The largest record: clips, overlays, captions and grading are nested in full. A single invalid
// date or non-finite number anywhere below makes encoding the whole project fail.
void write(Writer &out, const ProjectItem &project)
{
    out.beginObject();
    out.key("id"); out.uuid(project.id);
    out.key("title"); out.string(project.title);
    out.key("lastModified"); out.date(project.lastModified);
    out.key("durationSeconds"); out.number(project.durationSeconds);
    out.key("aspectRatio"); out.label(project.aspectRatio);
    out.key("resolution"); out.label(project.resolution);
    if (project.thumbnailPath) { out.key("thumbnailPath"); out.string(*project.thumbnailPath); }
    out.key("isMuted"); out.flag(project.isMuted);
    out.key("clips"); writeList(out, project.clips);
    out.key("overlays"); writeList(out, project.overlays);
    out.key("captions"); writeList(out, project.captions);
    out.key("colorGrading"); write(out, project.colorGrading);
    out.endObject();
}

// The id is free text here, not a UUID, so it is escaped like any other string.
void write(Writer &out, const TemplateModel &beatTemplate)
{
    out.beginObject();
    out.key("id"); out.string(beatTemplate.id);
    out.key("title"); out.string(beatTemplate.title);
    out.key("category"); out.string(beatTemplate.category);
    out.key("durationSeconds"); out.number(beatTemplate.durationSeconds);
    out.key("clipCountRequired"); out.integer(beatTemplate.clipCountRequired);
    out.key("beatTimestamps"); writeList(out, beatTemplate.beatTimestamps);
    out.key("previewThumbName"); out.string(beatTemplate.previewThumbName);
    out.key("defaultAspect"); out.label(beatTemplate.defaultAspect);
    out.endObject();
}

void write(Writer &out, const OnlineGifItem &gif)
{
    out.beginObject();
    out.key("id"); out.string(gif.id);
    out.key("previewUrl"); out.string(gif.previewUrl);
    out.key("fullUrl"); out.string(gif.fullUrl);
    out.key("width"); out.integer(gif.width);
    out.key("height"); out.integer(gif.height);
    out.endObject();
}

// Encodes one record with a Writer of its own, so a failure cannot carry over to another call.
template <typename T>
std::optional<QByteArray> encodeValue(const T &value)
{
    Writer out;
    write(out, value);
    return out.result();
}

// Encodes a top-level list. It does the work of writeList() and also reserves memory; an empty
// list gives [] and counts as success. The loop ends at the first item that fails.
template <typename T>
std::optional<QByteArray> encodeList(const QList<T> &list)
{
    Writer out;
    out.beginArray();
    for (qsizetype i = 0; i < list.size() && !out.failed(); ++i) {
        out.element();
        write(out, list.at(i));
        // Sized from the first element, so a long list is not copied over and over as it grows.
        if (i == 0)
            out.reserve(out.size() * size_t(list.size()) * 5 / 4 + 64);
    }
    out.endArray();
    return out.result();
}

// ---------------------------------------------------------------------------------------
// Reading

using simdjson::dom::array;
using simdjson::dom::element;
using simdjson::dom::element_type;
using simdjson::dom::object;

// Every read returns false on failure; callers stop at the first one.

bool asDouble(element value, double &out)
{
    // The parser sorts numbers by how they are spelled, and Writer::number() writes 30.0 as 30,
    // which comes back as INT64. All three kinds must therefore count as a double. Checking the
    // type first also keeps the conversion from throwing.
    switch (value.type()) {
    case element_type::DOUBLE:
    case element_type::INT64:
    case element_type::UINT64:
        out = double(value);
        return true;
    default:
        return false;
    }
}

// Accepts whole numbers within the signed 64-bit range: 5 and 5e2 (as 500) pass, while 5.5, true
// and "5" do not.
bool asInteger(element value, qint64 &out)
{
    switch (value.type()) {
    case element_type::INT64:
        out = int64_t(value);
        return true;
    case element_type::DOUBLE: {
        // A whole number written with a fraction or exponent ("5.0", "5e2") is still an
        // integer. The bounds are strict because a number just beyond 64 bits can round
        // onto -2^63 or 2^63.
        const double number = double(value);
        if (!(number > -9223372036854775808.0 && number < 9223372036854775808.0))
            return false;
        // Truncating 5.5 gives 5, which differs, so it is refused and not silently rounded.
        if (std::trunc(number) != number)
            return false;
        out = qint64(number);
        return true;
    }
    default:
        return false; // UINT64 only holds values beyond the signed range
    }
}

bool asString(element value, QString &out)
{
    std::string_view text;
    // The parser returns an error code, where nonzero means failure; a true condition here says
    // the value is not a string.
    if (value.get_string().get(text))
        return false;
    // The view points into the parser's buffer, which the next parse on this thread reuses. The
    // conversion makes a copy that outlives it.
    out = QString::fromUtf8(text.data(), qsizetype(text.size()));
    return true;
}

// Hexadecimal digit values, -1 for every other byte.
constexpr std::array<signed char, 256> kHexValues = [] {
    // Filled at compile time. Having an entry for all 256 byte values lets hexValue() do without a
    // range check.
    std::array<signed char, 256> values{};
    values.fill(-1);
    for (int digit = 0; digit < 10; ++digit)
        values['0' + digit] = static_cast<signed char>(digit);
    for (int digit = 0; digit < 6; ++digit) {
        values['a' + digit] = static_cast<signed char>(10 + digit);
        values['A' + digit] = static_cast<signed char>(10 + digit);
    }
    return values;
}();

int hexValue(char c)
{
    // The cast keeps the index within 0 to 255; a signed char from 0x80 up would index before the
    // table.
    return kHexValues[static_cast<unsigned char>(c)];
}

// Accepts only the bare 36-character form, with dashes at fixed places and hex digits in either
// case. Braces or a missing dash fail.
bool asUuid(element value, QUuid &out)
{
    std::string_view text;
    if (value.get_string().get(text) || text.size() != 36)
        return false;
    std::array<char, 16> bytes;
    int byteIndex = 0;
    // Advances by one over a dash and by two over a digit pair. Each group has an even number of
    // digits, so i + 1 stays inside its group and reaches 35 at most, and the 32 digits fill the
    // 16 bytes exactly.
    for (size_t i = 0; i < 36;) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (text[i] != '-')
                return false;
            ++i;
            continue;
        }
        const int high = hexValue(text[i]);
        const int low = hexValue(text[i + 1]);
        if (high < 0 || low < 0)
            return false;
        // The first digit is the high half: "4F" gives 4 << 4 | 15, which is 79.
        bytes[byteIndex++] = char(high << 4 | low);
        i += 2;
    }
    // Takes the bytes in big-endian order, the order in which Writer::uuid() laid them out.
    out = QUuid::fromRfc4122(QByteArrayView(bytes.data(), 16));
    return true;
}

// The inverse of Writer::date(), yielding a UTC date: 1.5 becomes 1500 ms, plus 978,307,200,000 ms
// for the origin.
bool asDate(element value, QDateTime &out)
{
    double seconds = 0;
    // The limit also guards the arithmetic below: 9e12 seconds are 9e15 milliseconds, well inside
    // 64 bits. The negated comparison would refuse NaN as well.
    if (!asDouble(value, seconds) || !(std::abs(seconds) <= kLargestDateSeconds))
        return false;
    // Rounds instead of truncating, because most millisecond fractions have no exact double and
    // could otherwise come out one millisecond short.
    out = QDateTime::fromMSecsSinceEpoch(std::llround(seconds * 1000.0) + kReferenceDateMSecs,
                                         Qt::UTC);
    return true;
}

// Only the JSON values true and false pass; 0, 1 and "true" do not. Success is error code zero,
// hence the negation.
bool asFlag(element value, bool &out)
{
    return !value.get_bool().get(out);
}

// Compares whole texts byte for byte, so case matters. An unknown label fails the document instead
// of falling back to a default.
template <typename Label>
bool asLabel(element value, Label &out)
{
    std::string_view text;
    if (value.get_string().get(text))
        return false;
    for (const LabelText<Label> &candidate : labelTexts<Label>()) {
        if (std::string_view(candidate.utf8.constData(), size_t(candidate.utf8.size())) == text) {
            out = candidate.label;
            return true;
        }
    }
    return false;
}

// Whether no key stands twice in the object. With a repeated key, which of the two counts
// is anybody's guess (a reader that takes the first would hide the real clips behind an
// earlier "clips":[]), so such an object does not decode.
bool hasDistinctKeys(object record)
{
    // The first 32 keys fit on the stack. The views stay valid because the parsed document
    // outlives this call, and sorting brings equal keys next to each other.
    QVarLengthArray<std::string_view, 32> keys;
    for (const auto field : record)
        keys.append(field.key);
    std::sort(keys.begin(), keys.end());
    return std::adjacent_find(keys.begin(), keys.end()) == keys.end();
}

// The members of one object. Keys are found by name, but the lookup first tries the member
// after the last one found: documents written by this codec hold the keys in the order the
// readers ask for them, which makes each lookup O(1) instead of a scan.
class Fields
{
public:
    // Holds a light handle to the parsed object, not a copy of its members, so it must not outlive
    // the document.
    explicit Fields(object record) : m_record(record), m_next(record.begin()), m_end(record.end()) {}

    // Returns false when the key is missing, and leaves the cursor and the order flag alone in
    // that case. An optional key that was left out therefore costs a scan but does not disturb the
    // in-order run.
    bool find(std::string_view key, element &out)
    {
        if (m_next != m_end && m_next.key() == key) {
            out = m_next.value();
            ++m_next;
            ++m_takenInOrder;
            return true;
        }
        // Scans from the first member. The cursor does not move, so an unknown member sitting
        // under it sends the later lookups through this scan too; they still give the right
        // result.
        if (m_record.at_key(key).get(out))
            return false;
        m_isInOrder = false;
        return true;
    }

    // Asked once the reader has found its keys. When every key was the next member and no
    // member is left over, the keys the reader asked for (each once) are all there is.
    bool keysAreDistinct() const
    {
        // A point with id, x and y takes 3 of 3 members and needs no sort. With an extra member it
        // is 3 of 4, and the sorted check decides. Unknown keys are thus tolerated as long as no
        // key repeats.
        return (m_isInOrder && m_takenInOrder == m_record.size()) || hasDistinctKeys(m_record);
    }

private:
    object m_record;
    // The member expected next; moves on only when a lookup matches it.
    object::iterator m_next;
    object::iterator m_end;
    // Counts the lookups answered at the cursor, to be compared with the object's size at the end.
    size_t m_takenInOrder = 0;
    bool m_isInOrder = true;
};

// A required key: present and not null (each reader then checks the form).
bool member(Fields &record, std::string_view key, element &out)
{
    return record.find(key, out) && !out.is_null();
}

// Builds a reader for a mandatory key from one of the as...() functions. Missing, null and wrongly
// typed values all give false.
template <typename T, bool (*read)(element, T &)>
bool required(Fields &record, std::string_view key, T &out)
{
    element value;
    return member(record, key, value) && read(value, out);
}

// A missing key and an explicit null both mean unset and count as success. A value of the wrong
// type is still a failure, not an unset field.
template <typename T, bool (*read)(element, T &)>
bool optional(Fields &record, std::string_view key, std::optional<T> &out)
{
    element value;
    if (!record.find(key, value) || value.is_null()) {
        out.reset();
        return true;
    }
    // Read into a local first, so the field receives a value only when it decoded.
    T present;
    if (!read(value, present))
        return false;
    out = std::move(present);
    return true;
}

// Ready-made readers for the mandatory keys. Each returns bool, so a record's read() can chain
// them with && and stop at the first failure.
constexpr auto number = required<double, asDouble>;
constexpr auto integer = required<qint64, asInteger>;
constexpr auto text = required<QString, asString>;
constexpr auto uuid = required<QUuid, asUuid>;
constexpr auto flag = required<bool, asFlag>;
constexpr auto date = required<QDateTime, asDate>;

// Works like the readers above, but deduces the label type from the field it fills.
template <typename Label>
bool label(Fields &record, std::string_view key, Label &out)
{
    element value;
    return member(record, key, value) && asLabel(value, out);
}

// A default grading without its fresh curve identities: decoding overwrites every field,
// so making eight new UUIDs per project only to drop them would be wasted.
const ColorGradingModel &blankGrading()
{
    // Shared and constant after its first use; callers copy it and change the copy.
    static const ColorGradingModel blank = [] {
        ColorGradingModel grading;
        grading.masterCurvePoints.clear();
        grading.redCurvePoints.clear();
        grading.greenCurvePoints.clear();
        grading.blueCurvePoints.clear();
        return grading;
    }();
    return blank;
}

// Records are made empty and filled in; a project's default grading would make eight UUIDs
// that decoding then overwrites, so projects start from the blank grading instead.
template <typename T>
T emptyRecord()
{
    return T();
}

// This specialisation has to stand before the first use of emptyRecord<ProjectItem>(), which the
// list and document readers below make.
template <>
ProjectItem emptyRecord<ProjectItem>()
{
    // Uses the constructor without a thumbnail. The placeholder values do not survive: a
    // successful read() fills in each field.
    ProjectItem project(QUuid(), QString(), QDateTime(), 0, AspectRatioMode(), ExportResolution(),
                        false, {}, {}, {}, blankGrading());
    return project;
}

// The counterpart of the write() for doubles, needed for lists of numbers.
bool read(element value, double &out)
{
    return asDouble(value, out);
}
// Declared ahead because readList() calls read() on its items. The search at instantiation covers
// the namespaces of the arguments, which do not include this unnamed one, so an item type whose
// read() is not declared before readList() would not be found.
bool read(element value, CurveControlPoint &out);
bool read(element value, ColorGradingModel &out);
bool read(element value, VideoClip &out);
bool read(element value, OverlayItem &out);
bool read(element value, CaptionWordToken &out);
bool read(element value, CaptionItem &out);
bool read(element value, ProjectItem &out);
bool read(element value, TemplateModel &out);

// Replaces the contents of the list. One bad item fails the list; out may then hold the items
// before it, which is harmless because decodeDocument() drops the whole result.
template <typename T>
bool readList(element value, QList<T> &out)
{
    array items;
    if (value.get_array().get(items))
        return false;
    out.clear();
    out.reserve(qsizetype(items.size()));
    for (element item : items) {
        T decoded = emptyRecord<T>();
        if (!read(item, decoded))
            return false;
        out.append(std::move(decoded));
    }
    return true;
}

// The key is mandatory even for an empty list: [] is fine, while null or a missing key fails.
template <typename T>
bool list(Fields &record, std::string_view key, QList<T> &out)
{
    element value;
    return member(record, key, value) && readList(value, out);
}

// The pattern of all the record readers: check for an object, then read the keys left to right.
// keysAreDistinct() must come last, since it judges by the lookups made before it.
bool read(element value, CurveControlPoint &out)
{
    object record;
    if (value.get_object().get(record))
        return false;
    Fields fields(record);
    return uuid(fields, "id", out.id) && number(fields, "x", out.x) && number(fields, "y", out.y)
        && fields.keysAreDistinct();
}

bool read(element value, ColorGradingModel &out)
{
    object record;
    // Set before anything can fail, so the points of a freshly made default grading are gone
    // whatever happens next.
    out = blankGrading();
    if (value.get_object().get(record))
        return false;
    Fields fields(record);
    return number(fields, "brightness", out.brightness)
        && number(fields, "contrast", out.contrast)
        && number(fields, "saturation", out.saturation)
        && number(fields, "exposure", out.exposure)
        && number(fields, "warmth", out.warmth)
        && number(fields, "tint", out.tint)
        && number(fields, "highlights", out.highlights)
        && number(fields, "shadows", out.shadows)
        && number(fields, "sharpen", out.sharpen)
        && number(fields, "vignette", out.vignette)
        && list(fields, "masterCurvePoints", out.masterCurvePoints)
        && list(fields, "redCurvePoints", out.redCurvePoints)
        && list(fields, "greenCurvePoints", out.greenCurvePoints)
        && list(fields, "blueCurvePoints", out.blueCurvePoints)
        && number(fields, "liftHue", out.liftHue)
        && number(fields, "liftSaturation", out.liftSaturation)
        && number(fields, "gammaHue", out.gammaHue)
        && number(fields, "gammaSaturation", out.gammaSaturation)
        && number(fields, "gainHue", out.gainHue)
        && number(fields, "gainSaturation", out.gainSaturation)
        && text(fields, "activeLutFilter", out.activeLutFilter)
        && fields.keysAreDistinct();
}

// Checks that each value is present and has the right type, not its range or how the times relate
// to each other.
bool read(element value, VideoClip &out)
{
    object record;
    if (value.get_object().get(record))
        return false;
    Fields fields(record);
    return uuid(fields, "id", out.id)
        && text(fields, "localPath", out.localPath)
        && text(fields, "title", out.title)
        && number(fields, "sourceDuration", out.sourceDuration)
        && number(fields, "startTime", out.startTime)
        && number(fields, "endTime", out.endTime)
        && number(fields, "speed", out.speed)
        && number(fields, "volume", out.volume)
        && flag(fields, "isMuted", out.isMuted)
        && flag(fields, "isReversed", out.isReversed)
        && number(fields, "rotationAngle", out.rotationAngle)
        && fields.keysAreDistinct();
}

// The five optional() calls name their value type and conversion explicitly. If an overlay has no
// fontName, that lookup finds nothing, the cursor stays on the next member, and the remaining keys
// still match in order.
bool read(element value, OverlayItem &out)
{
    object record;
    if (value.get_object().get(record))
        return false;
    Fields fields(record);
    return uuid(fields, "id", out.id)
        && label(fields, "type", out.type)
        && text(fields, "content", out.content)
        && number(fields, "startTime", out.startTime)
        && number(fields, "endTime", out.endTime)
        && number(fields, "posX", out.posX)
        && number(fields, "posY", out.posY)
        && number(fields, "scale", out.scale)
        && number(fields, "rotation", out.rotation)
        && number(fields, "opacity", out.opacity)
        && optional<QString, asString>(fields, "fontName", out.fontName)
        && optional<double, asDouble>(fields, "fontSize", out.fontSize)
        && optional<QString, asString>(fields, "textColorHex", out.textColorHex)
        && optional<QString, asString>(fields, "backgroundColorHex", out.backgroundColorHex)
        && optional<QString, asString>(fields, "animationStyle", out.animationStyle)
        && fields.keysAreDistinct();
}

// The times must be whole: 1500 and 1500.0 decode, 1500.5 does not.
bool read(element value, CaptionWordToken &out)
{
    object record;
    if (value.get_object().get(record))
        return false;
    Fields fields(record);
    return uuid(fields, "id", out.id)
        && text(fields, "word", out.word)
        && integer(fields, "startMs", out.startMs)
        && integer(fields, "endMs", out.endMs)
        && fields.keysAreDistinct();
}

// Each word is a complete object with its own id, so one malformed word fails the caption, and
// with it any project that contains it.
bool read(element value, CaptionItem &out)
{
    object record;
    if (value.get_object().get(record))
        return false;
    Fields fields(record);
    return uuid(fields, "id", out.id)
        && text(fields, "fullText", out.fullText)
        && integer(fields, "startMs", out.startMs)
        && integer(fields, "endMs", out.endMs)
        && list(fields, "words", out.words)
        && label(fields, "style", out.style)
        && number(fields, "posY", out.posY)
        && fields.keysAreDistinct();
}

// The grading is a nested record with no ready-made reader, so member() fetches it and read()
// decodes it. It is mandatory, like the three lists; of all the keys only thumbnailPath may be
// absent.
bool read(element value, ProjectItem &out)
{
    object record;
    element grading;
    if (value.get_object().get(record))
        return false;
    Fields fields(record);
    return uuid(fields, "id", out.id)
        && text(fields, "title", out.title)
        && date(fields, "lastModified", out.lastModified)
        && number(fields, "durationSeconds", out.durationSeconds)
        && label(fields, "aspectRatio", out.aspectRatio)
        && label(fields, "resolution", out.resolution)
        && optional<QString, asString>(fields, "thumbnailPath", out.thumbnailPath)
        && flag(fields, "isMuted", out.isMuted)
        && list(fields, "clips", out.clips)
        && list(fields, "overlays", out.overlays)
        && list(fields, "captions", out.captions)
        && member(fields, "colorGrading", grading) && read(grading, out.colorGrading)
        && fields.keysAreDistinct();
}

// beatTimestamps is a list of bare numbers, read through the double overload.
bool read(element value, TemplateModel &out)
{
    object record;
    if (value.get_object().get(record))
        return false;
    Fields fields(record);
    return text(fields, "id", out.id)
        && text(fields, "title", out.title)
        && text(fields, "category", out.category)
        && number(fields, "durationSeconds", out.durationSeconds)
        && integer(fields, "clipCountRequired", out.clipCountRequired)
        && list(fields, "beatTimestamps", out.beatTimestamps)
        && text(fields, "previewThumbName", out.previewThumbName)
        && label(fields, "defaultAspect", out.defaultAspect)
        && fields.keysAreDistinct();
}

// Has no declaration further up because no list of these is decoded; readAny() below is its
// caller.
bool read(element value, OnlineGifItem &out)
{
    object record;
    if (value.get_object().get(record))
        return false;
    Fields fields(record);
    return text(fields, "id", out.id)
        && text(fields, "previewUrl", out.previewUrl)
        && text(fields, "fullUrl", out.fullUrl)
        && integer(fields, "width", out.width)
        && integer(fields, "height", out.height)
        && fields.keysAreDistinct();
}

// Gives records and lists one name, so decodeDocument() need not tell them apart. For a QList the
// second overload is the more specialised and wins.
template <typename T>
bool readAny(element value, T &out)
{
    return read(value, out);
}

template <typename T>
bool readAny(element value, QList<T> &out)
{
    return readList(value, out);
}

// The parser keeps its buffers between documents; one per thread keeps decoding reentrant.
simdjson::dom::parser &threadParser()
{
    // Each parse reuses the buffers and so invalidates the elements of the document before it.
    // Whatever is kept must be copied out before the next decode on the same thread, as the read
    // functions do.
    thread_local simdjson::dom::parser parser;
    return parser;
}

// The path behind all decoding: parse, start from an empty record or list, fill it in. Malformed
// JSON and a well-formed document of the wrong shape both give nullopt, without telling them
// apart.
template <typename T>
std::optional<T> decodeDocument(QByteArrayView json)
{
    // No bytes are no document; the parser must not be handed the null pointer of an empty view.
    if (json.isEmpty())
        return std::nullopt;
    element root;
    // By default simdjson copies the input when it needs padding after the end, so callers can
    // pass an ordinary view.
    if (threadParser().parse(json.data(), size_t(json.size())).get(root))
        return std::nullopt;
    T decoded = emptyRecord<T>();
    if (!readAny(root, decoded))
        return std::nullopt;
    return decoded;
}

} // namespace

// Top-level lists go through encodeList() for its memory estimate, single records through
// encodeValue(). Each call uses its own Writer, and the label tables they share are constant.
std::optional<QByteArray> RecordJson::encode(const QList<ProjectItem> &projects) { return encodeList(projects); }
std::optional<QByteArray> RecordJson::encode(const ProjectItem &project) { return encodeValue(project); }
std::optional<QByteArray> RecordJson::encode(const VideoClip &clip) { return encodeValue(clip); }
std::optional<QByteArray> RecordJson::encode(const OverlayItem &overlay) { return encodeValue(overlay); }
std::optional<QByteArray> RecordJson::encode(const CaptionItem &caption) { return encodeValue(caption); }
std::optional<QByteArray> RecordJson::encode(const CaptionWordToken &word) { return encodeValue(word); }
std::optional<QByteArray> RecordJson::encode(const ColorGradingModel &grading) { return encodeValue(grading); }
std::optional<QByteArray> RecordJson::encode(const CurveControlPoint &point) { return encodeValue(point); }
std::optional<QByteArray> RecordJson::encode(const QList<TemplateModel> &templates) { return encodeList(templates); }
std::optional<QByteArray> RecordJson::encode(const TemplateModel &beatTemplate) { return encodeValue(beatTemplate); }
std::optional<QByteArray> RecordJson::encode(const OnlineGifItem &gif) { return encodeValue(gif); }

// The template body lives in this source file, so other files can link only against the
// instantiations listed below.
template <typename T>
std::optional<T> RecordJson::decode(QByteArrayView json)
{
    return decodeDocument<T>(json);
}

// T is deduced from the return type. A further decodable type needs a line here as well as a
// read() overload, or its callers will not link.
template std::optional<QList<ProjectItem>> RecordJson::decode(QByteArrayView);
template std::optional<ProjectItem> RecordJson::decode(QByteArrayView);
template std::optional<VideoClip> RecordJson::decode(QByteArrayView);
template std::optional<OverlayItem> RecordJson::decode(QByteArrayView);
template std::optional<CaptionItem> RecordJson::decode(QByteArrayView);
template std::optional<CaptionWordToken> RecordJson::decode(QByteArrayView);
template std::optional<ColorGradingModel> RecordJson::decode(QByteArrayView);
template std::optional<CurveControlPoint> RecordJson::decode(QByteArrayView);
template std::optional<QList<TemplateModel>> RecordJson::decode(QByteArrayView);
template std::optional<TemplateModel> RecordJson::decode(QByteArrayView);
template std::optional<OnlineGifItem> RecordJson::decode(QByteArrayView);
