/*
 * Checks that stored values survive on disk with their type intact and that the standard store can
 * be moved between directories. Every test works in temporary directories of its own.
 */
#include "Platform/Store/KeyValueStore.h"

#include <QTemporaryDir>
#include <QtTest>

class TestKeyValueStore : public QObject
{
    Q_OBJECT
private slots:
    void binaryValueSurvivesReopening()
    {
        QTemporaryDir dir;
        // The length is passed because the bytes contain a zero, where a plain C string would end:
        // 9 characters of text, the zero and 0xff make 11.
        const QByteArray bytes("[{\"a\":1}]\0\xff", 11);
        {
            // The inner block destroys this store before the file is reopened, so the value has to
            // come from disk.
            KeyValueStore store(dir.filePath("s.conf"));
            store.setValue("quivenda_key", bytes);
        }
        KeyValueStore reopened(dir.filePath("s.conf"));
        QCOMPARE(reopened.data("quivenda_key"), std::optional<QByteArray>(bytes));
    }

    void typedReadsRefuseOtherKinds()
    {
        QTemporaryDir dir;
        KeyValueStore store(dir.filePath("s.conf"));
        store.setValue("text", QStringLiteral("dark"));
        store.setValue("bytes", QByteArray("dark"));
        QVERIFY(!store.data("text").has_value());
        QVERIFY(!store.string("bytes").has_value());
        QVERIFY(!store.data("absent").has_value());
        QCOMPARE(store.string("text"), std::optional<QString>(QStringLiteral("dark")));
    }

    void standardStoreFollowsItsLocation()
    {
        QTemporaryDir first;
        QTemporaryDir second;
        KeyValueStore::setStandardLocation(first.path());
        KeyValueStore::standard().setValue("k", QByteArray("1"));
        KeyValueStore::setStandardLocation(second.path());
        QVERIFY(!KeyValueStore::standard().contains("k"));
        // Going back finds the key again: switching location leaves the old file's content alone.
        KeyValueStore::setStandardLocation(first.path());
        QVERIFY(KeyValueStore::standard().contains("k"));
    }
};

QTEST_GUILESS_MAIN(TestKeyValueStore)
#include "tst_KeyValueStore.moc"
