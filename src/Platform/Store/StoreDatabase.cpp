#include "Platform/Store/StoreDatabase.h"

#include "Platform/Store/StoredValue.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <atomic>
#include <sys/stat.h>

namespace {

// SQLite's primary result codes that the store tells apart.
constexpr int kPerm = 3;
constexpr int kBusy = 5;
constexpr int kLocked = 6;
constexpr int kReadOnly = 8;
constexpr int kIoError = 10;
constexpr int kCorrupt = 11;
constexpr int kFull = 13;
constexpr int kCantOpen = 14;
constexpr int kTooBig = 18;
constexpr int kConstraint = 19;
constexpr int kMismatch = 20;
constexpr int kAuth = 23;
constexpr int kNotADatabase = 26;

// What the name of a row this build can't read gets, when it is kept aside.
const QString kUnreadSuffix = QStringLiteral("_unreadable");

// How long a write waits for another program that holds the file's write lock.
constexpr int kBusyTimeoutMs = 2000;
// The schema version: 1 once the settings file's values have been taken in.
constexpr int kTakenInSettings = 1;

bool isDamage(int code)
{
    return code == kCorrupt || code == kNotADatabase;
}

// Failures that belong to one row's value, not to the database: the other rows of the
// transaction are still written.
bool isValueFault(int code)
{
    return code == kTooBig || code == kConstraint || code == kMismatch;
}

// Which file a path names now: none when nothing is there.
std::optional<std::pair<dev_t, ino_t>> fileAt(const QString &path)
{
    struct stat status{};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return std::pair(status.st_dev, status.st_ino);
}

QString nextConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("quivenda-store-%1").arg(++counter);
}

} // namespace

StoreDatabase::StoreDatabase(const QString &path)
    : m_path(path)
    , m_connectionName(nextConnectionName())
    , m_mayMakeFolder(!QFileInfo::exists(QFileInfo(path).absolutePath()))
{
}

StoreDatabase::~StoreDatabase()
{
    closeConnection();
}

StoreDatabase::Contents StoreDatabase::load()
{
    Contents contents;
    if (!QFileInfo::exists(m_path))
        return contents;
    QStringList unread;
    std::optional<Failure> failed = openConnection(Access::readWrite);
    if (!failed)
        failed = readAll(contents, unread);
    if (failed && !isDamage(failed->code)) {
        // A folder or file that can't be written (or whose WAL index can't be made) can
        // often still be read as it stands.
        closeConnection();
        contents = Contents();
        unread.clear();
        failed = openConnection(Access::readOnlyImmutable);
        if (!failed)
            failed = readAll(contents, unread);
        closeConnection();
    }
    if (failed && isDamage(failed->code))
        return startOverAfterDamage();
    if (failed) {
        m_unreadable = QStringLiteral("the file %1 couldn't be read when Quivenda started, so Quivenda "
                                      "doesn't write to it until its next start.")
                           .arg(QDir::toNativeSeparators(m_path));
        return {{}, true,
                QStringLiteral("The file %1 can't be read (%2), so Quivenda won't write to it. "
                               "Quivenda tries it again at its next start.")
                    .arg(QDir::toNativeSeparators(m_path), failed->reason)};
    }
    m_hasTakenInSettings = contents.hasTakenInSettings;
    m_openedFile = fileAt(m_path);
    if (!unread.isEmpty())
        contents.problem = keepUnreadRows(unread);
    return contents;
}

QString StoreDatabase::keepUnreadRows(QStringList unread)
{
    // Kept under names of their own, as an undecodable project list is, so that the app's
    // next value under the same name doesn't replace them.
    unread.sort();
    QStringList moves;
    if (m_isOpen) {
        QSqlDatabase database = QSqlDatabase::database(m_connectionName, false);
        QSqlQuery query(database);
        bool isMoved = query.exec(QStringLiteral("BEGIN IMMEDIATE"));
        for (const QString &key : std::as_const(unread)) {
            QString keptAs = key + kUnreadSuffix;
            for (int number = 2; isMoved; ++number) {
                query.prepare(QStringLiteral("SELECT count(*) FROM store WHERE key = ?"));
                query.addBindValue(keptAs);
                isMoved = query.exec() && query.next();
                if (!isMoved || query.value(0).toInt() == 0)
                    break;
                keptAs = key + kUnreadSuffix + QLatin1Char('_') + QString::number(number);
            }
            query.prepare(QStringLiteral("UPDATE store SET key = ? WHERE key = ?"));
            query.addBindValue(keptAs);
            query.addBindValue(key);
            isMoved = isMoved && query.exec();
            moves.append(QStringLiteral("%1 as %2").arg(key, keptAs));
        }
        isMoved = isMoved && query.exec(QStringLiteral("COMMIT"));
        if (!isMoved) {
            query.exec(QStringLiteral("ROLLBACK"));
            moves.clear();
        }
    }
    const QString shownPath = QDir::toNativeSeparators(m_path);
    if (moves.isEmpty()) {
        return QStringLiteral("Some values in the file %1 are in a form Quivenda doesn't read (%2), so Quivenda "
                              "started without them. They stay in the file until Quivenda stores something "
                              "new under the same name.")
            .arg(shownPath, unread.join(QStringLiteral(", ")));
    }
    return QStringLiteral("Some values in the file %1 are in a form Quivenda doesn't read, so Quivenda started "
                          "without them. They are kept in the file under new names: %2.")
        .arg(shownPath, moves.join(QStringLiteral(", ")));
}

std::optional<StoreDatabase::WriteFailure> StoreDatabase::write(const QHash<QString, std::optional<QVariant>> &changes)
{
    if (m_unreadable)
        return WriteFailure{*m_unreadable, {}};
    if (m_openedFile && fileAt(m_path) != m_openedFile) {
        // Writing on would go into a file nobody reads again, and opening the path afresh
        // would make a new file holding only these changes.
        closeConnection();
        return WriteFailure{QStringLiteral("the file %1 has been moved, replaced or deleted since Quivenda "
                                           "opened it, so Quivenda doesn't write to another file in its place.")
                                .arg(QDir::toNativeSeparators(m_path)),
                            {}};
    }
    QStringList refusedKeys;
    QString refusal;
    std::optional<Failure> failed = prepareForWriting();
    if (!failed)
        failed = commit(changes, refusedKeys, refusal);
    if (!failed) {
        m_hasTakenInSettings = true;
        if (!m_openedFile)
            m_openedFile = fileAt(m_path);
        if (!refusedKeys.isEmpty())
            return WriteFailure{refusal, refusedKeys};
        return std::nullopt;
    }
    // A failure to reach the file is best met by a fresh connection at the next try.
    closeConnection();
    return WriteFailure{writeReason(*failed), {}};
}

std::optional<StoreDatabase::Failure> StoreDatabase::commit(const QHash<QString, std::optional<QVariant>> &changes,
                                                            QStringList &refusedKeys, QString &refusal)
{
    QSqlDatabase database = QSqlDatabase::database(m_connectionName, false);
    QSqlQuery query(database);
    const auto fail = [&](const QSqlError &error) {
        const Failure failed = failure(error);
        QSqlQuery(database).exec(QStringLiteral("ROLLBACK"));
        return failed;
    };
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return fail(query.lastError());
    QSqlQuery upsert(database);
    upsert.prepare(QStringLiteral("INSERT INTO store (key, value, kind) VALUES (?, ?, ?) "
                                  "ON CONFLICT (key) DO UPDATE SET value = excluded.value, kind = excluded.kind"));
    QSqlQuery removal(database);
    removal.prepare(QStringLiteral("DELETE FROM store WHERE key = ?"));
    for (auto change = changes.cbegin(); change != changes.cend(); ++change) {
        QSqlQuery &statement = change.value() ? upsert : removal;
        statement.addBindValue(change.key());
        if (change.value()) {
            const StoredValue stored = StoredValue::from(*change.value());
            statement.addBindValue(stored.bytes);
            statement.addBindValue(stored.kind);
        }
        if (statement.exec())
            continue;
        const Failure failed = failure(statement.lastError());
        if (!isValueFault(failed.code))
            return fail(statement.lastError());
        // SQLite undoes only the refused statement; the transaction goes on without it.
        refusedKeys.append(change.key());
        refusal = QStringLiteral("the value “%1” couldn't be stored in %2 (%3).")
                      .arg(change.key(), QDir::toNativeSeparators(m_path), failed.reason);
    }
    if (!m_hasTakenInSettings
        && !query.exec(QStringLiteral("PRAGMA user_version = %1").arg(kTakenInSettings)))
        return fail(query.lastError());
    if (!query.exec(QStringLiteral("COMMIT")))
        return fail(query.lastError());
    return std::nullopt;
}

void StoreDatabase::checkpoint()
{
    if (!m_isWritable)
        return;
    // A checkpoint that can't finish now is finished by a later one or when the
    // connection closes; the commits are safe in the WAL meanwhile.
    QSqlQuery(QSqlDatabase::database(m_connectionName, false)).exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
}

std::optional<StoreDatabase::Failure> StoreDatabase::openConnection(Access access)
{
    closeConnection();
    // SQLite would open a read-only file all the same and make its WAL and index files
    // read-only like it, so that writes would still fail once the file is writable again.
    const QFileInfo file(m_path);
    if (access == Access::readWrite && file.exists() && !file.isWritable())
        return Failure{kReadOnly, QStringLiteral("the file is read-only")};
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    if (access == Access::readOnlyImmutable) {
        // Read the file as it stands, without locks or a WAL index.
        QUrl uri = QUrl::fromLocalFile(m_path);
        uri.setQuery(QStringLiteral("immutable=1"));
        database.setDatabaseName(uri.toString(QUrl::FullyEncoded));
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY"));
    } else {
        database.setDatabaseName(m_path);
        database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    }
    m_isOpen = true;
    if (!database.open())
        return failure(database.lastError());
    if (access == Access::readWrite) {
        QSqlQuery query(database);
        if (!query.exec(QStringLiteral("PRAGMA journal_mode = WAL")))
            return failure(query.lastError());
        if (!query.exec(QStringLiteral("PRAGMA synchronous = FULL")))
            return failure(query.lastError());
        // Copying the WAL back into the file doubles the work of a large commit; it runs
        // after the writer has said the commit is durable (checkpoint()), not inside it.
        if (!query.exec(QStringLiteral("PRAGMA wal_autocheckpoint = 0")))
            return failure(query.lastError());
    }
    return std::nullopt;
}

void StoreDatabase::closeConnection()
{
    if (!m_isOpen)
        return;
    {
        QSqlDatabase database = QSqlDatabase::database(m_connectionName, false);
        database.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
    m_isOpen = false;
    m_isWritable = false;
}

std::optional<StoreDatabase::Failure> StoreDatabase::readAll(Contents &contents, QStringList &unread)
{
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    // A damaged page anywhere, not only in the rows read below, shows here.
    if (!query.exec(QStringLiteral("PRAGMA quick_check")))
        return failure(query.lastError());
    if (query.next() && query.value(0).toString() != QLatin1String("ok"))
        return Failure{kCorrupt, query.value(0).toString()};
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return failure(query.lastError());
    contents.hasTakenInSettings = query.value(0).toInt() >= kTakenInSettings;
    if (!query.exec(QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'store'"))
        || !query.next())
        return failure(query.lastError());
    if (query.value(0).toInt() == 0)
        return std::nullopt;
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT key, value, kind FROM store")))
        return failure(query.lastError());
    while (query.next()) {
        const QString key = query.value(0).toString();
        const StoredValue stored{query.value(1).toByteArray(), query.value(2).toString()};
        if (std::optional<QVariant> value = stored.toVariant())
            contents.values.insert(key, std::move(*value));
        else if (!key.contains(kUnreadSuffix))
            unread.append(key);
    }
    if (query.lastError().isValid())
        return failure(query.lastError());
    return std::nullopt;
}

std::optional<StoreDatabase::Failure> StoreDatabase::prepareForWriting()
{
    if (m_isWritable)
        return std::nullopt;
    // The folder is made on a first start; one that has gone since is not made again.
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QFileInfo::exists(folder) && (!m_mayMakeFolder || !QDir().mkpath(folder)))
        return Failure{kCantOpen, QStringLiteral("its folder can't be made")};
    if (std::optional<Failure> failed = openConnection(Access::readWrite))
        return failed;
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    if (!query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS store ("
                                   "key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL, kind TEXT NOT NULL)")))
        return failure(query.lastError());
    m_isWritable = true;
    return std::nullopt;
}

std::optional<QString> StoreDatabase::moveAside(QString &movedTo)
{
    const QFileInfo info(m_path);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd'T'HH-mm-ss"));
    // Never over an earlier one: a second damaged file in the same second gets a number.
    for (int number = 1;; ++number) {
        const QString suffix = number == 1 ? QString() : QStringLiteral("-%1").arg(number);
        movedTo = info.dir().filePath(QStringLiteral("%1-damaged-%2%3.%4")
                                          .arg(info.completeBaseName(), stamp, suffix, info.suffix()));
        if (!QFileInfo::exists(movedTo) && !QFileInfo::exists(movedTo + QStringLiteral("-wal")))
            break;
    }
    QFile file(m_path);
    if (!file.rename(movedTo))
        return file.errorString();
    // The WAL file may hold the latest commits: it goes with the file, under the name
    // SQLite looks for beside the new one. The WAL index is rebuilt from it.
    QFile::rename(m_path + QStringLiteral("-wal"), movedTo + QStringLiteral("-wal"));
    QFile::remove(m_path + QStringLiteral("-shm"));
    return std::nullopt;
}

StoreDatabase::Contents StoreDatabase::startOverAfterDamage()
{
    closeConnection();
    const QString shownPath = QDir::toNativeSeparators(m_path);
    QString movedTo;
    if (std::optional<QString> error = moveAside(movedTo)) {
        m_unreadable = QStringLiteral("the file %1 is damaged and couldn't be moved aside, so Quivenda "
                                      "doesn't write to it.")
                           .arg(shownPath);
        return {{}, true,
                QStringLiteral("The file %1 is damaged and couldn't be moved aside (%2), so Quivenda won't "
                               "write to it.")
                    .arg(shownPath, *error)};
    }
    // The new file starts empty: the settings file's old values are not taken in again.
    m_hasTakenInSettings = false;
    m_openedFile.reset();
    const std::optional<WriteFailure> written = write({});
    Contents contents;
    contents.hasTakenInSettings = true;
    m_hasTakenInSettings = true;
    contents.problem = QStringLiteral("The file %1 was damaged. Quivenda moved it to %2 and started "
                                      "with no saved projects or settings.")
                           .arg(shownPath, QDir::toNativeSeparators(movedTo));
    if (written) {
        QString reason = written->reason;
        reason[0] = reason.at(0).toUpper();
        contents.problem = *contents.problem + QLatin1Char(' ') + reason;
    }
    return contents;
}

StoreDatabase::Failure StoreDatabase::failure(const QSqlError &error) const
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return {ok ? (code & 0xff) : -1, text};
}

QString StoreDatabase::writeReason(const Failure &failure) const
{
    const QString shownPath = QDir::toNativeSeparators(m_path);
    QString reason;
    switch (failure.code) {
    case kPerm:
    case kReadOnly:
    case kCantOpen:
    case kAuth:
        reason = QStringLiteral("the file %1 or its folder can't be written.").arg(shownPath);
        break;
    case kFull:
        reason = QStringLiteral("the disk is full.");
        break;
    case kBusy:
    case kLocked:
        reason = QStringLiteral("another program is using the file %1.").arg(shownPath);
        break;
    case kIoError:
        reason = QStringLiteral("the disk reported an error while writing %1.").arg(shownPath);
        break;
    case kCorrupt:
    case kNotADatabase:
        reason = QStringLiteral("the file %1 is damaged.").arg(shownPath);
        break;
    default:
        reason = QStringLiteral("writing %1 failed (%2).").arg(shownPath, failure.reason);
        break;
    }
    return reason;
}
