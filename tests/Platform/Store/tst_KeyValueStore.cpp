/*
 * Drives the key-value store against real SQLite and QSettings files in temporary folders,
 * typically by writing through one store, closing it and reading the same path through another.
 * Trouble is made from outside the store: a second connection locks or edits the database, or the
 * files are damaged, moved or denied. What the store does about it is seen through its writeFailed
 * and startProblemFound signals, while waitForPendingWrites tells whether the changes reached the
 * file. Some cases start this same program again, as another user or under a file size limit, and
 * judge the child by its exit code and output.
 */
#include "Platform/Store/KeyValueStore.h"
#include "Platform/Store/StoreStatus.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kList = QStringLiteral("quivenda_saved_projects_v5");
const QString kBackup = QStringLiteral("quivenda_saved_projects_v5_corrupt_backup");
const QString kTheme = QStringLiteral("quivenda_theme_mode");
// The slash makes QSettings put this value in a section of its own, [Tracking], so it also covers
// keys outside [General].
const QString kTracking = QStringLiteral("Tracking/authorizationStatus");
// Unlike the keys above, this one stays in the settings file: the database is checked not to hold
// it after the earlier build's values are brought over.
const QString kLink = QStringLiteral("quivenda_link_maker_website");

// The bytes of a literal, embedded nulls included, without its terminating one.
template <qsizetype size>
QByteArray bytesOf(const char (&literal)[size])
{
    // The length is passed because QByteArray would otherwise stop at the first null. A literal of
    // a, null and b is an array of 4 characters and gives 3 bytes.
    return QByteArray(literal, size - 1);
}

// A project list as the store on main wrote it: binary, with bytes that are not text.
const QByteArray kStoredList = bytesOf("[{\"id\":\"A\",\"title\":\"Trip, \\\"Day 1\\\"\"}]\0\xff\n");

// A file that can't be opened gives the same empty bytes as an empty one.
QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Truncates first, so that shorter bytes leave no tail of the old content. The file is closed on
// return, before a store or QSettings opens it. QVERIFY in a helper like this marks the test as
// failed but returns from the helper, not from the test.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The settings file of a user coming from the build before the database, written the way
// that build's store wrote it (QSettings in native form, synced after each value).
void writeEarlierBuildsSettings(const QString &path)
{
    QSettings settings(path, QSettings::NativeFormat);
    settings.setValue(kList, kStoredList);
    // A list cut off in the middle, since a backup holds bytes that could not be decoded.
    settings.setValue(kBackup, QByteArray("[{\"id\":"));
    // Text where the key above holds bytes, so the two backups must come back as different kinds.
    settings.setValue(kBackup + QStringLiteral("_2"), QStringLiteral("[]"));
    settings.setValue(kTheme, QStringLiteral("dark"));
    settings.setValue(kTracking, 3);
    settings.setValue(kLink, QStringLiteral("https://example.org/quivenda"));
    // QSettings holds changes in memory until it syncs, so the status below would not yet tell of
    // a failed write without this.
    settings.sync();
    QCOMPARE(settings.status(), QSettings::NoError);
}

// A value as QDataStream writes it, the way the store writes the kinds it has no form of its own for.
QByteArray streamOf(const QVariant &value)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // The encoding depends on the stream version, so it is fixed here instead of following the Qt
    // this is built with.
    stream.setVersion(QDataStream::Qt_6_4);
    stream << value;
    return bytes;
}

// Runs `work` on a connection of its own to the database file, as another program would.
void onAConnectionOfItsOwn(const QString &path, const std::function<void(QSqlQuery &)> &work)
{
    // Connection names are shared by the whole process, so a call from inside `work` would replace
    // the outer connection.
    const QString name = QStringLiteral("test-own-connection");
    {
        // The inner block ends the query and the database handle before removeDatabase below,
        // which Qt requires: removing a connection still in use leaves its queries invalid.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(path);
        QVERIFY(database.open());
        QSqlQuery query(database);
        // The query lives as long as this call, so `work` must not keep a reference to it.
        work(query);
    }
    QSqlDatabase::removeDatabase(name);
}

// Holds the database's write lock from a connection of its own, as another program would.
class WriteLock
{
public:
    // BEGIN EXCLUSIVE takes the lock at once, where a plain BEGIN would wait for its first
    // statement. Failure ends the whole run, because a case that went on without the lock would
    // prove nothing.
    explicit WriteLock(const QString &path)
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name());
        database.setDatabaseName(path);
        if (!database.open() || !QSqlQuery(database).exec(QStringLiteral("BEGIN EXCLUSIVE")))
            qFatal("could not take the write lock");
    }
    ~WriteLock() { release(); }
    // Can be called more than once: a case releases the lock midway, and the destructor then finds
    // nothing to do. When a failed check leaves the case early, the destructor does the release.
    void release()
    {
        if (m_released)
            return;
        m_released = true;
        {
            // The handle is looked up by name instead of being kept as a member, so that none
            // outlives this block and the connection can be removed after it.
            QSqlDatabase database = QSqlDatabase::database(name());
            QSqlQuery(database).exec(QStringLiteral("ROLLBACK"));
            database.close();
        }
        QSqlDatabase::removeDatabase(name());
    }

private:
    // One fixed name means one lock at a time; a second object would take over the first one's
    // connection.
    static QString name() { return QStringLiteral("test-write-lock"); }
    bool m_released = false;
};

// Root ignores file permissions, so the cases about them run again as an ordinary user.
bool isRoot()
{
    return geteuid() == 0;
}

// Starts this program again as user 65534 with the name of one test function. In the child
// isRoot() is false, so the case goes on to its body instead of starting another child. Checks
// that fail here return to the case, which returns right after the call.
void runAsOrdinaryUser(const char *testFunction)
{
    // The case makes its folders in a temporary folder of nobody's own, whatever TMPDIR names:
    // one that another user made may be closed to nobody.
    QTemporaryDir temporary(QStringLiteral("/tmp/tst_KeyValueStore-XXXXXX"));
    QVERIFY(temporary.isValid());
    // QTemporaryDir makes a folder that is open to its owner alone, so it is handed to the child's
    // user before the child starts. Giving a file away takes root, which the callers check first.
    QVERIFY(::chown(QFile::encodeName(temporary.path()).constData(), 65534, 65534) == 0);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Qt takes its temporary folder from TMPDIR, so the child's own QTemporaryDir objects land
    // inside the folder just handed over.
    environment.insert(QStringLiteral("TMPDIR"), temporary.path());
    QProcess child;
    child.setProcessEnvironment(environment);
    // Errors and results arrive in one stream, so the failure messages below show all that the
    // child printed.
    child.setProcessChannelMode(QProcess::MergedChannels);
    // nobody:nogroup, with no supplementary groups.
    child.start(QStringLiteral("setpriv"),
                {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
                 QStringLiteral("--"), QCoreApplication::applicationFilePath(), QString::fromLatin1(testFunction)});
    if (!child.waitForStarted())
        QSKIP("setpriv is not available, so this case can't run as an ordinary user");
    // Two minutes, given in milliseconds. If they run out, the QProcess destructor kills the
    // child.
    QVERIFY2(child.waitForFinished(120000), "the case run as nobody did not finish");
    const QByteArray output = child.readAll();
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
    // QtTest's exit code counts failures, so a child that skipped its case also exits with 0. The
    // output is searched for SKIP to tell the two apart.
    QVERIFY2(output.contains("PASS   : tst_KeyValueStore::") && !output.contains("SKIP"), output.constData());
}

} // namespace

// QtTest runs the private slots as cases. A slot whose name ends in _data fills the table for the
// slot without that ending, which then runs once for each row. The cases make temporary folders of
// their own, but the standard store and StoreStatus belong to the process, so a case that uses
// them sets the location or clears the reason before it checks anything.
class tst_KeyValueStore : public QObject
{
    Q_OBJECT
private slots:
    void valuesKeepTheirKindAcrossLaunches_data();
    void valuesKeepTheirKindAcrossLaunches();
    void laterWritesReplaceEarlierOnes();
    void madeBytesAreStoredOrKeepTheEarlierValue();
    void standardStoreFollowsItsLocation();
    void handSetSettingsAreReadAndNeverWritten();
    void earlierBuildsDataIsBroughtOverOnce();
    void unreadableSettingsFileIsReportedAndLeftAlone_data();
    void unreadableSettingsFileIsReportedAndLeftAlone();
    void damagedDatabaseIsMovedAsideWhole_data();
    void damagedDatabaseIsMovedAsideWhole();
    void lockedFileIsReportedAndWrittenAtTheNextChange();
    void pendingWritesAreRetriedAtTheEnd();
    void readOnlyFolderIsReportedAndWrittenLater_data();
    void readOnlyFolderIsReportedAndWrittenLater();
    void unwritableFileIsReported();
    void diskRefusingTheWriteIsReported();
    void standardStoreFailuresReachTheStatus();
    void emptyValueOfAnEarlierBuildIsWrittenBackAndLaterChangesToo();
    void aValueTheDatabaseRefusesLeavesTheOthersWritten();
    void aDatabaseMovedOrRemovedWhileOpenIsAFailedWrite_data();
    void aDatabaseMovedOrRemovedWhileOpenIsAFailedWrite();
    void rowsOfAKindTheAppDoesNotWriteAreReported_data();
    void rowsOfAKindTheAppDoesNotWriteAreReported();
};

void tst_KeyValueStore::valuesKeepTheirKindAcrossLaunches_data()
{
    QTest::addColumn<QVariant>("value");
    // The length is given because of the null inside: 9 characters of JSON, the null and the 0xff
    // byte make 11.
    QTest::newRow("bytes, not all text") << QVariant(QByteArray("[{\"a\":1}]\0\xff", 11));
    QTest::newRow("empty bytes") << QVariant(QByteArray(""));
    // A null QByteArray equals an empty one, so this row asks the same as the one above: the key
    // is there, its kind is bytes and its length is zero.
    QTest::newRow("null bytes") << QVariant(QByteArray());
    QTest::newRow("empty text") << QVariant(QString(""));
    QTest::newRow("text") << QVariant(QStringLiteral("dark ☾, \"quoted\""));
    QTest::newRow("integer") << QVariant(3);
    // 2 to the 40th is 1,099,511,627,776, past what an int holds, so it must come back as a
    // qlonglong and uncut.
    QTest::newRow("large integer") << QVariant(qlonglong(1) << 40);
    QTest::newRow("real") << QVariant(0.1);
    QTest::newRow("boolean") << QVariant(true);
    // The comma inside the first text catches a list stored by joining: "a,b,c" would come back as
    // three texts instead of two.
    QTest::newRow("text list") << QVariant(QStringList{QStringLiteral("a,b"), QStringLiteral("c")});
}

// Three stores over one file stand for three launches. The first is closed without waiting for its
// write, so the case also relies on closing to write what is pending.
void tst_KeyValueStore::valuesKeepTheirKindAcrossLaunches()
{
    QFETCH(QVariant, value);
    QTemporaryDir dir;
    {
        KeyValueStore store(dir.filePath("s.db"));
        store.setValue("quivenda_key", value);
        QCOMPARE(store.value("quivenda_key"), value);
    }
    {
        KeyValueStore reopened(dir.filePath("s.db"));
        QCOMPARE(reopened.value("quivenda_key"), value);
        // QVariant compares numbers by value whatever their type, so the check above would accept
        // 3 as a qlonglong. The type is therefore compared on its own.
        QCOMPARE(reopened.value("quivenda_key").metaType(), value.metaType());
        // data() answers for bytes and string() for text, without converting: for the integer row
        // both must be empty.
        QCOMPARE(reopened.data("quivenda_key").has_value(), value.metaType().id() == QMetaType::QByteArray);
        QCOMPARE(reopened.string("quivenda_key").has_value(), value.metaType().id() == QMetaType::QString);
        // What was read back is written back as it is, and a later change goes in after it.
        QSignalSpy failures(&reopened, &KeyValueStore::writeFailed);
        reopened.setValue("quivenda_key_copy", reopened.value("quivenda_key"));
        QVERIFY(reopened.waitForPendingWrites());
        reopened.setValue("quivenda_later", 1);
        QVERIFY(reopened.waitForPendingWrites());
        // A failure signal queued to this thread arrives during this call; without it the count
        // could be taken too early.
        QCoreApplication::processEvents();
        QCOMPARE(failures.count(), 0);
    }
    const KeyValueStore again(dir.filePath("s.db"));
    QCOMPARE(again.value("quivenda_key_copy"), value);
    QCOMPARE(again.value("quivenda_key_copy").metaType(), value.metaType());
    QCOMPARE(again.value("quivenda_later").toInt(), 1);
}

void tst_KeyValueStore::laterWritesReplaceEarlierOnes()
{
    QTemporaryDir dir;
    {
        KeyValueStore store(dir.filePath("s.db"));
        store.setValue("kept", QByteArray("old"));
        store.setValue("gone", QStringLiteral("x"));
        // The first values are in the file from here on, so the changes below must replace and
        // delete existing rows, not just drop waiting writes.
        QVERIFY(store.waitForPendingWrites());
        // Writes 0 to 99 in quick succession. However they are grouped, 99 must be what remains.
        for (int i = 0; i < 100; ++i)
            store.setValue("kept", QByteArray::number(i));
        store.remove("gone");
        store.setValue("new", QStringLiteral("y"));
        // Read from the open store while writes may still be waiting: it must answer with the
        // latest change, and the removed key must already be gone.
        QCOMPARE(store.data("kept"), QByteArray("99"));
        QVERIFY(!store.contains("gone"));
    }
    const KeyValueStore reopened(dir.filePath("s.db"));
    QCOMPARE(reopened.data("kept"), QByteArray("99"));
    QVERIFY(!reopened.contains("gone"));
    QCOMPARE(reopened.string("new"), QStringLiteral("y"));
}

// setData takes a function that makes the bytes. When it makes none, the earlier value stays, and
// a key that had no value still has none.
void tst_KeyValueStore::madeBytesAreStoredOrKeepTheEarlierValue()
{
    QTemporaryDir dir;
    KeyValueStore store(dir.filePath("s.db"));
    store.setData("list", [] { return std::optional<QByteArray>("[1]"); });
    QCOMPARE(store.data("list"), QByteArray("[1]"));
    store.setData("list", [] { return std::optional<QByteArray>(); });
    QCOMPARE(store.data("list"), QByteArray("[1]"));
    store.setData("never", [] { return std::optional<QByteArray>(); });
    QVERIFY(!store.contains("never"));
    // Making nothing must not count as a failed or waiting write.
    QVERIFY(store.waitForPendingWrites());

    // Two writes that wait together: when the later makes nothing, the earlier is stored.
    WriteLock lock(store.filePath());
    store.setData("list", [] { return std::optional<QByteArray>("[2]"); });
    store.setData("list", [] { return std::optional<QByteArray>(); });
    // False while the lock is held, which shows that neither write has gone through and that both
    // are waiting.
    QVERIFY(!store.waitForPendingWrites());
    lock.release();
    QVERIFY(store.waitForPendingWrites());
    const KeyValueStore reopened(store.filePath());
    // Not "[1]", which was already in the file: the empty result must fall back to the write
    // waiting before it, not cancel it.
    QCOMPARE(reopened.data("list"), QByteArray("[2]"));
    QVERIFY(!reopened.contains("never"));
}

// Moves the standard store between two folders. A key written in the first must be absent in the
// second and found again on return, with no explicit wait before the switch.
void tst_KeyValueStore::standardStoreFollowsItsLocation()
{
    QTemporaryDir first;
    QTemporaryDir second;
    KeyValueStore::setStandardLocation(first.path());
    KeyValueStore::standard().setValue("k", QByteArray("1"));
    QCOMPARE(KeyValueStore::standard().filePath(), first.filePath(KeyValueStore::databaseFileName));
    KeyValueStore::setStandardLocation(second.path());
    QVERIFY(!KeyValueStore::standard().contains("k"));
    KeyValueStore::setStandardLocation(first.path());
    QVERIFY(KeyValueStore::standard().contains("k"));
    QCOMPARE(KeyValueStore::standard().settingsFilePath(), first.filePath(KeyValueStore::settingsFileName));
}

void tst_KeyValueStore::handSetSettingsAreReadAndNeverWritten()
{
    QTemporaryDir dir;
    const QString settingsPath = dir.filePath("Quivenda.conf");
    // Written by hand: a comment, spacing, a value that QSettings reads as text.
    writeFile(settingsPath, "; by hand\n[General]\nquivenda_link_maker_website = https://example.org/q\n"
                            "quivenda_photo_library_folder=/home/me/Films\n\n[Ads]\nfillRate=0.25\n");
    // Taken before a store opens the file, so that a change made merely by opening it shows as
    // well.
    const QByteArray before = contentsOf(settingsPath);
    {
        KeyValueStore store(dir.filePath("Quivenda.db"), settingsPath);
        QCOMPARE(store.string(kLink), QStringLiteral("https://example.org/q"));
        QCOMPARE(store.string("quivenda_photo_library_folder"), QStringLiteral("/home/me/Films"));
        // QSettings reads the key fillRate of section [Ads] as Ads/fillRate, and a hand-written
        // number comes as text, so it is compared as text.
        QCOMPARE(store.value("Ads/fillRate").toString(), QStringLiteral("0.25"));
        store.setValue(kTheme, QStringLiteral("dark"));
        store.setValue(kList, QByteArray("[]"));
    }
    // QSettings keeps neither the comment nor the spacing around the equals sign when it saves, so
    // equal bytes show that nothing was saved through it.
    QCOMPARE(contentsOf(settingsPath), before);
    // Opened without the settings path, so the value can have come from the database alone.
    QCOMPARE(KeyValueStore(dir.filePath("Quivenda.db")).string(kTheme), QStringLiteral("dark"));
}

void tst_KeyValueStore::earlierBuildsDataIsBroughtOverOnce()
{
    QTemporaryDir dir;
    const QString settingsPath = dir.filePath("Quivenda.conf");
    const QString databasePath = dir.filePath("Quivenda.db");
    writeEarlierBuildsSettings(settingsPath);
    const QByteArray before = contentsOf(settingsPath);
    // The time is kept along with the bytes, because a rewrite with the same content would pass a
    // comparison of bytes.
    const QDateTime modified = QFileInfo(settingsPath).lastModified();
    {
        KeyValueStore store(databasePath, settingsPath);
        QCOMPARE(store.data(kList), kStoredList);
        QCOMPARE(store.data(kBackup), QByteArray("[{\"id\":"));
        QCOMPARE(store.string(kBackup + QStringLiteral("_2")), QStringLiteral("[]"));
        QCOMPARE(store.string(kTheme), QStringLiteral("dark"));
        // The settings file holds the 3 as text, so the number is compared after conversion and
        // its type is left open.
        QCOMPARE(store.value(kTracking).toInt(), 3);
        QCOMPARE(store.string(kLink), QStringLiteral("https://example.org/quivenda"));
    }
    // In the database, byte for byte, without the settings file.
    {
        // With no settings path given, whatever this store finds must have been brought into the
        // database.
        const KeyValueStore databaseOnly(databasePath);
        QCOMPARE(databaseOnly.data(kList), kStoredList);
        QCOMPARE(databaseOnly.data(kBackup), QByteArray("[{\"id\":"));
        QCOMPARE(databaseOnly.string(kTheme), QStringLiteral("dark"));
        QVERIFY(!databaseOnly.contains(kLink));
    }
    QCOMPARE(contentsOf(settingsPath), before);
    QCOMPARE(QFileInfo(settingsPath).lastModified(), modified);

    // Later starts take the app's keys from the database only, even once they are removed.
    QSettings(settingsPath, QSettings::NativeFormat).setValue(kTheme, QStringLiteral("light"));
    {
        KeyValueStore store(databasePath, settingsPath);
        // The settings file now says "light", so "dark" shows that the database is the one asked.
        QCOMPARE(store.string(kTheme), QStringLiteral("dark"));
        store.remove(kTheme);
        store.remove(kList);
    }
    // The settings file still holds both removed keys. A store that fell back to it, or brought it
    // over again, would make them reappear here.
    const KeyValueStore store(databasePath, settingsPath);
    QVERIFY(!store.contains(kTheme));
    QVERIFY(!store.contains(kList));
    QCOMPARE(store.string(kLink), QStringLiteral("https://example.org/quivenda"));
}

void tst_KeyValueStore::unreadableSettingsFileIsReportedAndLeftAlone_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    // Words the reported reason must hold for that row, besides the path of the file.
    QTest::addColumn<QString>("reasonNames");
    // QSettings then reads no key at all.
    QTest::newRow("a stray quote line before the list") << QByteArray() << QByteArray("\"\n") << QString();
    // QSettings reports no fault and reads the lines after it, the list among them, as part
    // of that address.
    QTest::newRow("a hand-set address whose quote is never closed")
        << kLink.toLatin1() + '=' << kLink.toLatin1() + "=\"" << QStringLiteral("project list");
}

void tst_KeyValueStore::unreadableSettingsFileIsReportedAndLeftAlone()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QString, reasonNames);
    QTemporaryDir dir;
    const QString settingsPath = dir.filePath("Quivenda.conf");
    writeEarlierBuildsSettings(settingsPath);
    QByteArray damaged = contentsOf(settingsPath);
    // A row with nothing to search for has its damage put at the front of the file; otherwise the
    // text is replaced where it stands, after checking that it is there.
    if (before.isEmpty()) {
        damaged.prepend(after);
    } else {
        QVERIFY(damaged.contains(before));
        damaged.replace(before, after);
    }
    writeFile(settingsPath, damaged);
    // Makes sure that the damage works: if QSettings could still read the list, the rest of the
    // case would test nothing.
    QVERIFY(!QSettings(settingsPath, QSettings::NativeFormat).contains(kList));

    KeyValueStore store(dir.filePath("Quivenda.db"), settingsPath);
    // The spy can't be attached before the constructor has run, so the case relies on the store
    // telling of the problem later, from the event loop.
    QSignalSpy problems(&store, &KeyValueStore::startProblemFound);
    QSignalSpy failures(&store, &KeyValueStore::writeFailed);
    QVERIFY(problems.wait(5000));
    const QString reason = problems.first().first().toString();
    QVERIFY2(reason.contains(QDir::toNativeSeparators(settingsPath)) && reason.contains("left as it was")
                 && reason.contains(reasonNames) && reason.at(0).isUpper(),
             qPrintable(reason));
    QVERIFY(!store.contains(kList));
    store.setValue(kTheme, QStringLiteral("light"));
    QVERIFY(store.waitForPendingWrites());
    // Compared after a successful write, so neither the start nor the later change may have
    // touched the damaged file.
    QCOMPARE(contentsOf(settingsPath), damaged);
    QCOMPARE(failures.count(), 0);
}

void tst_KeyValueStore::damagedDatabaseIsMovedAsideWhole_data()
{
    // The names are matched in the case itself, where any other than head, zeroed and text damages
    // a page inside.
    QTest::addColumn<QString>("damage");
    QTest::newRow("random bytes at its head") << "head";
    QTest::newRow("zeroed first block") << "zeroed";
    QTest::newRow("a text file") << "text";
    QTest::newRow("a damaged page inside") << "page";
}

void tst_KeyValueStore::damagedDatabaseIsMovedAsideWhole()
{
    QFETCH(QString, damage);
    QTemporaryDir dir;
    const QString databasePath = dir.filePath("Quivenda.db");
    const QString settingsPath = dir.filePath("Quivenda.conf");
    writeEarlierBuildsSettings(settingsPath);
    {
        KeyValueStore store(databasePath, settingsPath);
        // The value spans about 73 pages of 4096 bytes, so the file has inner pages to damage. The
        // old settings file is brought over in this same launch.
        store.setValue("big", QByteArray(300000, 'b'));
    }
    QByteArray bytes = contentsOf(databasePath);
    // More than 65,536 bytes, so overwriting bytes 4096 to 8191 in the page row stays well inside
    // the file. That row leaves the first page whole, so the file still starts as a database and
    // the fault lies further in.
    QVERIFY(bytes.size() > 16 * 4096);
    if (damage == "head") {
        // An SQLite file starts with a header of 100 bytes, and this overwrites all of it.
        for (int i = 0; i < 100; ++i)
            bytes[i] = char(QRandomGenerator::global()->bounded(256));
    } else if (damage == "zeroed") {
        bytes.replace(0, 4096, QByteArray(4096, '\0'));
    } else if (damage == "text") {
        bytes = "These are my notes, not a database.\n";
    } else {
        // A page of the table's tree, among the value's overflow pages.
        bytes.replace(4096, 4096, QByteArray(4096, '\xab'));
    }
    QStringList earlier;
    // The store and spy live inside the loop body, so the first round's store is closed before the
    // second round overwrites its database.
    for (int round = 1; round <= 2; ++round) {
        // The second round finds the same damage in the file made after the first.
        writeFile(databasePath, bytes);
        KeyValueStore store(databasePath, settingsPath);
        QSignalSpy problems(&store, &KeyValueStore::startProblemFound);
        QVERIFY(problems.wait(5000));
        const QString reason = problems.first().first().toString();
        QVERIFY2(reason.startsWith("The file "), qPrintable(reason));
        // Started empty: neither the damaged rows nor the old settings file's values.
        QVERIFY(!store.contains("big"));
        // The settings file still holds the earlier build's list. Bringing it over again because
        // the database is new would replace lost data with outdated data.
        QVERIFY(!store.contains(kList));
        QCOMPARE(store.string(kLink), QStringLiteral("https://example.org/quivenda"));

        // Moved whole, under a new name each time; nothing overwritten.
        const QStringList moved = QDir(dir.path()).entryList({"Quivenda-damaged-*.db"}, QDir::Files, QDir::Name);
        // One file after the first round and two after the second. Both rounds use the same bytes,
        // so every moved file is compared with them.
        QCOMPARE(moved.size(), round);
        for (const QString &name : moved) {
            QCOMPARE(contentsOf(dir.filePath(name)), bytes);
            // The reason has to name the file moved in this round, the one not yet in `earlier`.
            if (!earlier.contains(name))
                QVERIFY2(reason.contains(QDir::toNativeSeparators(dir.filePath(name))), qPrintable(reason));
        }
        earlier = moved;

        store.setValue("after", round);
        QVERIFY(store.waitForPendingWrites());
        // Read through a second store while the first is still open, which shows that the new file
        // is in use and holds the value.
        QCOMPARE(KeyValueStore(databasePath).value("after").toInt(), round);
    }
}

void tst_KeyValueStore::lockedFileIsReportedAndWrittenAtTheNextChange()
{
    QTemporaryDir dir;
    KeyValueStore store(dir.filePath("s.db"));
    store.setValue("first", 1);
    // The database is made and written before the lock is taken, so the next failure can come from
    // the lock alone.
    QVERIFY(store.waitForPendingWrites());

    QSignalSpy failures(&store, &KeyValueStore::writeFailed);
    WriteLock lock(store.filePath());
    store.setValue("k", QStringLiteral("v"));
    // This wait has to be longer than the store's own attempt to get the lock, or the signal would
    // come too late.
    QVERIFY(failures.wait(10000));
    QVERIFY2(failures.first().first().toString().contains("another program"),
             qPrintable(failures.first().first().toString()));
    // A failed write doesn't take the value back: the store answers with it, and the wait below
    // still finds it pending.
    QCOMPARE(store.string("k"), QStringLiteral("v"));
    QVERIFY(!store.waitForPendingWrites());

    lock.release();
    // A change to another key must carry the waiting one along, so both are expected in the file
    // afterwards.
    store.setValue("other", 2);
    QVERIFY(store.waitForPendingWrites());
    const KeyValueStore reopened(store.filePath());
    QCOMPARE(reopened.string("k"), QStringLiteral("v"));
    QCOMPARE(reopened.value("other").toInt(), 2);
}

void tst_KeyValueStore::pendingWritesAreRetriedAtTheEnd()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("s.db");
    {
        KeyValueStore store(path);
        store.setValue("first", 1);
        QVERIFY(store.waitForPendingWrites());
        WriteLock lock(path);
        QSignalSpy failures(&store, &KeyValueStore::writeFailed);
        store.setValue("last", 2);
        // Waiting for the failure makes sure that the write was tried and refused under the lock,
        // and is not merely late.
        QVERIFY(failures.wait(10000));
        // The store is destroyed at the end of this block. No change follows the release, so the
        // attempt made on closing is the one that must write the value.
        lock.release();
    }
    QCOMPARE(KeyValueStore(path).value("last").toInt(), 2);
}

void tst_KeyValueStore::readOnlyFolderIsReportedAndWrittenLater_data()
{
    QTest::addColumn<bool>("hasDatabase");
    // Here the list comes from the database; in the row below there is none yet, so it must be
    // read from the settings file while nothing can be brought over.
    QTest::newRow("database already there") << true;
    QTest::newRow("first start, only the old settings file") << false;
}

void tst_KeyValueStore::readOnlyFolderIsReportedAndWrittenLater()
{
    // Checked before any folder is made; the child does the whole case and the parent just reports
    // on it.
    if (isRoot()) {
        runAsOrdinaryUser("readOnlyFolderIsReportedAndWrittenLater");
        return;
    }
    QFETCH(bool, hasDatabase);
    QTemporaryDir dir;
    const QString databasePath = dir.filePath("Quivenda.db");
    const QString settingsPath = dir.filePath("Quivenda.conf");
    writeEarlierBuildsSettings(settingsPath);
    if (hasDatabase)
        KeyValueStore(databasePath, settingsPath).setValue("before", 1);
    // Without write permission on the folder, existing files can be read but none can be made in
    // it, neither a database nor the files SQLite puts beside one.
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    {
        KeyValueStore store(databasePath, settingsPath);
        QSignalSpy failures(&store, &KeyValueStore::writeFailed);
        QCOMPARE(store.data(kList), kStoredList);
        store.setValue(kTheme, QStringLiteral("light"));
        QVERIFY(failures.wait(10000));
        // More than one failure may be reported by now, so the latest is looked at.
        QVERIFY2(failures.last().first().toString().contains("can't be written"),
                 qPrintable(failures.last().first().toString()));
        QCOMPARE(store.string(kTheme), QStringLiteral("light"));
        QVERIFY(!store.waitForPendingWrites());

        // The same store stays open, so it has to recover without a restart. The permission is
        // also needed for QTemporaryDir to delete the folder's content at the end.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        store.setValue("after", 2);
        QVERIFY(store.waitForPendingWrites());
    }
    const KeyValueStore reopened(databasePath);
    QCOMPARE(reopened.string(kTheme), QStringLiteral("light"));
    QCOMPARE(reopened.value("after").toInt(), 2);
    // Holds in both rows: in the first-start row, the list could not be brought over until the
    // folder became writable.
    QCOMPARE(reopened.data(kList), kStoredList);
    // The key was set just in the row that began with a database, so this also shows that its rows
    // were kept.
    QCOMPARE(reopened.contains("before"), hasDatabase);
}

void tst_KeyValueStore::unwritableFileIsReported()
{
    if (isRoot()) {
        runAsOrdinaryUser("unwritableFileIsReported");
        return;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("s.db");
    // The temporary store is closed at the end of the statement, so the file is complete before
    // its permissions change.
    KeyValueStore(path).setValue("before", 1);
    // Here the file itself is read-only while its folder stays writable, the reverse of the case
    // above.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
    KeyValueStore store(path);
    QSignalSpy failures(&store, &KeyValueStore::writeFailed);
    QCOMPARE(store.value("before").toInt(), 1);
    store.setValue("k", 2);
    QVERIFY(failures.wait(10000));
    QVERIFY2(failures.first().first().toString().contains("can't be written"),
             qPrintable(failures.first().first().toString()));
    QCOMPARE(store.value("k").toInt(), 2);

    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    // Takes the place of the 2 that was waiting: the file must end up with 3.
    store.setValue("k", 3);
    QVERIFY(store.waitForPendingWrites());
    QCOMPARE(KeyValueStore(path).value("k").toInt(), 3);
}

void tst_KeyValueStore::diskRefusingTheWriteIsReported()
{
    // The case runs again with a small limit on file sizes, which makes the disk refuse
    // a large commit the way a full one would.
    if (!qEnvironmentVariableIsSet("QUIVENDA_TEST_FILE_SIZE_LIMITED")) {
        QProcess child;
        child.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Tells the child that the limit is in place, so it goes on to the body instead of
        // starting yet another child.
        environment.insert("QUIVENDA_TEST_FILE_SIZE_LIMITED", "1");
        child.setProcessEnvironment(environment);
        // The soft limit is 262,144 bytes, while the hard limit stays unlimited so that the child
        // can lift the soft one itself later on.
        child.start(QStringLiteral("prlimit"), {QStringLiteral("--fsize=262144:unlimited"), QStringLiteral("--"),
                                                QCoreApplication::applicationFilePath(),
                                                QStringLiteral("diskRefusingTheWriteIsReported")});
        if (!child.waitForStarted())
            QSKIP("prlimit is not available");
        QVERIFY2(child.waitForFinished(60000), "the limited case did not finish");
        const QByteArray output = child.readAll();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
        return;
    }
    // Past the limit a write fails instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    QTemporaryDir dir;
    KeyValueStore store(dir.filePath("s.db"));
    store.setValue("small", 1);
    QVERIFY(store.waitForPendingWrites());
    QSignalSpy failures(&store, &KeyValueStore::writeFailed);
    // 1,048,576 bytes, four times the limit, while the small value before it fits.
    store.setValue("large", QByteArray(1 << 20, 'x'));
    QVERIFY(failures.wait(10000));
    QVERIFY2(failures.first().first().toString().contains("disk"), qPrintable(failures.first().first().toString()));
    QCOMPARE(store.data("large")->size(), 1 << 20);

    rlimit limit{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &limit), 0);
    // A process may raise its soft limit up to the hard one without special rights. This plays the
    // part of space being freed on the disk.
    limit.rlim_cur = limit.rlim_max;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
    // The small change must take the large value that was waiting with it.
    store.setValue("small", 2);
    QVERIFY(store.waitForPendingWrites());
    const KeyValueStore reopened(store.filePath());
    QCOMPARE(reopened.data("large")->size(), 1 << 20);
    QCOMPARE(reopened.value("small").toInt(), 2);
}

void tst_KeyValueStore::standardStoreFailuresReachTheStatus()
{
    QTemporaryDir dir;
    // A folder where the database file should be: it can't be opened, even by root.
    QVERIFY(QDir(dir.path()).mkpath(KeyValueStore::databaseFileName));
    // Clears any reason left by an earlier case, since the status is shared by the process and the
    // spy waits for a change of it.
    StoreStatus::shared().acknowledge();
    // Attached before the location changes, so a failure told while the standard store opens is
    // caught too.
    QSignalSpy changes(&StoreStatus::shared(), &StoreStatus::failureReasonChanged);
    KeyValueStore::setStandardLocation(dir.path());
    KeyValueStore::standard().setValue(kTheme, QStringLiteral("dark"));
    QVERIFY(changes.wait(5000));
    QVERIFY2(StoreStatus::shared().failureReason().contains(dir.filePath(KeyValueStore::databaseFileName)),
             qPrintable(StoreStatus::shared().failureReason()));
    StoreStatus::shared().acknowledge();
    QVERIFY(StoreStatus::shared().failureReason().isEmpty());
}

void tst_KeyValueStore::emptyValueOfAnEarlierBuildIsWrittenBackAndLaterChangesToo()
{
    QTemporaryDir dir;
    const QString settingsPath = dir.filePath("Quivenda.conf");
    const QString databasePath = dir.filePath("Quivenda.db");
    // The list key is present with nothing after its equals sign, which is not the same as a
    // missing key.
    writeFile(settingsPath, "[General]\nquivenda_saved_projects_v5=\nquivenda_theme_mode=dark\n");
    // Kept outside the block so that later launches are compared with exactly what the first one
    // gave, whatever kind that was.
    QVariant brought;
    {
        KeyValueStore store(databasePath, settingsPath);
        QSignalSpy failures(&store, &KeyValueStore::writeFailed);
        QVERIFY(store.contains(kList));
        brought = store.value(kList);
        QVERIFY(brought.toByteArray().isEmpty());
        QVERIFY(store.waitForPendingWrites());
    }
    for (int launch = 1; launch <= 2; ++launch) {
        KeyValueStore store(databasePath, settingsPath);
        QSignalSpy failures(&store, &KeyValueStore::writeFailed);
        QCOMPARE(store.value(kList), brought);
        // As the project list backs up an entry it can't decode, then stores the list.
        store.setValue(kBackup, store.value(kList));
        store.setValue(kList, QByteArray("[]"));
        QVERIFY(store.waitForPendingWrites());
        // One more change after the empty value was written back: an entry that could not be
        // stored would show up again here as a failure.
        store.setValue(kTheme, QStringLiteral("light"));
        QVERIFY(store.waitForPendingWrites());
        QCoreApplication::processEvents();
        QCOMPARE(failures.count(), 0);
        // Puts the empty value back, written as the store closes, so the second launch starts from
        // the same state as the first.
        store.setValue(kList, brought);
    }
    const KeyValueStore reopened(databasePath);
    QCOMPARE(reopened.value(kBackup), brought);
    QCOMPARE(reopened.string(kTheme), QStringLiteral("light"));
}

void tst_KeyValueStore::aValueTheDatabaseRefusesLeavesTheOthersWritten()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("s.db");
    {
        KeyValueStore store(path);
        // This first write makes the table that the trigger below is attached to.
        store.setValue("first", 1);
    }
    // The database itself refuses one key, as it would a value it can't hold.
    onAConnectionOfItsOwn(path, [](QSqlQuery &query) {
        // ABORT undoes the one insert and leaves the transaction open, so the store can go on with
        // the other keys in it.
        QVERIFY(query.exec("CREATE TRIGGER refuse BEFORE INSERT ON store WHEN NEW.key = 'refused' "
                           "BEGIN SELECT RAISE(ABORT, 'this value is refused'); END"));
    });
    KeyValueStore store(path);
    QSignalSpy failures(&store, &KeyValueStore::writeFailed);
    // Set before the accepted key, so that the store has to get past the refusal.
    store.setValue("refused", 2);
    store.setValue("kept", 3);
    QVERIFY(!store.waitForPendingWrites());
    QVERIFY(failures.wait(5000));
    const QString reason = failures.first().first().toString();
    QVERIFY2(reason.contains("refused") && reason.contains("keeps your changes"), qPrintable(reason));
    store.setValue("later", 4);
    // Still false because the refused value goes on waiting, although "later" itself is written,
    // as the reopened store shows.
    QVERIFY(!store.waitForPendingWrites());
    const KeyValueStore reopened(path);
    QCOMPARE(reopened.value("kept").toInt(), 3);
    QCOMPARE(reopened.value("later").toInt(), 4);
    QVERIFY(!reopened.contains("refused"));
    QCOMPARE(store.value("refused").toInt(), 2);
}

void tst_KeyValueStore::aDatabaseMovedOrRemovedWhileOpenIsAFailedWrite_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("the database moved") << "moved";
    QTest::newRow("the database deleted") << "deleted";
    QTest::newRow("another file in its place") << "replaced";
    QTest::newRow("its folder removed") << "folder";
    // Here no file exists when the store opens, so the store has to recognise a file that it made
    // itself.
    QTest::newRow("made by the first write, then moved") << "made";
}

void tst_KeyValueStore::aDatabaseMovedOrRemovedWhileOpenIsAFailedWrite()
{
    QFETCH(QString, how);
    QTemporaryDir dir;
    // A folder inside the temporary one, so that it can be removed whole while the place for the
    // moved file remains.
    const QString folder = dir.filePath("data");
    QVERIFY(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(KeyValueStore::databaseFileName);
    const QString elsewhere = dir.filePath("moved.db");
    if (how != "made")
        KeyValueStore(path).setValue("first", 1);
    KeyValueStore store(path);
    store.setValue("second", 2);
    // Nothing is waiting from here on, so "second" is in the file before it is moved and the later
    // failure concerns "third" alone.
    QVERIFY(store.waitForPendingWrites());

    if (how == "moved" || how == "made") {
        // An open file stays usable after a rename, and SQLite would go on writing to it under its
        // new name. The store has to notice by itself that its path no longer leads there.
        QVERIFY(QFile::rename(path, elsewhere));
        // SQLite finds the write-ahead log by the database's name, so it moves along. The result
        // isn't checked, as there may be no log.
        QFile::rename(path + "-wal", elsewhere + "-wal");
    } else if (how == "deleted") {
        QVERIFY(QFile::remove(path));
    } else if (how == "replaced") {
        QVERIFY(QFile::rename(path, elsewhere));
        // A second store makes a new, valid database at the old path, so finding a file there is
        // not enough to go on writing.
        KeyValueStore(path).setValue("other", 9);
    } else {
        QVERIFY(QDir(folder).removeRecursively());
    }
    QSignalSpy failures(&store, &KeyValueStore::writeFailed);
    store.setValue("third", 3);
    QVERIFY(failures.wait(5000));
    const QString reason = failures.first().first().toString();
    QVERIFY2(reason.contains(QDir::toNativeSeparators(path)) && reason.contains("moved, replaced or deleted"),
             qPrintable(reason));
    QCOMPARE(store.value("third").toInt(), 3);
    QVERIFY(!store.waitForPendingWrites());
    // Nothing was written into a file in its place.
    if (how == "replaced")
        QVERIFY(!KeyValueStore(path).contains("third"));
    else
        QVERIFY(!QFileInfo::exists(path));

    // Continues with the same open store: once the file is back, the next change must write
    // "third" too, and "second" must have survived the move.
    if (how == "moved" || how == "made") {
        // Put back, it is written again, with what waited.
        QFile::rename(elsewhere + "-wal", path + "-wal");
        QVERIFY(QFile::rename(elsewhere, path));
        store.setValue("fourth", 4);
        QVERIFY(store.waitForPendingWrites());
        const KeyValueStore reopened(path);
        QCOMPARE(reopened.value("third").toInt(), 3);
        QCOMPARE(reopened.value("fourth").toInt(), 4);
        QCOMPARE(reopened.value("second").toInt(), 2);
    }
}

void tst_KeyValueStore::rowsOfAKindTheAppDoesNotWriteAreReported_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("kind");
    // A list of texts claiming 4,294,967,294 of them: QDataStream would reserve 96 GB.
    QTest::newRow("text list with a huge count")
        << QByteArray::fromHex("0000000b00fffffffe00000002004100000002") << "variant";
    // A text claiming 4 GB.
    QTest::newRow("text list with a huge text") << QByteArray::fromHex("0000000b0000000001fffffff000410042") << "variant";
    // A complete and valid stream, so this row must be turned away for the kind of value in it,
    // not for damaged bytes.
    QTest::newRow("a date, which the app never stores") << streamOf(QDate(2026, 12, 31)) << "variant";
    QTest::newRow("a list of values") << streamOf(QVariantList{1, QStringLiteral("a")}) << "variant";
    QTest::newRow("a map with a huge count") << QByteArray::fromHex("0000000800fffffffe") << "variant";
    QTest::newRow("an unknown kind") << QByteArray("1") << "later";
    // Starts with digits, so reading as much of it as forms a number would wrongly give 12.
    QTest::newRow("an integer that isn't one") << QByteArray("12x") << "integer";
}

void tst_KeyValueStore::rowsOfAKindTheAppDoesNotWriteAreReported()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath("s.db");
    // A comma, an empty text and a letter outside ASCII: a sound list stored beside the crafted
    // row, which must come through unchanged.
    const QStringList texts{QStringLiteral("a,b"), QString(), QStringLiteral("ĉ")};
    {
        KeyValueStore store(path);
        store.setValue("kept", texts);
        // An ordinary row for now, so that the UPDATE below has one to alter. The store is closed
        // before that happens.
        store.setValue("crafted", 1);
    }
    onAConnectionOfItsOwn(path, [&](QSqlQuery &query) {
        QVERIFY(query.prepare("UPDATE store SET value = ?, kind = ? WHERE key = 'crafted'"));
        // Bound by position: the first question mark is the value and the second the kind.
        query.addBindValue(bytes);
        query.addBindValue(kind);
        QVERIFY(query.exec());
    });
    {
        KeyValueStore store(path);
        QSignalSpy problems(&store, &KeyValueStore::startProblemFound);
        QVERIFY(problems.wait(5000));
        const QString reason = problems.first().first().toString();
        QVERIFY2(reason.contains("crafted as crafted_unreadable") && reason.at(0).isUpper(), qPrintable(reason));
        QVERIFY(!store.contains("crafted"));
        QCOMPARE(store.value("kept").toStringList(), texts);
        // The old name is free again. The value is written as the store closes and must not touch
        // the row that was set aside.
        store.setValue("crafted", 5);
    }
    // Kept byte for byte under its new name, past the app's next value under the old one,
    // and told once.
    KeyValueStore store(path);
    QSignalSpy problems(&store, &KeyValueStore::startProblemFound);
    // Passes when 300 milliseconds go by without a signal: the renamed row must not be reported
    // again at this launch.
    QVERIFY(!problems.wait(300));
    QCOMPARE(store.value("crafted").toInt(), 5);
    // Read with plain SQL, past the store, so the bytes and the kind are seen as they lie in the
    // table.
    onAConnectionOfItsOwn(path, [&](QSqlQuery &query) {
        QVERIFY(query.exec("SELECT value, kind FROM store WHERE key = 'crafted_unreadable'") && query.next());
        QCOMPARE(query.value(0).toByteArray(), bytes);
        QCOMPARE(query.value(1).toString(), kind);
    });
}

// Makes a QCoreApplication, so no display is needed. It provides the event loop the spies wait in
// and the program path the child runs use, and it takes the name of a single case from the command
// line.
QTEST_GUILESS_MAIN(tst_KeyValueStore)
#include "tst_KeyValueStore.moc"
