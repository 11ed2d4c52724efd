#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <optional>

// The settings file beside the store (QSettings' INI form). It holds what the user sets by
// hand (addresses, ad settings, the photo library folder), and builds before the database
// kept all of the app's data in it too. The app only reads it, once, when the store opens.
class SettingsFile
{
public:
    explicit SettingsFile(const QString &path);

    // Whether the app itself writes this key. Such keys live in the database; the file is
    // read for them only once, to bring an earlier build's data over.
    static bool isAppKey(const QString &key);

    QString path() const { return m_path; }
    // The values under the app's keys, as the file holds them.
    const QHash<QString, QVariant> &appValues() const { return m_appValues; }
    // Every other key: the hand-set settings.
    const QHash<QString, QVariant> &settings() const { return m_settings; }
    // Why the file could not be read, when it exists and could not be (QSettings then
    // reads no key at all).
    const std::optional<QString> &problem() const { return m_problem; }
    // Whether the file holds a project list that QSettings did not read as one: a quote
    // opened in an earlier value and never closed runs the list into that value.
    bool projectListUnread() const { return m_projectListUnread; }

private:
    QString m_path;
    QHash<QString, QVariant> m_appValues;
    QHash<QString, QVariant> m_settings;
    std::optional<QString> m_problem;
    bool m_projectListUnread = false;
};
