#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <optional>

class QSqlError;

// The store's SQLite database (Qt SQL's QSQLITE driver): one table of key, value (a blob)
// and the value's kind, in WAL mode with full sync, so a commit is on disk when it
// returns and a killed process leaves either the old or the new rows. Used on one thread
// only: the one that made it.
//
// A file that SQLite reports as damaged or as no database at all is moved aside whole
// (with its WAL file) under a new name with the time, and a new, empty database takes its
// place. A file that exists but can't be read in any way is never written.
class StoreDatabase
{
public:
    explicit StoreDatabase(const QString &path);
    ~StoreDatabase();
    StoreDatabase(const StoreDatabase &) = delete;
    StoreDatabase &operator=(const StoreDatabase &) = delete;

    struct Contents {
        QHash<QString, QVariant> values;
        // False until the database has taken in the settings file's values under the
        // app's keys; the first successful write marks it.
        bool hasTakenInSettings = false;
        // What the user must be told (a damaged file moved aside, a file that can't be read).
        std::optional<QString> problem;
    };
    // Reads every row. A file that does not exist yet is made at the first write.
    Contents load();

    // Writes the changes in one transaction (none: remove the key). The reason for the
    // user when it fails; nothing is written then.
    std::optional<QString> write(const QHash<QString, std::optional<QVariant>> &changes);

    // Copies committed pages from the WAL back into the file.
    void checkpoint();

    QString path() const { return m_path; }

private:
    enum class Access { readWrite, readOnlyImmutable };
    struct Failure {
        int code;
        QString reason;
    };
    std::optional<Failure> openConnection(Access access);
    void closeConnection();
    std::optional<Failure> readAll(Contents &contents);
    std::optional<Failure> prepareForWriting();
    std::optional<Failure> commit(const QHash<QString, std::optional<QVariant>> &changes);
    std::optional<QString> moveAside(QString &movedTo);
    Contents startOverAfterDamage();
    Failure failure(const QSqlError &error) const;
    QString writeReason(const Failure &failure) const;

    QString m_path;
    QString m_connectionName;
    // Whether the folder was missing at the start, so a write may make it.
    bool m_mayMakeFolder;
    bool m_isOpen = false;
    bool m_isWritable = false;
    bool m_hasTakenInSettings = false;
    // Set when the file exists but could not be read: it is then never written.
    std::optional<QString> m_unreadable;
};
