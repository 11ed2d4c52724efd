/*
 * Checks that a theme choice goes through a ThemeManager into a key-value store and comes back as
 * a mode, an optional colour scheme and a dark flag. init() gives each test function and each data
 * row a new folder and database path, so no choice leaks from one to the next. Most tests build a
 * store on that path and then a manager over it, in that order, so the store outlives the manager.
 * What was really written is checked by opening another store on the same path.
 */
#include "Platform/Store/KeyValueStore.h"
#include "Services/ThemeManager.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class TestThemeManager : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Replacing the old QTemporaryDir destroys it, which also deletes its folder and the
        // database in it.
        m_dir.emplace();
        QVERIFY(m_dir->isValid());
        m_path = m_dir->filePath(QStringLiteral("store.db"));
    }

    void freshInstallReadsLightAndStoresNothing()
    {
        KeyValueStore store(m_path);
        ThemeManager manager(store);
        QCOMPARE(manager.themeMode(), QStringLiteral("light"));
        QCOMPARE(manager.colorScheme(), ThemeManager::ColorScheme::light);
        QCOMPARE(manager.colorSchemeName(), QStringLiteral("light"));
        QVERIFY(!manager.isDark());
        QVERIFY(!store.contains(ThemeManager::storageKey));
        // Read through a second store, so a default written to the file by mere reading would show
        // up here.
        QVERIFY(!KeyValueStore(m_path).contains(ThemeManager::storageKey));
    }

    void choiceOutlivesTheProcess()
    {
        {
            KeyValueStore store(m_path);
            ThemeManager(store).setThemeMode(QStringLiteral("dark"));
        }
        // The first store was closed by the end of the block, so this one starts from the file
        // alone, as after a restart.
        KeyValueStore reopened(m_path);
        ThemeManager manager(reopened);
        QCOMPARE(manager.themeMode(), QStringLiteral("dark"));
        QCOMPARE(manager.colorScheme(), ThemeManager::ColorScheme::dark);
        QVERIFY(manager.isDark());
    }

    void mapping_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("scheme");

        QTest::newRow("dark") << "dark" << "dark";
        QTest::newRow("light") << "light" << "light";
        // An empty scheme means "no fixed scheme": mapping() then expects colorScheme() to hold no
        // value.
        QTest::newRow("system follows the desktop") << "system" << "";
        QTest::newRow("comparison is case-sensitive") << "Dark" << "";
        QTest::newRow("no trimming") << " dark" << "";
        QTest::newRow("empty text") << "" << "";
    }

    void mapping()
    {
        QFETCH(QString, stored);
        QFETCH(QString, scheme);

        KeyValueStore store(m_path);
        ThemeManager manager(store);
        manager.setThemeMode(stored);
        QCOMPARE(manager.colorSchemeName(), scheme);
        QCOMPARE(manager.colorScheme().has_value(), !scheme.isEmpty());
        // An unknown value stays in the store as written.
        QCOMPARE(KeyValueStore(m_path).string(ThemeManager::storageKey), stored);
    }

    void followingTheDesktopUsesItsAppearance_data()
    {
        QTest::addColumn<QByteArray>("desktop");
        QTest::addColumn<bool>("dark");
        QTest::newRow("dark desktop") << QByteArray("dark") << true;
        QTest::newRow("light desktop") << QByteArray("light") << false;
    }

    void followingTheDesktopUsesItsAppearance()
    {
        QFETCH(QByteArray, desktop);
        QFETCH(bool, dark);

        // Set before the manager is made, so it is in place whenever the manager reads it.
        qputenv("QUIVENDA_APPEARANCE", desktop);
        KeyValueStore store(m_path);
        ThemeManager manager(store);
        manager.setThemeMode(QStringLiteral("system"));
        QCOMPARE(manager.isDark(), dark);
        // A stored choice wins over the desktop.
        manager.setThemeMode(dark ? QStringLiteral("light") : QStringLiteral("dark"));
        QCOMPARE(manager.isDark(), !dark);
        qunsetenv("QUIVENDA_APPEARANCE");
    }

    void writingAnnouncesNothing()
    {
        KeyValueStore store(m_path);
        ThemeManager manager(store);
        const QMetaObject *meta = manager.metaObject();
        const QMetaProperty property = meta->property(meta->indexOfProperty("themeMode"));
        QVERIFY(property.isValid());
        QVERIFY(!property.hasNotifySignal());
        // No signal of the manager fires on a write either.
        QList<QSignalSpy *> spies;
        // Starting at methodOffset() leaves out the signals inherited from QObject, such as
        // destroyed().
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            if (meta->method(i).methodType() == QMetaMethod::Signal)
                spies << new QSignalSpy(&manager, meta->method(i));
        }
        QVERIFY(property.write(&manager, QStringLiteral("dark")));
        QCOMPARE(manager.themeMode(), QStringLiteral("dark"));
        for (QSignalSpy *spy : spies)
            QCOMPARE(spy->count(), 0);
        qDeleteAll(spies);
    }

    void defaultInstanceUsesTheStandardStore()
    {
        KeyValueStore::setStandardLocation(m_dir->path());
        // Each ThemeManager() here is a temporary that dies with its statement, so the later one
        // can learn the mode only from the standard store.
        ThemeManager().setThemeMode(QStringLiteral("system"));
        QCOMPARE(KeyValueStore::standard().string(ThemeManager::storageKey), QStringLiteral("system"));
        QCOMPARE(ThemeManager().themeMode(), QStringLiteral("system"));
    }

private:
    std::optional<QTemporaryDir> m_dir;
    QString m_path;
};

QTEST_GUILESS_MAIN(TestThemeManager)
#include "tst_ThemeManager.moc"
