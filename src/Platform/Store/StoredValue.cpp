/*
 * Converts a QVariant to bytes plus the name of their kind, and back again. Numbers and booleans
 * are kept as plain text, byte arrays and strings as their bytes, and any other type as a
 * QDataStream image. Reading is stricter than writing: of the streamed types only a list of texts
 * comes back, and content that doesn't fit its kind gives no value.
 */
#include "Platform/Store/StoredValue.h"

#include <QDataStream>
#include <QIODevice>
#include <QLocale>
#include <QtEndian>

namespace {
// These names are stored beside the bytes and compared in toVariant(), so renaming one makes rows
// written earlier unreadable.
const QString kBytes = QStringLiteral("bytes");
const QString kText = QStringLiteral("text");
const QString kInteger = QStringLiteral("integer");
const QString kReal = QStringLiteral("real");
const QString kBoolean = QStringLiteral("boolean");
const QString kVariant = QStringLiteral("variant");
// Fixed, so that a newer Qt doesn't change the layout textListFromStream() expects.
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_4;
} // namespace

namespace {

// Qt SQL binds a null byte array as SQL NULL, and SQLite hands a zero-length blob back as a
// null one: an empty value must reach the table as a zero-length blob all the same.
QByteArray neverNull(QByteArray bytes)
{
    return bytes.isNull() ? QByteArray("", 0) : bytes;
}

// The one kind of QVariant stream the store writes for itself, a list of texts, read with
// every length checked against the bytes that are there. QDataStream would trust the
// counts and lengths a damaged or crafted row claims and ask for gigabytes.
std::optional<QStringList> textListFromStream(const QByteArray &bytes)
{
    qsizetype at = 0;
    const auto readU32 = [&](quint32 &out) {
        if (bytes.size() - at < 4)
            return false;
        out = qFromBigEndian<quint32>(bytes.constData() + at);
        at += 4;
        return true;
    };
    quint32 type = 0;
    // The layout is a 4-byte type, a null flag of one byte, a 4-byte count, then for each text a
    // 4-byte length and its UTF-16 units, all big-endian. A list holding just "ab" takes 4 + 1 + 4
    // + 4 + 4 = 17 bytes.
    if (!readU32(type) || type != quint32(QMetaType::QStringList) || bytes.size() - at < 1)
        return std::nullopt;
    const bool isNull = bytes.at(at++) != 0;
    quint32 count = 0;
    // Each text needs at least its 4-byte length, so 12 bytes left allow a count of 3 at most.
    // This bounds the reserve() below before any memory is asked for.
    if (isNull || !readU32(count) || count > quint32((bytes.size() - at) / 4))
        return std::nullopt;
    QStringList texts;
    texts.reserve(qsizetype(count));
    for (quint32 i = 0; i < count; ++i) {
        quint32 length = 0;
        if (!readU32(length))
            return std::nullopt;
        // QDataStream's mark for a null string; an empty one has length 0 instead.
        if (length == 0xffffffffu) {
            texts.append(QString());
            continue;
        }
        // The length counts bytes, two for each UTF-16 unit, so an odd one can't be right.
        if (length % 2 != 0 || length > quint64(bytes.size() - at))
            return std::nullopt;
        QString text(qsizetype(length / 2), Qt::Uninitialized);
        qFromBigEndian<char16_t>(bytes.constData() + at, qsizetype(length / 2), text.data());
        at += qsizetype(length);
        texts.append(std::move(text));
    }
    // Bytes left over mean that this isn't the expected layout, so the whole list is rejected.
    if (at != bytes.size())
        return std::nullopt;
    return texts;
}

StoredValue encoded(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::QByteArray:
        return StoredValue{value.toByteArray(), kBytes};
    case QMetaType::QString:
        return StoredValue{value.toString().toUtf8(), kText};
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::Long:
        return StoredValue{QByteArray::number(value.toLongLong()), kInteger};
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
        // Read as unsigned, so values above the signed 64-bit maximum keep their size. They share
        // the integer kind, and toVariant() sorts out the range.
        return StoredValue{QByteArray::number(value.toULongLong()), kInteger};
    case QMetaType::Double:
    case QMetaType::Float:
        // Writes the fewest digits that still read back as the same double, so 0.1 is stored as
        // "0.1".
        return StoredValue{QByteArray::number(value.toDouble(), 'g', QLocale::FloatingPointShortest), kReal};
    case QMetaType::Bool:
        return StoredValue{value.toBool() ? QByteArrayLiteral("true") : QByteArrayLiteral("false"), kBoolean};
    default: {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream.setVersion(kStreamVersion);
        stream << value;
        return StoredValue{bytes, kVariant};
    }
    }
}

} // namespace

StoredValue StoredValue::from(const QVariant &value)
{
    StoredValue stored = encoded(value);
    // Done here once for every kind: a null QString, for example, also turns into a null byte
    // array.
    stored.bytes = neverNull(std::move(stored.bytes));
    return stored;
}

std::optional<QVariant> StoredValue::toVariant() const
{
    bool ok = true;
    if (kind == kBytes)
        return QVariant(neverNull(bytes));
    // Bytes that aren't valid UTF-8 become replacement characters, so a text row always gives a
    // value.
    if (kind == kText)
        return QVariant(QString::fromUtf8(bytes));
    if (kind == kInteger) {
        const qlonglong number = bytes.toLongLong(&ok);
        // The type written isn't kept, only the number: 5 comes back as an int whatever integer
        // type it had, and 3000000000 as a qlonglong.
        if (ok)
            return number >= INT_MIN && number <= INT_MAX ? QVariant(int(number)) : QVariant(number);
        // Reached when the signed parse fails: 18446744073709551615 fits only here, while text
        // that is no number fails both and gives nothing.
        const qulonglong large = bytes.toULongLong(&ok);
        return ok ? std::optional<QVariant>(QVariant(large)) : std::nullopt;
    }
    if (kind == kReal) {
        const double number = bytes.toDouble(&ok);
        return ok ? std::optional<QVariant>(QVariant(number)) : std::nullopt;
    }
    if (kind == kBoolean) {
        // Only the two exact spellings count; "1" or "TRUE" gives no value rather than false.
        if (bytes == "true" || bytes == "false")
            return QVariant(bytes == "true");
        return std::nullopt;
    }
    if (kind == kVariant) {
        if (std::optional<QStringList> texts = textListFromStream(bytes))
            return QVariant(std::move(*texts));
        return std::nullopt;
    }
    // An unknown kind gives no value, so the caller can tell it from a stored empty one.
    return std::nullopt;
}
