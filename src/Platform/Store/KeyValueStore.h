#pragma once

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

// The app's key-value store: values under text keys, kept across launches.
// Backed by QSettings in the platform's native format. Used on the main thread only.
class KeyValueStore
{
public:
    // A store kept in the given file.
    explicit KeyValueStore(const QString &filePath);

    // The store the app uses: the user's normal settings location, unless
    // setStandardLocation() or the QUIVENDA_SETTINGS_DIR environment variable points elsewhere.
    static KeyValueStore &standard();
    // Points the standard store at a folder (tests use a temporary one). Takes effect at once.
    static void setStandardLocation(const QString &directory);

    bool contains(const QString &key) const;
    QVariant value(const QString &key) const;
    // The binary value under key; none when the key is absent or holds something else.
    std::optional<QByteArray> data(const QString &key) const;
    // The text value under key; none when the key is absent or holds something else.
    std::optional<QString> string(const QString &key) const;

    void setValue(const QString &key, const QVariant &value);
    void remove(const QString &key);

    QString filePath() const;

private:
    std::unique_ptr<QSettings> m_settings;
};
