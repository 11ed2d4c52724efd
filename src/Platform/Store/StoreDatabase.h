#pragma once

#include <QHash>
#include <QStringList>
#include <QString>
#include <QVariant>
#include <optional>
#include <sys/types.h>
#include <utility>

class QSqlError;

// The store's SQLite database (Qt SQL's QSQLITE driver): one table of key, value (a blob)
// and the value's kind, in WAL mode with full sync, so a commit is on disk when it
// returns and a killed process leaves either the old or the new rows. Used on one thread
// only: the one that made it.
//
// A file that SQLite reports as damaged or as no database at all is moved aside whole
// (with its WAL file) under a new name with the time, and a new, empty database takes its
// place. A file that exists but can't be read in any way is never written. Rows of a kind
// this build doesn't read back are left out and kept under names of their own.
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
        // What the user must be told (a damaged file moved aside, a file that can't be read,
        // rows in a form this build doesn't read), in sentences.
        std::optional<QString> problem;
    };
    // Reads every row. A file that does not exist yet is made at the first write.
    Contents load();

    struct WriteFailure {
        // Why, in words for the user: a clause that starts in lower case.
        QString reason;
        // The keys the database refused to take; empty when nothing was written.
        QStringList refusedKeys;
    };
    // Writes the changes in one transaction (none: remove the key). A value the database
    // refuses leaves the others to be written; any other failure writes nothing. Once the
    // file has been opened or made, only that file is written: when the path names another
    // file or none (moved, replaced, its folder removed), nothing is written.
    std::optional<WriteFailure> write(const QHash<QString, std::optional<QVariant>> &changes);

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
    std::optional<Failure> readAll(Contents &contents, QStringList &unread);
    QString keepUnreadRows(QStringList unread);
    std::optional<Failure> prepareForWriting();
    std::optional<Failure> commit(const QHash<QString, std::optional<QVariant>> &changes,
                                  QStringList &refusedKeys, QString &refusal);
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
    // The file read at the start or made by the first write (device and inode).
    std::optional<std::pair<dev_t, ino_t>> m_openedFile;
};
