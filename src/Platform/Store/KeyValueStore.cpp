/*
 * Wraps one QSettings object, syncing after each change, and keeps a replaceable instance behind
 * standard(). The first standard() call picks the location, unless setStandardLocation() has
 * already installed a store. Replacing the store destroys the old one, so a reference from
 * standard() must not be kept across that call.
 */
#include "Platform/Store/KeyValueStore.h"

#include <QDir>

namespace {

const QString kFileName = QStringLiteral("Quivenda.conf");

std::unique_ptr<KeyValueStore> &standardStore()
{
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

QString defaultLocation()
{
    // An empty variable counts as unset.
    const QString fromEnvironment = qEnvironmentVariable("QUIVENDA_SETTINGS_DIR");
    if (!fromEnvironment.isEmpty())
        return QDir(fromEnvironment).filePath(kFileName);
    // This temporary object serves only to learn the path of the user's settings file.
    return QSettings(QSettings::NativeFormat, QSettings::UserScope,
                     QStringLiteral("Quivenda"), QStringLiteral("Quivenda")).fileName();
}

} // namespace

KeyValueStore::KeyValueStore(const QString &filePath)
    : m_settings(std::make_unique<QSettings>(filePath, QSettings::NativeFormat))
{
}

KeyValueStore &KeyValueStore::standard()
{
    auto &store = standardStore();
    if (!store)
        store = std::make_unique<KeyValueStore>(defaultLocation());
    return *store;
}

void KeyValueStore::setStandardLocation(const QString &directory)
{
    QDir().mkpath(directory);
    standardStore() = std::make_unique<KeyValueStore>(QDir(directory).filePath(kFileName));
}

bool KeyValueStore::contains(const QString &key) const
{
    return m_settings->contains(key);
}

QVariant KeyValueStore::value(const QString &key) const
{
    return m_settings->value(key);
}

std::optional<QByteArray> KeyValueStore::data(const QString &key) const
{
    const QVariant stored = m_settings->value(key);
    // The type must match exactly, without conversion; an absent key gives an invalid QVariant and
    // fails here too.
    if (stored.metaType().id() != QMetaType::QByteArray)
        return std::nullopt;
    return stored.toByteArray();
}

std::optional<QString> KeyValueStore::string(const QString &key) const
{
    const QVariant stored = m_settings->value(key);
    // Where the native format is INI text, as on Linux, a number read back from disk arrives as a
    // QString and passes this test.
    if (stored.metaType().id() != QMetaType::QString)
        return std::nullopt;
    return stored.toString();
}

void KeyValueStore::setValue(const QString &key, const QVariant &value)
{
    m_settings->setValue(key, value);
    // Write through, so a crash right after a change never loses it.
    m_settings->sync();
}

void KeyValueStore::remove(const QString &key)
{
    m_settings->remove(key);
    m_settings->sync();
}

QString KeyValueStore::filePath() const
{
    return m_settings->fileName();
}
