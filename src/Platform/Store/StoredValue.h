#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>

// A value as one row of the store's table keeps it: its bytes and their kind, so that a
// value reads back with the type it was written with.
//
//   kind      written for                        bytes
//   bytes     QByteArray                         as given
//   text      QString                            UTF-8
//   integer   the integer types                  decimal digits
//   real      double, float                      the shortest text that reads back exactly
//   boolean   bool                               "true" or "false"
//   variant   anything else (a QStringList, ...)  QDataStream of the QVariant
//
// Bytes are never null, so an empty value is a zero-length blob. Of the variant kind only a
// list of texts reads back (the one such kind the app stores), and it is read without
// QDataStream, so no row can make the reader allocate more than the row holds.
struct StoredValue
{
    QByteArray bytes;
    QString kind;

    static StoredValue from(const QVariant &value);
    // None for a kind this build does not read back or bytes that do not read as their kind.
    std::optional<QVariant> toVariant() const;
};
