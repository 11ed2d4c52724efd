/*
 * Checks that a tracking decision is read back from the store and that asking for one shows a
 * single prompt, whose answer reaches each waiting caller and is stored. The tests share one
 * database file, and init() clears the status key before each of them, so each starts undecided.
 * Expected statuses are compared as plain integers.
 */
#include "Platform/Store/KeyValueStore.h"
#include "Platform/Tracking/TrackingAuthorization.h"

#include <QtTest>

class TestTrackingAuthorization : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Declared after m_dir, so it is destroyed first and the database is closed before its folder
    // is removed.
    std::unique_ptr<KeyValueStore> m_store;

private slots:
    void init()
    {
        m_store = std::make_unique<KeyValueStore>(m_dir.filePath("store.db"));
        // The file outlives a single test, so an answer stored by one row would otherwise decide
        // the next.
        m_store->remove("Tracking/authorizationStatus");
    }

    void storedStatusIsReadBack_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("status");
        QTest::newRow("absent") << QVariant() << 0;
        QTest::newRow("restricted") << QVariant(1) << 1;
        QTest::newRow("denied") << QVariant(2) << 2;
        QTest::newRow("authorized") << QVariant(3) << 3;
        // A number that is no status, such as 9, and text that is no number both read as 0, the
        // same as an absent key.
        QTest::newRow("out of range") << QVariant(9) << 0;
        QTest::newRow("not a number") << QVariant("yes") << 0;
    }

    void storedStatusIsReadBack()
    {
        QFETCH(QVariant, stored);
        // The "absent" row holds an invalid QVariant: nothing is written and the key stays
        // missing.
        if (stored.isValid())
            m_store->setValue("Tracking/authorizationStatus", stored);
        TrackingAuthorization tracking(m_store.get());
        QTEST(int(tracking.status()), "status");
    }

    void requestPromptsAndStoresTheAnswer_data()
    {
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<int>("status");
        QTest::newRow("allow") << true << int(TrackingAuthorization::authorized);
        QTest::newRow("don't allow") << false << int(TrackingAuthorization::denied);
    }

    void requestPromptsAndStoresTheAnswer()
    {
        QFETCH(bool, allowed);
        QFETCH(int, status);
        TrackingAuthorization tracking(m_store.get());
        QList<int> answers;
        tracking.requestAuthorization([&](TrackingAuthorization::Status s) { answers << int(s); });
        QVERIFY(tracking.isPromptShown());
        tracking.requestAuthorization([&](TrackingAuthorization::Status s) { answers << int(s); });
        QCOMPARE(tracking.promptCount(), 1); // one prompt for both requests
        QVERIFY(answers.isEmpty());
        tracking.answer(allowed);
        QCOMPARE(answers, (QList<int>{status, status}));
        QVERIFY(!tracking.isPromptShown());
        tracking.answer(!allowed); // no prompt up: ignored
        // A new object on the same store has only the stored value to go by, so this shows that
        // the first answer was saved and the opposite one did not replace it.
        QCOMPARE(int(TrackingAuthorization(m_store.get()).status()), status);

        // Decided: a later request answers at once, with no prompt.
        tracking.requestAuthorization([&](TrackingAuthorization::Status s) { answers << int(s); });
        QCOMPARE(answers.size(), 3);
        QCOMPARE(tracking.promptCount(), 1);
    }
};

QTEST_MAIN(TestTrackingAuthorization)
#include "tst_TrackingAuthorization.moc"
