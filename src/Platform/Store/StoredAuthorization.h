#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>

class KeyValueStore;

// A permission the user grants or refuses once, the answer kept in the settings store as
// a status from 0 (not determined) to 3 (authorised). A request while the status is not
// determined raises the permission's prompt, which the app's window draws; the user's
// answer completes it. The permissions (tracking, speech) each name their statuses.
// Main thread only.
class StoredAuthorization : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool isPromptShown READ isPromptShown NOTIFY isPromptShownChanged)

public:
    static constexpr int notDeterminedStatus = 0;
    static constexpr int authorizedStatus = 3;

    bool isPromptShown() const { return m_isPromptShown; }
    // How many times the prompt has been raised in this run.
    int promptCount() const { return m_promptCount; }

    // The prompt's buttons.
    Q_INVOKABLE void answer(bool allowed);

signals:
    void statusChanged();
    void isPromptShownChanged();

protected:
    // store: where the answer is kept; none means the app's standard store. `deniedStatus`
    // is what a refusal at the prompt stores.
    StoredAuthorization(KeyValueStore *store, QString key, int deniedStatus, QObject *parent);

    int storedStatus() const;
    // Completes at once with the stored status unless it is not determined; then shows the
    // prompt and completes with the user's answer. Requests made while the prompt is up
    // wait for the same answer.
    void requestStatus(std::function<void(int)> completion);

private:
    KeyValueStore &store() const;

    KeyValueStore *m_store;
    QString m_key;
    int m_deniedStatus;
    bool m_isPromptShown = false;
    int m_promptCount = 0;
    QList<std::function<void(int)>> m_waiting;
};
