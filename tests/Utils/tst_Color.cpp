/*
 * Pins down how a hex text becomes a colour, as a table of inputs with the expected channels plus
 * a check of the exact fractions. The rows separate three steps: trimming at the ends, choosing a
 * layout by the character count, and reading digits up to the first that is not hex. Many rows
 * combine a valid length with unreadable digits, or the reverse, to show that the steps are
 * independent.
 */
#include "Utils/Color.h"

#include <QtTest>

class TestColor : public QObject
{
    Q_OBJECT
private slots:
    void hex_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("green");
        QTest::addColumn<int>("blue");
        QTest::addColumn<int>("alpha");

        QTest::newRow("six digits with hash") << "#FF453A" << 255 << 69 << 58 << 255;
        QTest::newRow("six digits bare") << "FF453A" << 255 << 69 << 58 << 255;
        QTest::newRow("lower case") << "#ff453a" << 255 << 69 << 58 << 255;
        QTest::newRow("three digits double each") << "#abc" << 0xAA << 0xBB << 0xCC << 255;
        QTest::newRow("three digits white") << "fff" << 255 << 255 << 255 << 255;
        QTest::newRow("eight digits are alpha first") << "80FF0000" << 255 << 0 << 0 << 128;
        // Nothing is left to read, and the result is the fallback 1, 1, 0 with alpha 1. The rows
        // with 4, 5, 7 and 17 characters expect the same colour.
        QTest::newRow("empty") << "" << 1 << 1 << 0 << 1;
        QTest::newRow("five characters") << "#12345" << 1 << 1 << 0 << 1;
        // The dash is inside the text, so it is not trimmed and makes the count seven.
        QTest::newRow("inner dash counts") << "#00-55B3" << 1 << 1 << 0 << 1;
        QTest::newRow("no digit reads as zero") << "GGGGGG" << 0 << 0 << 0 << 255;
        // Six characters select the RRGGBB layout, but the value read is just 0x12, which lands in
        // the lowest byte, blue.
        QTest::newRow("reading stops at a non-digit") << "12G456" << 0 << 0 << 0x12 << 255;
        // The "0x" adds two to the count without adding to the value: six characters with value
        // 0x001234.
        QTest::newRow("prefix counts as characters") << "0x1234" << 0 << 0x12 << 0x34 << 255;
        QTest::newRow("upper-case prefix") << "0X1234" << 0 << 0x12 << 0x34 << 255;
        // Here the prefix makes eight characters, so the layout is alpha first and the top byte of
        // 0x000055B3, zero, becomes the alpha.
        QTest::newRow("prefix with six digits is transparent")
            << "0x0055B3" << 0x00 << 0x55 << 0xB3 << 0;
        QTest::newRow("blanks, hash and semicolon trimmed") << "  #abc;" << 0xAA << 0xBB << 0xCC << 255;
        QTest::newRow("newlines and tabs trimmed") << "\n\t#0055B3\r\n" << 0x00 << 0x55 << 0xB3 << 255;
        QTest::newRow("only punctuation") << "#;#" << 1 << 1 << 0 << 1;
        QTest::newRow("inner blank stays and counts") << "#ab c" << 1 << 1 << 0 << 1;
        // Letters of any script count as alphanumeric, so they are not trimmed.
        QTest::newRow("trailing non-latin letter kept") << u"#abé"_qs << 0 << 0xA * 17 << 0xB * 17 << 255;
        // A combining mark is part of the character before it: three characters, one digit read.
        QTest::newRow("combining mark joins its letter")
            << u"a\u0301bc"_qs << 0 << 0 << 0xA * 17 << 255;
        // An emoji is one user-perceived character though it spans two UTF-16 units.
        QTest::newRow("inner emoji counts once") << u"a\U0001F600b"_qs << 0 << 0 << 0xA * 17 << 255;
        QTest::newRow("trailing emoji is trimmed") << u"abc\U0001F600"_qs << 0xAA << 0xBB << 0xCC << 255;
        QTest::newRow("fullwidth digits are alphanumeric but not hex")
            << u"\uFF11\uFF12\uFF13"_qs << 0 << 0 << 0 << 255;
        QTest::newRow("seventeen digits saturate but length decides")
            << "FFFFFFFFFFFFFFFFF" << 1 << 1 << 0 << 1;
    }

    void hex()
    {
        QFETCH(QString, text);
        QFETCH(int, red);
        QFETCH(int, green);
        QFETCH(int, blue);
        QFETCH(int, alpha);

        const QColor colour = Color::hex(text);
        // The fallback colour is valid too, so this holds for malformed rows as well.
        QVERIFY(colour.isValid());
        // An sRGB colour: equal to its own RGB form, which also compares the colour model.
        QCOMPARE(colour, colour.toRgb());
        QCOMPARE(colour.red(), red);
        QCOMPARE(colour.green(), green);
        QCOMPARE(colour.blue(), blue);
        QCOMPARE(colour.alpha(), alpha);
    }

    void fractionsAreEightBitValuesOver255()
    {
        const QColor colour = Color::hex(QStringLiteral("#0055B3"));
        QCOMPARE(colour.redF(), 0.0f);
        // The float getters return single precision, so the comparison with a double quotient
        // needs a small tolerance.
        QVERIFY(qAbs(colour.greenF() - 0x55 / 255.0) < 1e-6);
        QVERIFY(qAbs(colour.blueF() - 0xB3 / 255.0) < 1e-6);
    }
};

QTEST_APPLESS_MAIN(TestColor)
#include "tst_Color.moc"
