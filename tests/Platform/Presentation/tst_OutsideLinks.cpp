/*
 * Checks which addresses get opened for the review page, the maker's website and freely named
 * settings, without starting a browser. A recording opener is installed in place of the real one,
 * and its canOpen flag decides whether opening succeeds. For each test, init builds a fresh store
 * in a fresh folder and installs the opener, and cleanup takes the opener away again. The path
 * under test runs from a stored text or its default, through the check that it forms an address,
 * to the opener and, if that refuses, to a failure signal.
 */
#include "Platform/Presentation/OutsideLinks.h"
#include "Platform/Presentation/UrlOpener.h"
#include "Platform/Store/KeyValueStore.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Stands in for the desktop: it notes the addresses it is asked to open and answers with a preset
// result.
class RecordingOpener final : public UrlOpener
{
public:
    // The address is noted before the answer is given, so refused attempts appear in the list as
    // well.
    bool open(const QUrl &address) override
    {
        opened << address;
        return canOpen;
    }
    QList<QUrl> opened;
    bool canOpen = true;
};

} // namespace

class TestOutsideLinks : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // The last test's store finishes its writes before its folder goes.
        m_store.reset();
        m_dir = std::make_unique<QTemporaryDir>();
        m_store = std::make_unique<KeyValueStore>(m_dir->filePath(QStringLiteral("links.db")));
        // The opener is set for the class, not for one object, so it serves the OutsideLinks
        // objects the tests create themselves. Only a pointer to a member is handed over, and this
        // test object keeps ownership.
        OutsideLinks::setOpener(&m_opener);
        m_opener.opened.clear();
        m_opener.canOpen = true;
    }

    void cleanup()
    {
        // Withdraws the pointer after each test, so it is not left behind when this object is
        // destroyed.
        OutsideLinks::setOpener(nullptr);
    }

    void defaultsOpenWhenNothingIsStored()
    {
        OutsideLinks links(*m_store);
        QVERIFY(links.openAppStoreReview());
        QVERIFY(links.openMakerWebsite());
        QCOMPARE(m_opener.opened.size(), 2);
        // Only the action in the query is compared, so the rest of the default review address may
        // change without breaking this test.
        QCOMPARE(QUrlQuery(m_opener.opened[0]).queryItemValue(QStringLiteral("action")),
                 QStringLiteral("write-review"));
        QCOMPARE(m_opener.opened[1], QUrl(QStringLiteral("https://pelnadi.com")));
        QCOMPARE(links.makerDomain(), QStringLiteral("pelnadi.com"));
        // Using a default must not write it into the store. Otherwise a later change of the
        // default would not reach users who had opened the page once.
        QVERIFY(!m_store->contains(OutsideLinks::appStoreReviewKey));
    }

    void storedSettingsReplaceTheDefaults()
    {
        m_store->setValue(OutsideLinks::appStoreReviewKey,
                          QStringLiteral("https://apps.example.org/app/id42?action=write-review"));
        m_store->setValue(OutsideLinks::makerWebsiteKey, QStringLiteral("https://maker.example.org/"));
        m_store->setValue(OutsideLinks::makerDomainKey, QStringLiteral("maker.example.org"));
        OutsideLinks links(*m_store);
        QVERIFY(links.openAppStoreReview());
        QVERIFY(links.openMakerWebsite());
        // value() gives an empty address when the list is too short, so a missing call shows up as
        // a failed comparison and not as an out-of-range access.
        QCOMPARE(m_opener.opened.value(0), QUrl(QStringLiteral("https://apps.example.org/app/id42?action=write-review")));
        QCOMPARE(m_opener.opened.value(1), QUrl(QStringLiteral("https://maker.example.org/")));
        QCOMPARE(links.makerDomain(), QStringLiteral("maker.example.org"));
    }

    void textThatFormsNoAddressOpensNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("blank inside") << QStringLiteral("https://exa mple.org");
        QTest::newRow("no scheme") << QStringLiteral("pelnadi.com/review");
        QTest::newRow("web without host") << QStringLiteral("https://");
        // 99999999 is far above 65535, the highest port, so the text does not parse as an address.
        QTest::newRow("bad port") << QStringLiteral("https://pelnadi.com:99999999/");
        QTest::newRow("scheme only") << QStringLiteral("mailto:");
    }

    void textThatFormsNoAddressOpensNothing()
    {
        QFETCH(QString, text);
        m_store->setValue(OutsideLinks::appStoreReviewKey, text);
        m_store->setValue(OutsideLinks::makerWebsiteKey, text);
        OutsideLinks links(*m_store);
        QVERIFY(!links.openAppStoreReview());
        QVERIFY(!links.openMakerWebsite());
        QVERIFY(m_opener.opened.isEmpty());
    }

    void anAddressNothingCanOpenIsAnnouncedOnce()
    {
        m_opener.canOpen = false;
        // The spy listens on the shared object although the call below is made on a local one:
        // failures are announced in one place whichever object tried.
        QSignalSpy failures(&OutsideLinks::shared(), &OutsideLinks::openFailed);
        OutsideLinks links(*m_store);
        QVERIFY(!links.openMakerWebsite());
        QCOMPARE(failures.size(), 1);
        QCOMPARE(failures[0][0].toString(), QStringLiteral("https://pelnadi.com"));

        // A setting that forms no address is the setting's fault, not the desktop's.
        m_store->setValue(OutsideLinks::makerWebsiteKey, QStringLiteral("pelnadi.com"));
        // canOpen is still false here, so a second signal would appear if this text were treated
        // as an address that failed to open. The count has to stay at 1.
        QVERIFY(!links.openMakerWebsite());
        QCOMPARE(failures.size(), 1);
    }

    void anyAddressSettingOpensWithItsFallback()
    {
        const QString key = QStringLiteral("quivenda_link_test");
        OutsideLinks links(*m_store);
        // The key is not stored yet, so the given fallback is opened. The same object must see the
        // value stored next, which means settings are read at each call.
        QVERIFY(links.openAddressSetting(key, QStringLiteral("https://pelnadi.com/fallback")));
        m_store->setValue(key, QStringLiteral("https://example.org/set"));
        QVERIFY(links.openAddressSetting(key, QStringLiteral("https://pelnadi.com/fallback")));
        QCOMPARE(m_opener.opened, (QList<QUrl>{QUrl(QStringLiteral("https://pelnadi.com/fallback")),
                                               QUrl(QStringLiteral("https://example.org/set"))}));
        QCOMPARE(m_store->string(key), QStringLiteral("https://example.org/set"));
    }

    void otherSchemesWithATargetOpen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("store scheme") << QStringLiteral("itms-apps://apps.apple.com/app/id1?action=write-review");
        QTest::newRow("mail") << QStringLiteral("mailto:hello@pelnadi.com");
    }

    void otherSchemesWithATargetOpen()
    {
        QFETCH(QString, text);
        // Tests the text check alone, so no opener and no stored setting take part.
        QVERIFY(OutsideLinks::addressFrom(text).has_value());
    }

private:
    // Members are destroyed in reverse order, so the store goes before the folder that holds its
    // file.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<KeyValueStore> m_store;
    RecordingOpener m_opener;
};

QTEST_GUILESS_MAIN(TestOutsideLinks)
#include "tst_OutsideLinks.moc"
