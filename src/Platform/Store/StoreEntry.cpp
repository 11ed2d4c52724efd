#include "Platform/Store/StoreEntry.h"

StoreEntry::StoreEntry(QVariant value)
    : m_value(std::move(value))
{
}

StoreEntry::StoreEntry(Producer produce, std::shared_ptr<const StoreEntry> replaced)
    : m_produce(std::move(produce))
    , m_replaced(std::move(replaced))
{
}

std::optional<QVariant> StoreEntry::value() const
{
    std::call_once(m_made, [this] {
        if (!m_produce)
            return;
        if (std::optional<QByteArray> bytes = m_produce())
            m_value = QVariant(std::move(*bytes));
        // The producer holds a snapshot of the caller's data, and the replaced entry is
        // needed only as a fallback: let both go as soon as they can.
        m_produce = nullptr;
        if (m_value)
            m_replaced.reset();
    });
    if (m_value)
        return m_value;
    return m_replaced ? m_replaced->value() : std::nullopt;
}
