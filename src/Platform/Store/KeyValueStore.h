#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

class SettingsFile;
class StoreEntry;
class StoreWriter;

// The app's key-value store: values under text keys, kept across launches.
//
// Everything the app writes lives in one SQLite database. Reads answer at once from the
// store's memory; a write changes the memory at once and is made durable on the store's
// own thread, in order (StoreWriter). Destroying the store waits for what is still to be
// written; the standard store waits when the event loop ends and is destroyed when the
// QCoreApplication is.
//
// Keys the database does not hold are read from the settings file beside it, which the
// user edits by hand (addresses, ad settings, the photo library folder) and the app never
// writes. At the first start with the database, the values an earlier build kept in that
// file under the app's own keys are copied into the database, and the file is not read
// for those keys again (SettingsFile).
//
// A write that fails is reported by writeFailed() with a reason for the user; the memory
// keeps the change, and the write is tried again at the next change and at the end. A
// damaged database found at the start is moved aside and reported by startProblemFound().
// Main thread only.
class KeyValueStore : public QObject
{
    Q_OBJECT

public:
    static inline const QString databaseFileName = QStringLiteral("Quivenda.db");
    static inline const QString settingsFileName = QStringLiteral("Quivenda.conf");

    // A store in the given database file, beside the given settings file (none: no hand-set
    // settings and nothing to bring over). Reads both before it returns.
    explicit KeyValueStore(const QString &databasePath, const QString &settingsPath = QString());
    ~KeyValueStore() override;

    // The store the app uses: the database in the app's data folder (AppDataFolder) beside
    // the settings file in the user's settings folder, unless setStandardLocation() or the
    // QUIVENDA_SETTINGS_DIR environment variable names one folder for both.
    static KeyValueStore &standard();
    // The folder of the standard store's database, known before the store is made.
    static QString standardFolder();
    // Points the standard store at a folder (tests use a temporary one). Takes effect at
    // once; the store it replaces finishes its writes first.
    static void setStandardLocation(const QString &directory);

    bool contains(const QString &key) const;
    QVariant value(const QString &key) const;
    // The binary value under key; none when the key is absent or holds something else.
    std::optional<QByteArray> data(const QString &key) const;
    // The text value under key; none when the key is absent or holds something else.
    std::optional<QString> string(const QString &key) const;

    void setValue(const QString &key, const QVariant &value);
    // Stores bytes that `produce` makes on the store thread, so a large encoding never holds
    // up the caller. When it makes none, the key keeps its earlier value.
    void setData(const QString &key, std::function<std::optional<QByteArray>()> produce);
    void remove(const QString &key);

    // Blocks until every change made so far is on disk; false when writing it failed.
    bool waitForPendingWrites();
    // The same; the reason when writing failed, a clause for the user in lower case.
    std::optional<QString> finishWriting();

    // The database file.
    QString filePath() const { return m_databasePath; }
    QString settingsFilePath() const { return m_settingsPath; }

signals:
    // A write failed; `reason` says why in words for the user, in a clause that starts in
    // lower case and follows "Quivenda couldn't save your changes:".
    void writeFailed(const QString &reason);
    // The start found something the user must know (a damaged file moved aside, a file that
    // can't be read, an old settings file not brought over), in sentences.
    void startProblemFound(const QString &reason);

private:
    std::optional<QVariant> lookUp(const QString &key) const;
    void store(const QString &key, std::shared_ptr<const StoreEntry> entry);
    void reportLater(void (KeyValueStore::*report)(const QString &), const QString &reason);
    void takeInSettingsFile(const SettingsFile &settings);

    QString m_databasePath;
    QString m_settingsPath;
    QHash<QString, std::shared_ptr<const StoreEntry>> m_entries;
    QHash<QString, QVariant> m_settings;
    std::unique_ptr<StoreWriter> m_writer;
};
