/*
 * Checks the palette's getters for their values and for returning one lasting object per colour.
 * The race test needs a colour that nothing has asked for yet, so its slot must stay ahead of the
 * table test, which calls the same getter. Qt Test runs slots in the order they are declared.
 */
#include "Utils/Palette.h"

#include <QtConcurrent>
#include <QtTest>

using Getter = const QColor &(*)();
// Lets a function pointer be stored in a test column and fetched back.
Q_DECLARE_METATYPE(Getter)

class TestPalette : public QObject
{
    Q_OBJECT
private slots:
    void racingFirstUsesShareOneValue()
    {
        // Runs first, so the threads race on the very first use.
        QList<int> indexes(64);
        std::iota(indexes.begin(), indexes.end(), 0);
        // An invalid colour maps to address 0, which can't equal the real address. The comparison
        // below therefore catches both a second instance and an object seen before it was filled
        // in.
        const QList<quintptr> addresses = QtConcurrent::blockingMapped(indexes, [](int) {
            const QColor &colour = Palette::quivendaTextSecondary();
            return colour.isValid() ? quintptr(&colour) : quintptr(0);
        });
        for (quintptr address : addresses)
            QCOMPARE(address, quintptr(&Palette::quivendaTextSecondary()));
    }
    void colours_data()
    {
        QTest::addColumn<Getter>("getter");
        QTest::addColumn<double>("red");
        QTest::addColumn<double>("green");
        QTest::addColumn<double>("blue");

        // 0.518 is kept as 33947/65535, about 0.517998, which is within the tolerance. An 8-bit
        // 132/255, about 0.51765, would miss by far more, so rounding to bytes fails the test.
        QTest::newRow("quivendaBlue") << Getter(&Palette::quivendaBlue) << 0.0 << 0.518 << 1.0;
        QTest::newRow("quivendaBlueHover") << Getter(&Palette::quivendaBlueHover) << 0.0 << 0.439 << 0.871;
        QTest::newRow("quivendaDarkBackground") << Getter(&Palette::quivendaDarkBackground) << 0.06 << 0.09 << 0.16;
        QTest::newRow("quivendaCardDark") << Getter(&Palette::quivendaCardDark) << 0.10 << 0.14 << 0.22;
        QTest::newRow("quivendaCardLight") << Getter(&Palette::quivendaCardLight) << 0.97 << 0.98 << 0.99;
        QTest::newRow("quivendaTextPrimary") << Getter(&Palette::quivendaTextPrimary) << 0.06 << 0.09 << 0.16;
        QTest::newRow("quivendaTextSecondary") << Getter(&Palette::quivendaTextSecondary) << 0.39 << 0.45 << 0.55;
        QTest::newRow("quivendaGreen") << Getter(&Palette::quivendaGreen) << 0.06 << 0.73 << 0.51;
    }

    void colours()
    {
        QFETCH(Getter, getter);
        QFETCH(double, red);
        QFETCH(double, green);
        QFETCH(double, blue);

        const QColor &colour = getter();
        // QColor keeps 16 bits a channel.
        const double tolerance = 1.0 / 65535;
        QVERIFY2(qAbs(colour.redF() - red) <= tolerance, qPrintable(colour.name()));
        QVERIFY2(qAbs(colour.greenF() - green) <= tolerance, qPrintable(colour.name()));
        QVERIFY2(qAbs(colour.blueF() - blue) <= tolerance, qPrintable(colour.name()));
        QCOMPARE(colour.alphaF(), 1.0f);
        // A second call must give the same object, not an equal copy.
        QCOMPARE(&getter(), &colour);
    }

};

QTEST_APPLESS_MAIN(TestPalette)
#include "tst_Palette.moc"
