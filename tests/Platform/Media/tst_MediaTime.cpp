/*
 * Checks the arithmetic of MediaTime, a count of units of 1/timescale second: conversion from
 * seconds, sums and differences, comparison, and the point where a 64-bit count no longer
 * suffices. Results are compared as fractions, so equal times match even when their timescales
 * differ. A time that can't be represented has to come out invalid, and adding an invalid time
 * gives an invalid one.
 */
#include "Platform/Media/MediaTime.h"

#include <QtTest>
#include <cmath>
#include <limits>

class TestMediaTime : public QObject
{
    Q_OBJECT
private slots:
    void fromSecondsRoundsToNearestCount_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<int>("timescale");
        QTest::addColumn<qint64>("value");
        QTest::newRow("whole second") << 1.0 << 600 << qint64(600);
        QTest::newRow("shortest clip range") << 0.1 << 600 << qint64(60);
        QTest::newRow("a third") << 1.0 / 3 << 600 << qint64(200);
        // 1.2345 * 600 is 740.7 and gives 741, while 1.2341 * 600 in the next row is 740.46 and
        // gives 740.
        QTest::newRow("rounds up") << 1.2345 << 600 << qint64(741);
        QTest::newRow("rounds down") << 1.2341 << 600 << qint64(740);
        // 0.0008 * 600 is 0.48, so a short but nonzero length becomes zero.
        QTest::newRow("below half a count") << 0.0008 << 600 << qint64(0);
        QTest::newRow("negative") << -0.5 << 600 << qint64(-300);
        QTest::newRow("one frame at 60") << 1.0 / 60 << 60 << qint64(1);
    }
    void fromSecondsRoundsToNearestCount()
    {
        QFETCH(double, seconds);
        QFETCH(int, timescale);
        QFETCH(qint64, value);
        const MediaTime time = MediaTime::fromSeconds(seconds, timescale);
        QCOMPARE(time.value, value);
        QCOMPARE(time.timescale, timescale);
    }

    void nonFiniteSecondsGiveAnInvalidTime()
    {
        QVERIFY(!MediaTime::fromSeconds(std::numeric_limits<double>::quiet_NaN(), 600).isValid());
        QVERIFY(!MediaTime::fromSeconds(std::numeric_limits<double>::infinity(), 600).isValid());
        QVERIFY(!(MediaTime::fromSeconds(1, 600) + MediaTime::invalid()).isValid());
    }

    // A cursor made of many clip lengths must not drift the way summed doubles do.
    void additionIsExact()
    {
        MediaTime cursor = MediaTime::zero();
        double drifting = 0;
        for (int i = 0; i < 1000; ++i) {
            // Each step adds exactly 60/600, so a thousand of them make 100 s. A double can't hold
            // 0.1 exactly, and its error builds up.
            cursor = cursor + MediaTime::fromSeconds(0.1, MediaTime::clipTimescale);
            drifting += 0.1;
        }
        QCOMPARE(cursor, MediaTime(100, 1));
        QVERIFY(drifting != 100.0);
        QCOMPARE(MediaTime(1, 600) + MediaTime(1, 60), MediaTime(11, 600));
        QCOMPARE(MediaTime(7, 600) - MediaTime(1, 60), MediaTime(-3, 600));
    }

    // Two clips of 1.5e16 s each once overflowed the cursor's sum (undefined behaviour): a time
    // that can't be held is invalid, never a wrapped number.
    void timesBeyond64BitsAreInvalid()
    {
        // 1.5e16 * 600 is 9e18, just under the 64-bit limit of about 9.22e18. One such time fits,
        // but two together don't.
        const MediaTime huge = MediaTime::fromSeconds(1.5e16, MediaTime::clipTimescale);
        QVERIFY(huge.isValid());
        QCOMPARE(huge.value, qint64(9'000'000'000'000'000'000));
        QVERIFY(!(huge + huge).isValid());
        // The smallest 64-bit number has no positive counterpart, so subtraction can't simply
        // negate it and add.
        QVERIFY(!(MediaTime::zero() - MediaTime(std::numeric_limits<qint64>::min(), 1)).isValid());
        QVERIFY(!(MediaTime(-huge.value, 600) - huge).isValid());
        QVERIFY(!MediaTime::fromSeconds(1e17, MediaTime::clipTimescale).isValid());
        QVERIFY(!MediaTime(std::numeric_limits<qint64>::max(), 1).convertedTo(600).isValid());
        // A common timescale beyond 32 bits: the finer one, rounded.
        QCOMPARE(MediaTime(1, 2147483647) + MediaTime(1, 2147483646), MediaTime(2, 2147483647));
        QCOMPARE(MediaTime(3, 1) + MediaTime(1, 2), MediaTime(7, 2));
    }

    void comparesAcrossTimescales()
    {
        // 1/60 s is 10/600, so the counts 9 and 11 below fall just either side of it.
        QVERIFY(MediaTime(1, 60) == MediaTime(10, 600));
        QVERIFY(MediaTime(9, 600) < MediaTime(1, 60));
        QVERIFY(MediaTime(11, 600) > MediaTime(1, 60));
        QCOMPARE(MediaTime(1, 3).convertedTo(600), MediaTime(200, 600));
    }
};

QTEST_GUILESS_MAIN(TestMediaTime)
#include "tst_MediaTime.moc"
