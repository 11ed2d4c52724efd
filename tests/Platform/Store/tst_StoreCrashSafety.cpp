// Kills a process with SIGKILL at random moments while it writes a stored list of 1,000
// rich projects (about 30 MB) again and again, 30 times, and checks after each kill that
// the stored list is whole: the one written last, or the one being written, never a mix.
//
// The writing process is this executable again, started with --write-loop <folder>.
#include "Models/RecordJson.h"
#include "Platform/Store/KeyValueStore.h"
#include "Support/RichProjectList.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>

namespace {

const QString kList = QStringLiteral("quivenda_saved_projects_v5");
constexpr int kProjects = 1000;
constexpr int kKills = 30;

// Every project of a generation carries the generation's number, so a list made of two
// generations shows.
void markGeneration(QList<ProjectItem> &projects, int generation)
{
    for (ProjectItem &project : projects)
        project.durationSeconds = generation;
}

std::optional<QList<ProjectItem>> storedList(const KeyValueStore &store)
{
    const std::optional<QByteArray> bytes = store.data(kList);
    if (!bytes)
        return std::nullopt;
    return RecordJson::decode<QList<ProjectItem>>(*bytes);
}

// The writing process: writes generation after generation of the list until it is killed,
// saying on standard output when a generation starts and when it is on disk.
int writeLoop(const QString &folder)
{
    KeyValueStore store(QDir(folder).filePath(KeyValueStore::databaseFileName));
    QList<ProjectItem> projects = storedList(store).value_or(QList<ProjectItem>());
    int generation = projects.isEmpty() ? 0 : int(projects.first().durationSeconds);
    if (projects.isEmpty())
        projects = richProjectList(kProjects);
    for (;;) {
        markGeneration(projects, ++generation);
        std::printf("started %d\n", generation);
        std::fflush(stdout);
        store.setData(kList, [projects] { return RecordJson::encode(projects); });
        if (!store.waitForPendingWrites())
            return 2;
        std::printf("durable %d\n", generation);
        std::fflush(stdout);
    }
}

} // namespace

class tst_StoreCrashSafety : public QObject
{
    Q_OBJECT
private slots:
    void killedWritesLeaveTheOldOrTheNewList();
};

void tst_StoreCrashSafety::killedWritesLeaveTheOldOrTheNewList()
{
    QTemporaryDir dir;
    QList<QUuid> ids;
    int killsDuringAWrite = 0;
    int keptOld = 0;
    int keptNew = 0;
    int generationsWritten = 0;
    QElapsedTimer clock;
    clock.start();
    for (int kill = 1; kill <= kKills; ++kill) {
        QProcess writer;
        writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        writer.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--write-loop"), dir.path()});
        QVERIFY(writer.waitForStarted());
        // Wait until it writes, then let it go on for a random while: some kills land in
        // the encoding, some in the transaction, some in the checkpoint.
        int started = 0;
        int durable = 0;
        const auto readLines = [&] {
            while (writer.canReadLine()) {
                const QByteArray line = writer.readLine().trimmed();
                if (line.startsWith("started "))
                    started = line.mid(8).toInt();
                else if (line.startsWith("durable "))
                    durable = line.mid(8).toInt();
            }
        };
        while (started == 0 && writer.state() == QProcess::Running) {
            writer.waitForReadyRead(100);
            readLines();
        }
        QVERIFY2(started > 0, "the writer never started a write");
        QTest::qWait(QRandomGenerator::global()->bounded(50, 1500));
        readLines();
        writer.kill();
        QVERIFY(writer.waitForFinished(10000));
        readLines();
        QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
        if (started > durable)
            ++killsDuringAWrite;

        const KeyValueStore store(QDir(dir.path()).filePath(KeyValueStore::databaseFileName));
        const std::optional<QList<ProjectItem>> stored = storedList(store);
        if (durable == 0 && !stored && generationsWritten == 0)
            continue; // killed before its first list reached the disk: nothing stored yet
        QVERIFY2(stored, qPrintable(QStringLiteral("kill %1: the stored list does not decode").arg(kill)));
        QCOMPARE(stored->size(), kProjects);
        const int generation = int(stored->first().durationSeconds);
        for (const ProjectItem &project : *stored)
            QCOMPARE(int(project.durationSeconds), generation);
        // The last one on disk, or the one being written when the process died.
        QVERIFY2(generation >= durable && generation <= started,
                 qPrintable(QStringLiteral("kill %1: generation %2 stored, %3 reported durable, %4 started")
                                .arg(kill).arg(generation).arg(durable).arg(started)));
        if (started > durable)
            ++(generation == started ? keptNew : keptOld);
        QList<QUuid> storedIds;
        for (const ProjectItem &project : *stored)
            storedIds.append(project.id);
        if (ids.isEmpty())
            ids = storedIds;
        QCOMPARE(storedIds, ids);
        generationsWritten = generation;
    }
    qInfo("%d kills, %d of them with a write in flight (after which the old list was found %d times, "
          "the new one %d times); %d generations of the list written in %.1f s",
          kKills, killsDuringAWrite, keptOld, keptNew, generationsWritten, clock.elapsed() / 1000.0);
    QVERIFY2(killsDuringAWrite > kKills / 2, "too few kills landed during a write to prove anything");
}

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--write-loop") == 0)
        return writeLoop(QString::fromLocal8Bit(argv[2]));
    tst_StoreCrashSafety test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_StoreCrashSafety.moc"
