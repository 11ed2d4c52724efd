#pragma once

#include <QObject>
#include <QString>
#include <QtQmlIntegration>

class QJSEngine;
class QQmlEngine;

// What the root view needs to tell the user about the standard store: why the last write
// (or the start) failed, until the user has seen it. Shared instance; QML singleton.
//
// From QML:
//   failureReason    the reason in words for the user, "" when there is nothing to tell
//   acknowledge()    the user has seen it
//   report(reason)   a store failed (the standard store reports here by itself)
class StoreStatus : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString failureReason READ failureReason NOTIFY failureReasonChanged)

public:
    static StoreStatus &shared();
    static StoreStatus *create(QQmlEngine *, QJSEngine *);

    QString failureReason() const { return m_failureReason; }

public slots:
    void report(const QString &reason);
    void acknowledge();

signals:
    void failureReasonChanged();

private:
    StoreStatus() = default;

    QString m_failureReason;
};
