#pragma once

#include <QObject>
#include <QString>
#include <QtQmlIntegration>

class QJSEngine;
class QQmlEngine;

// What the root view needs to tell the user about the standard store, until the user has
// seen it: why the last write failed, what the start found, and why the changes could not
// be written when the app was about to quit. Shared instance; QML singleton.
//
// From QML:
//   failureReason         why a write failed, a clause in lower case; "" when there is nothing
//   startProblem          what the start found (a damaged file moved aside, a file that can't
//                         be read, an old settings file not brought over), in sentences; ""
//   quitFailureReason     why the changes could not be written at quit, a clause; ""
//   acknowledge(), acknowledgeStartProblem(), acknowledgeQuitFailure()   the user has seen it
//   finishWritingBeforeQuit()   writes what waits; true when the app may end now (all written,
//                               or the user chose quitAnyway()), else false with
//                               quitFailureReason set
//   quitAnyway()          the user lets the unwritten changes go
//   report(reason), reportStartProblem(reason), reportQuitFailure(reason)
//                         a store says so (the standard store reports here by itself)
class StoreStatus : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString failureReason READ failureReason NOTIFY failureReasonChanged)
    Q_PROPERTY(QString startProblem READ startProblem NOTIFY startProblemChanged)
    Q_PROPERTY(QString quitFailureReason READ quitFailureReason NOTIFY quitFailureReasonChanged)

public:
    static StoreStatus &shared();
    static StoreStatus *create(QQmlEngine *, QJSEngine *);

    QString failureReason() const { return m_failureReason; }
    QString startProblem() const { return m_startProblem; }
    QString quitFailureReason() const { return m_quitFailureReason; }

    Q_INVOKABLE bool finishWritingBeforeQuit();
    Q_INVOKABLE void quitAnyway();

public slots:
    void report(const QString &reason);
    void acknowledge();
    void reportStartProblem(const QString &reason);
    void acknowledgeStartProblem();
    void reportQuitFailure(const QString &reason);
    void acknowledgeQuitFailure();

signals:
    void failureReasonChanged();
    void startProblemChanged();
    void quitFailureReasonChanged();

private:
    StoreStatus() = default;
    void change(QString &field, const QString &value, void (StoreStatus::*changed)());

    QString m_failureReason;
    QString m_startProblem;
    QString m_quitFailureReason;
    bool m_isQuittingAnyway = false;
};
