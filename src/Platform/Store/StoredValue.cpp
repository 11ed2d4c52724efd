#include "Platform/Store/StoredValue.h"

#include <QDataStream>
#include <QIODevice>
#include <QLocale>

namespace {
const QString kBytes = QStringLiteral("bytes");
const QString kText = QStringLiteral("text");
const QString kInteger = QStringLiteral("integer");
const QString kReal = QStringLiteral("real");
const QString kBoolean = QStringLiteral("boolean");
const QString kVariant = QStringLiteral("variant");
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_4;
} // namespace

StoredValue StoredValue::from(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::QByteArray:
        return {value.toByteArray(), kBytes};
    case QMetaType::QString:
        return {value.toString().toUtf8(), kText};
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::Long:
        return {QByteArray::number(value.toLongLong()), kInteger};
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
        return {QByteArray::number(value.toULongLong()), kInteger};
    case QMetaType::Double:
    case QMetaType::Float:
        return {QByteArray::number(value.toDouble(), 'g', QLocale::FloatingPointShortest), kReal};
    case QMetaType::Bool:
        return {value.toBool() ? QByteArrayLiteral("true") : QByteArrayLiteral("false"), kBoolean};
    default: {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream.setVersion(kStreamVersion);
        stream << value;
        return {bytes, kVariant};
    }
    }
}

std::optional<QVariant> StoredValue::toVariant() const
{
    bool ok = true;
    if (kind == kBytes)
        return QVariant(bytes);
    if (kind == kText)
        return QVariant(QString::fromUtf8(bytes));
    if (kind == kInteger) {
        const qlonglong number = bytes.toLongLong(&ok);
        if (ok)
            return number >= INT_MIN && number <= INT_MAX ? QVariant(int(number)) : QVariant(number);
        const qulonglong large = bytes.toULongLong(&ok);
        return ok ? std::optional<QVariant>(QVariant(large)) : std::nullopt;
    }
    if (kind == kReal) {
        const double number = bytes.toDouble(&ok);
        return ok ? std::optional<QVariant>(QVariant(number)) : std::nullopt;
    }
    if (kind == kBoolean) {
        if (bytes == "true" || bytes == "false")
            return QVariant(bytes == "true");
        return std::nullopt;
    }
    if (kind == kVariant) {
        QDataStream stream(bytes);
        stream.setVersion(kStreamVersion);
        QVariant value;
        stream >> value;
        if (stream.status() != QDataStream::Ok)
            return std::nullopt;
        return value;
    }
    return std::nullopt;
}
