/*
 * Plays through quitting with the standard store: a write that succeeds, one that fails because
 * the database file is gone and is retried once it is back, and one that the user gives up on. The
 * status object is shared, so each step starts from what the step before left in it, and their
 * order matters.
 */
#include "Platform/Store/KeyValueStore.h"
#include "Platform/Store/StoreStatus.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

// What the root view asks the standard store's status when the app is about to quit.
class tst_StoreStatus : public QObject
{
    Q_OBJECT
private slots:
    void theLastWriteBeforeQuittingIsTriedAndAFailureKeepsTheAppUntilTheUserLetsGo()
    {
        QTemporaryDir dir;
        KeyValueStore::setStandardLocation(dir.path());
        StoreStatus &status = StoreStatus::shared();
        KeyValueStore::standard().setValue(QStringLiteral("quivenda_theme_mode"), QStringLiteral("dark"));
        QElapsedTimer clock;
        clock.start();
        QVERIFY(status.finishWritingBeforeQuit());
        qInfo("the last write of a change at quit: %.1f ms", clock.nsecsElapsed() / 1e6);
        QVERIFY(status.quitFailureReason().isEmpty());

        // The database moved away while the app ran: nothing can be written.
        const QString database = KeyValueStore::standard().filePath();
        QVERIFY(QFile::rename(database, dir.filePath("elsewhere.db")));
        KeyValueStore::standard().setValue(QStringLiteral("quivenda_theme_mode"), QStringLiteral("light"));
        // Set up after the value is changed, so that it counts only what the failing attempt
        // itself signals.
        QSignalSpy changes(&status, &StoreStatus::quitFailureReasonChanged);
        QVERIFY(!status.finishWritingBeforeQuit());
        QCOMPARE(changes.count(), 1);
        // An app that is quitting has no next change to wait for, so the reason must not speak of
        // one.
        QVERIFY2(status.quitFailureReason().startsWith(QStringLiteral("the file %1 ").arg(QDir::toNativeSeparators(database)))
                     && !status.quitFailureReason().contains("next change"),
                 qPrintable(status.quitFailureReason()));
        // Trying again after the file is back writes what waited.
        status.acknowledgeQuitFailure();
        QVERIFY(QFile::rename(dir.filePath("elsewhere.db"), database));
        QVERIFY(status.finishWritingBeforeQuit());
        // A second store opened on the file reads the value from there, not from the standard
        // store's memory.
        QCOMPARE(KeyValueStore(database).string(QStringLiteral("quivenda_theme_mode")), QStringLiteral("light"));

        QVERIFY(QFile::rename(database, dir.filePath("elsewhere.db")));
        KeyValueStore::standard().setValue(QStringLiteral("quivenda_theme_mode"), QStringLiteral("dark"));
        QVERIFY(!status.finishWritingBeforeQuit());
        status.quitAnyway();
        QVERIFY(status.quitFailureReason().isEmpty());
        // The file is still away, yet this must succeed now, or the user's choice to quit would be
        // blocked again.
        QVERIFY(status.finishWritingBeforeQuit());
    }
};

QTEST_GUILESS_MAIN(tst_StoreStatus)
#include "tst_StoreStatus.moc"
