#include "Platform/Store/StoreStatus.h"

#include <QJSEngine>

StoreStatus &StoreStatus::shared()
{
    static auto *status = new StoreStatus;
    return *status;
}

StoreStatus *StoreStatus::create(QQmlEngine *, QJSEngine *)
{
    StoreStatus *status = &shared();
    QJSEngine::setObjectOwnership(status, QJSEngine::CppOwnership);
    return status;
}

void StoreStatus::report(const QString &reason)
{
    if (reason == m_failureReason)
        return;
    m_failureReason = reason;
    emit failureReasonChanged();
}

void StoreStatus::acknowledge()
{
    if (m_failureReason.isEmpty())
        return;
    m_failureReason.clear();
    emit failureReasonChanged();
}
