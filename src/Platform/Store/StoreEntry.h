#pragma once

#include <QByteArray>
#include <QVariant>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

// What the store holds under one key: a value, or bytes that are made when first needed
// (on the store thread, or on whichever thread reads them first). Made bytes are made
// once; when making them fails, the entry reads as the entry it replaced, so a value
// that could not be made leaves the key as it was.
class StoreEntry
{
public:
    using Producer = std::function<std::optional<QByteArray>()>;

    explicit StoreEntry(QVariant value);
    // `replaced` is the key's entry before this one (null: the key held nothing).
    StoreEntry(Producer produce, std::shared_ptr<const StoreEntry> replaced);

    // The value; none when the key holds nothing. Thread-safe.
    std::optional<QVariant> value() const;

private:
    mutable std::once_flag m_made;
    mutable Producer m_produce;
    mutable std::optional<QVariant> m_value;
    mutable std::shared_ptr<const StoreEntry> m_replaced;
};
