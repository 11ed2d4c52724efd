/*
 * Holds three messages for the user (a failed write, a start problem, a failed quit), each kept
 * until it is acknowledged or replaced. Reports and acknowledgements both go through change(), an
 * acknowledgement simply storing an empty text. At quit, a failed last write keeps the app open
 * until a later try succeeds or the user gives the changes up.
 */
#include "Platform/Store/StoreStatus.h"

#include "Platform/Store/KeyValueStore.h"

#include <QJSEngine>

StoreStatus &StoreStatus::shared()
{
    // Allocated at the first call and never deleted, so it outlives every QML engine and the
    // static destructors.
    static auto *status = new StoreStatus;
    return *status;
}

StoreStatus *StoreStatus::create(QQmlEngine *, QJSEngine *)
{
    StoreStatus *status = &shared();
    // Without this the QML engine would own the singleton and delete an object that C++ code still
    // uses.
    QJSEngine::setObjectOwnership(status, QJSEngine::CppOwnership);
    return status;
}

bool StoreStatus::finishWritingBeforeQuit()
{
    if (m_isQuittingAnyway)
        return true;
    // The last try: after it the window goes, and the memory with it.
    const std::optional<QString> failure = KeyValueStore::standard().finishWriting();
    if (!failure)
        return true;
    reportQuitFailure(*failure);
    return false;
}

void StoreStatus::quitAnyway()
{
    // Never set back: every later finishWritingBeforeQuit() returns true without trying to write.
    m_isQuittingAnyway = true;
    acknowledgeQuitFailure();
}

void StoreStatus::change(QString &field, const QString &value, void (StoreStatus::*changed)())
{
    if (field == value)
        return;
    // Stored before the signal, so a handler that reads the property gets the new text.
    field = value;
    emit(this->*changed)();
}

void StoreStatus::report(const QString &reason)
{
    change(m_failureReason, reason, &StoreStatus::failureReasonChanged);
}

void StoreStatus::acknowledge()
{
    change(m_failureReason, QString(), &StoreStatus::failureReasonChanged);
}

void StoreStatus::reportStartProblem(const QString &reason)
{
    change(m_startProblem, reason, &StoreStatus::startProblemChanged);
}

void StoreStatus::acknowledgeStartProblem()
{
    change(m_startProblem, QString(), &StoreStatus::startProblemChanged);
}

void StoreStatus::reportQuitFailure(const QString &reason)
{
    change(m_quitFailureReason, reason, &StoreStatus::quitFailureReasonChanged);
}

void StoreStatus::acknowledgeQuitFailure()
{
    change(m_quitFailureReason, QString(), &StoreStatus::quitFailureReasonChanged);
}
