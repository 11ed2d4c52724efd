/*
 * Fixes the exact texts for times in two formats: minutes, seconds and hundredths, or minutes and
 * seconds alone. The rows show that fractions are cut toward zero, that minutes grow past 59
 * instead of wrapping into hours, and that extreme input gives a saturated text.
 */
#include "Utils/TimeFormatter.h"

#include <QtTest>
#include <limits>

class TestTimeFormatter : public QObject
{
    Q_OBJECT
private slots:
    void formatSeconds_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("expected");

        QTest::newRow("zero") << 0.0 << "00:00.00";
        // 61.25 s is 61250 ms: one minute, one second and 250 ms, which gives 25 hundredths.
        QTest::newRow("minute and a quarter second") << 61.25 << "01:01.25";
        QTest::newRow("hundredths are cut, not rounded") << 59.999 << "00:59.99";
        QTest::newRow("just below a whole millisecond") << 1.005 << "00:01.00";
        QTest::newRow("0.999 stays under a second") << 0.999 << "00:00.99";
        QTest::newRow("minutes do not wrap into hours") << 3725.5 << "62:05.50";
        // Cutting toward zero leaves the sign on each nonzero field: -1500 ms is 0 minutes, -1
        // second and -50 hundredths.
        QTest::newRow("negative fields keep their sign") << -1.5 << "00:-1.-50";
        QTest::newRow("negative minutes") << -61.25 << "-1:-1.-25";
        QTest::newRow("negative zero") << -0.0 << "00:00.00";
        QTest::newRow("under a millisecond") << 0.0009 << "00:00.00";
        // Input the callers never pass: it must still give a text, never stop the app.
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "00:00.00";
        // The largest 64-bit count, 9223372036854775807 ms, is 153722867280912 minutes and 55807
        // ms, hence 55.80.
        QTest::newRow("infinity saturates")
            << std::numeric_limits<double>::infinity() << "153722867280912:55.80";
        QTest::newRow("minus infinity saturates")
            << -std::numeric_limits<double>::infinity() << "-153722867280912:-55.-80";
        QTest::newRow("beyond 64-bit milliseconds") << 1e300 << "153722867280912:55.80";
    }

    void formatSeconds()
    {
        QFETCH(double, seconds);
        QFETCH(QString, expected);
        QCOMPARE(TimeFormatter::formatSeconds(seconds), expected);
    }

    void formatShort_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("expected");

        QTest::newRow("zero") << 0.0 << "00:00";
        QTest::newRow("fraction cut") << 15.2 << "00:15";
        QTest::newRow("just under a minute") << 59.99 << "00:59";
        QTest::newRow("an hour reads sixty minutes") << 3600.0 << "60:00";
        // -65 s splits into -1 minute and -5 seconds; the sign takes one of the two places, so no
        // zero is added.
        QTest::newRow("negative fields keep their sign") << -65.0 << "-1:-5";
        QTest::newRow("small negative truncates to zero") << -0.5 << "00:00";
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "00:00";
        // The limit here applies to whole seconds, not milliseconds, so the minutes are 1000 times
        // larger: 9223372036854775807 s leaves a remainder of 7.
        QTest::newRow("infinity saturates")
            << std::numeric_limits<double>::infinity() << "153722867280912930:07";
        // The negative limit is one further from zero, so the remainder is -8 rather than -7.
        QTest::newRow("minus infinity saturates")
            << -std::numeric_limits<double>::infinity() << "-153722867280912930:-8";
    }

    void formatShort()
    {
        QFETCH(double, seconds);
        QFETCH(QString, expected);
        QCOMPARE(TimeFormatter::formatShort(seconds), expected);
    }
};

QTEST_APPLESS_MAIN(TestTimeFormatter)
#include "tst_TimeFormatter.moc"
