/*
 * Checks that a slider's value turns into whole-number text by dropping the fraction, and that the
 * percent form is that same text with a sign added.
 */
#include "Utils/ReadoutText.h"

#include <QtTest>
#include <limits>

class TestReadoutText : public QObject
{
    Q_OBJECT
private slots:
    void readouts_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("wholeNumber");

        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("slider ends") << -100.0 << "-100";
        QTest::newRow("fraction dropped, not rounded") << 12.7 << "12";
        QTest::newRow("negative fraction toward zero") << -12.7 << "-12";
        // Cutting -0.4 leaves a zero that still has its sign as a double, so the sign must go
        // before the text is made.
        QTest::newRow("small negative reads 0, not -0") << -0.4 << "0";
        QTest::newRow("negative zero") << -0.0 << "0";
        // The record enforces no range: a stored value far outside the slider still reads.
        QTest::newRow("beyond 64 bits sticks to the limit") << 1e300 << "9223372036854775807";
        // NaN compares false with every limit, so clamping alone would not catch it.
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "0";
    }

    void readouts()
    {
        QFETCH(double, value);
        QFETCH(QString, wholeNumber);
        QCOMPARE(ReadoutText::wholeNumber(value), wholeNumber);
        QCOMPARE(ReadoutText::percent(value), wholeNumber + QLatin1Char('%'));
    }
};

QTEST_APPLESS_MAIN(TestReadoutText)
#include "tst_ReadoutText.moc"
