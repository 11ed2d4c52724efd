/*
 * Pins down how an online GIF record compares and how it is stored as JSON. The tests start from
 * one sample: equality is checked by altering a field at a time, encoding by its exact bytes, and
 * decoding by assembling objects from separate members with one left out, replaced or moved.
 * Stored records depend on the names and types checked here, so a change that breaks these tests
 * also affects data already written.
 */
#include "Models/RecordJson.h"

#include <QtTest>

namespace {

OnlineGifItem sample()
{
    return OnlineGifItem(QStringLiteral("gif_1"), QStringLiteral("https://media.example/p.gif"),
                         QStringLiteral("https://media.example/f.gif"), 200, 150);
}

} // namespace

class TestOnlineGifItem : public QObject
{
    Q_OBJECT

private slots:
    void equalOnlyWhenAllFiveFieldsAre_data()
    {
        QTest::addColumn<OnlineGifItem>("other");
        QTest::addColumn<bool>("equal");
        // Each row differs from the sample in one field, which is why the sample is restored in
        // between; a field left out of the comparison makes its own row fail.
        OnlineGifItem other = sample();
        QTest::newRow("same") << other << true;
        other.id = QStringLiteral("gif_2");
        QTest::newRow("id") << other << false;
        other = sample();
        other.previewUrl += QLatin1Char('x');
        QTest::newRow("previewUrl") << other << false;
        other = sample();
        other.fullUrl = other.previewUrl;
        QTest::newRow("fullUrl") << other << false;
        other = sample();
        other.width = 201;
        QTest::newRow("width") << other << false;
        other = sample();
        // 200 is also the sample's width, so a comparison that mixed up the two sizes would be
        // noticed.
        other.height = 200;
        QTest::newRow("height") << other << false;
    }

    void equalOnlyWhenAllFiveFieldsAre()
    {
        QFETCH(OnlineGifItem, other);
        QFETCH(bool, equal);
        QCOMPARE(sample() == other, equal);
    }

    void encodesItsFiveMembersInOrderAndReadsThemBack()
    {
        const auto json = RecordJson::encode(sample());
        QVERIFY(json);
        // Compared as bytes: members in this order, no white space, and slashes left unescaped.
        const QByteArray expected = "{\"id\":\"gif_1\",\"previewUrl\":\"https://media.example/p.gif\","
                                    "\"fullUrl\":\"https://media.example/f.gif\",\"width\":200,\"height\":150}";
        QCOMPARE(*json, expected);
        QCOMPARE(RecordJson::decode<OnlineGifItem>(*json), sample());
    }

    void decodesStrictly_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("decodes");
        const QByteArray id = R"("id":"gif_1")";
        const QByteArray preview = R"("previewUrl":"https://media.example/p.gif")";
        const QByteArray full = R"("fullUrl":"https://media.example/f.gif")";
        const QByteArray width = R"("width":200)";
        const QByteArray height = R"("height":150)";
        // Joins ready-made members into an object, so that {id, width} gives
        // {"id":"gif_1","width":200}.
        const auto object = [](QList<QByteArray> members) { return '{' + members.join(',') + '}'; };

        QTest::newRow("any member order") << object({height, full, id, width, preview}) << true;
        // The unknown members include a nested array and object, which the decoder must skip as a
        // whole.
        QTest::newRow("extra members ignored")
            << object({id, R"("rating":"g")", preview, full, width, height, R"("tags":[1,{}])"}) << true;
        QTest::newRow("no id") << object({preview, full, width, height}) << false;
        QTest::newRow("no previewUrl") << object({id, full, width, height}) << false;
        QTest::newRow("no fullUrl") << object({id, preview, width, height}) << false;
        QTest::newRow("no width") << object({id, preview, full, height}) << false;
        QTest::newRow("no height") << object({id, preview, full, width}) << false;
        QTest::newRow("null id") << object({R"("id":null)", preview, full, width, height}) << false;
        QTest::newRow("numeric id") << object({R"("id":1)", preview, full, width, height}) << false;
        QTest::newRow("width as text") << object({id, preview, full, R"("width":"200")", height}) << false;
        QTest::newRow("fractional height") << object({id, preview, full, width, R"("height":150.5)"}) << false;
        // This is 2 to the power 63, one more than the largest signed 64-bit integer.
        QTest::newRow("height beyond 64 bits")
            << object({id, preview, full, width, R"("height":9223372036854775808)"}) << false;
        QTest::newRow("an array") << QByteArray("[]") << false;
        QTest::newRow("not JSON") << QByteArray("{\"id\":") << false;
    }

    void decodesStrictly()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, decodes);
        const auto decoded = RecordJson::decode<OnlineGifItem>(json);
        QVERIFY2(bool(decoded) == decodes, json.constData());
        // A row that decodes must also give the sample's values, so members can't end up in the
        // wrong fields.
        if (decoded)
            QCOMPARE(*decoded, sample());
    }
};

QTEST_GUILESS_MAIN(TestOnlineGifItem)
#include "tst_OnlineGifItem.moc"
