#include "Platform/Store/KeyValueStore.h"

#include "Platform/Store/AppDataFolder.h"
#include "Platform/Store/SettingsFile.h"
#include "Platform/Store/StoreEntry.h"
#include "Platform/Store/StoreStatus.h"
#include "Platform/Store/StoreWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QSettings>
#include <QSqlDatabase>

namespace {

std::unique_ptr<KeyValueStore> &standardStore()
{
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

// The folder setStandardLocation() chose, if any.
QString &chosenLocation()
{
    static QString location;
    return location;
}

// What follows a write failure's cause while the app runs.
const QString kKeptUntilNextChange = QStringLiteral(" Quivenda keeps your changes while it is open and tries "
                                                    "again with your next change.");

// Every store alive in this process, so that a store opened on a file first sees what
// the others have changed in it.
QList<KeyValueStore *> &openStores()
{
    static QList<KeyValueStore *> stores;
    return stores;
}

void closeStandardStore()
{
    standardStore().reset();
}

// The standard store is closed, with its last writes, while the QCoreApplication still
// exists (its driver plugin needs it): when the event loop ends, and at the latest in a
// routine of the application's end. Qt SQL closes every connection in such a routine of
// its own, and they run newest first, so that one is made to exist before ours is added.
void closeStandardStoreAtTheEnd()
{
    static bool isArranged = false;
    if (isArranged || !QCoreApplication::instance())
        return;
    isArranged = true;
    const QString probe = QStringLiteral("quivenda-store-probe");
    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), probe);
    QSqlDatabase::removeDatabase(probe);
    qAddPostRoutine(closeStandardStore);
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] {
        if (standardStore())
            standardStore()->waitForPendingWrites();
    });
}

void makeStandardStore(const QString &databasePath, const QString &settingsPath)
{
    auto &store = standardStore();
    closeStandardStoreAtTheEnd();
    // The store it replaces finishes its writes before the new one reads the file.
    store.reset();
    store = std::make_unique<KeyValueStore>(databasePath, settingsPath);
    QObject::connect(store.get(), &KeyValueStore::writeFailed, &StoreStatus::shared(), &StoreStatus::report);
    QObject::connect(store.get(), &KeyValueStore::startProblemFound, &StoreStatus::shared(),
                     &StoreStatus::reportStartProblem);
}

} // namespace

KeyValueStore::KeyValueStore(const QString &databasePath, const QString &settingsPath)
    : m_databasePath(QFileInfo(databasePath).absoluteFilePath())
    , m_settingsPath(settingsPath)
{
    for (KeyValueStore *other : std::as_const(openStores())) {
        if (other->m_databasePath == m_databasePath)
            other->waitForPendingWrites();
    }
    openStores().append(this);

    const SettingsFile settings(settingsPath);
    m_settings = settings.settings();
    // The writer ends before this object does, and a posted call that is still waiting
    // when this object goes is dropped with it.
    m_writer = std::make_unique<StoreWriter>(m_databasePath, [this](const QString &reason) {
        reportLater(&KeyValueStore::writeFailed, reason + kKeptUntilNextChange);
    });
    const StoreDatabase::Contents &loaded = m_writer->loaded();
    for (auto value = loaded.values.cbegin(); value != loaded.values.cend(); ++value)
        m_entries.insert(value.key(), std::make_shared<const StoreEntry>(value.value()));
    if (loaded.problem)
        reportLater(&KeyValueStore::startProblemFound, *loaded.problem);
    if (!loaded.hasTakenInSettings)
        takeInSettingsFile(settings);
}

KeyValueStore::~KeyValueStore()
{
    // The last chance to keep the changes: nobody is left to be told but the console.
    if (const std::optional<QString> failure = m_writer->waitForPendingWrites())
        qCritical("Quivenda couldn't save your changes: %s", qUtf8Printable(*failure));
    m_writer.reset();
    openStores().removeOne(this);
}

KeyValueStore &KeyValueStore::standard()
{
    if (!standardStore()) {
        const QString folder = standardFolder();
        if (!chosenLocation().isEmpty() || !qEnvironmentVariableIsEmpty("QUIVENDA_SETTINGS_DIR")) {
            makeStandardStore(QDir(folder).filePath(databaseFileName), QDir(folder).filePath(settingsFileName));
        } else {
            const QString settings = QSettings(QSettings::NativeFormat, QSettings::UserScope,
                                               QStringLiteral("Quivenda"), QStringLiteral("Quivenda"))
                                         .fileName();
            makeStandardStore(QDir(folder).filePath(databaseFileName), settings);
        }
    }
    return *standardStore();
}

QString KeyValueStore::standardFolder()
{
    return chosenLocation().isEmpty() ? AppDataFolder::path() : chosenLocation();
}

void KeyValueStore::setStandardLocation(const QString &directory)
{
    chosenLocation() = QDir(directory).absolutePath();
    makeStandardStore(QDir(directory).filePath(databaseFileName), QDir(directory).filePath(settingsFileName));
}

bool KeyValueStore::contains(const QString &key) const
{
    return lookUp(key).has_value();
}

QVariant KeyValueStore::value(const QString &key) const
{
    return lookUp(key).value_or(QVariant());
}

std::optional<QByteArray> KeyValueStore::data(const QString &key) const
{
    const std::optional<QVariant> stored = lookUp(key);
    if (!stored || stored->metaType().id() != QMetaType::QByteArray)
        return std::nullopt;
    return stored->toByteArray();
}

std::optional<QString> KeyValueStore::string(const QString &key) const
{
    const std::optional<QVariant> stored = lookUp(key);
    if (!stored || stored->metaType().id() != QMetaType::QString)
        return std::nullopt;
    return stored->toString();
}

void KeyValueStore::setValue(const QString &key, const QVariant &value)
{
    if (!value.isValid()) {
        remove(key);
        return;
    }
    store(key, std::make_shared<const StoreEntry>(value));
}

void KeyValueStore::setData(const QString &key, std::function<std::optional<QByteArray>()> produce)
{
    store(key, std::make_shared<const StoreEntry>(std::move(produce), m_entries.value(key)));
}

void KeyValueStore::remove(const QString &key)
{
    m_entries.remove(key);
    m_writer->write(key, nullptr);
}

bool KeyValueStore::waitForPendingWrites()
{
    return !finishWriting().has_value();
}

std::optional<QString> KeyValueStore::finishWriting()
{
    return m_writer->waitForPendingWrites();
}

std::optional<QVariant> KeyValueStore::lookUp(const QString &key) const
{
    if (const auto entry = m_entries.constFind(key); entry != m_entries.cend())
        return entry.value()->value();
    if (SettingsFile::isAppKey(key))
        return std::nullopt;
    if (const auto setting = m_settings.constFind(key); setting != m_settings.cend())
        return setting.value();
    return std::nullopt;
}

void KeyValueStore::store(const QString &key, std::shared_ptr<const StoreEntry> entry)
{
    m_entries.insert(key, entry);
    m_writer->write(key, std::move(entry));
}

void KeyValueStore::reportLater(void (KeyValueStore::*report)(const QString &), const QString &reason)
{
    // Delivered on this object's thread, so also after the constructor, once whoever
    // listens has connected.
    QMetaObject::invokeMethod(this, [this, report, reason] { emit(this->*report)(reason); }, Qt::QueuedConnection);
}

void KeyValueStore::takeInSettingsFile(const SettingsFile &settings)
{
    if (settings.problem()) {
        reportLater(&KeyValueStore::startProblemFound,
                    QStringLiteral("The old settings file %1 couldn't be read (%2), so the projects and "
                                   "settings in it were not brought over. The file is left as it was.")
                        .arg(QDir::toNativeSeparators(settings.path()), *settings.problem()));
    } else if (settings.projectListUnread()) {
        reportLater(&KeyValueStore::startProblemFound,
                    QStringLiteral("The project list in the old settings file %1 couldn't be read (a quote "
                                   "opened in an earlier value is never closed), so the projects in it were "
                                   "not brought over. The file is left as it was.")
                        .arg(QDir::toNativeSeparators(settings.path())));
    }
    const QHash<QString, QVariant> &values = settings.appValues();
    for (auto value = values.cbegin(); value != values.cend(); ++value) {
        if (!m_entries.contains(value.key()))
            setValue(value.key(), value.value());
    }
}
