/*
 * Checks painted pictures by sampling pixels for size, opacity, variety of colour and the shape of
 * rounded corners. The first tests call AssetPictures directly. The later ones go through the
 * image provider, which takes the picture name, radius and frame from one id string.
 */
#include "Platform/Presentation/AssetImageProvider.h"
#include "Platform/Presentation/AssetPictures.h"

#include <QtTest>

class TestAssetPictures : public QObject
{
    Q_OBJECT
private slots:
    void everyPictureIsPaintedAtTheSizeAsked_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        // An empty size asks for the natural one, which the test then looks up through
        // naturalSize.
        QTest::newRow("icon, natural") << QStringLiteral("icon_512") << QSize();
        QTest::newRow("icon, small") << QStringLiteral("icon_512") << QSize(68, 68);
        QTest::newRow("banner, natural") << QStringLiteral("img_home_hero_banner") << QSize();
        QTest::newRow("banner, stretched") << QStringLiteral("img_home_hero_banner") << QSize(300, 100);
    }

    void everyPictureIsPaintedAtTheSizeAsked()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        const QImage image = AssetPictures::paint(name, size);
        QCOMPARE(image.size(), size.isEmpty() ? AssetPictures::naturalSize(name) : size);
        // Opaque and not one flat colour.
        QCOMPARE(image.pixelColor(0, 0).alpha(), 255);
        QCOMPARE(image.pixelColor(image.width() / 2, image.height() - 1).alpha(), 255);
        QSet<QRgb> colours;
        // The step gives at most eight samples per axis: for 68 pixels it is 68 / 8 + 1 = 9,
        // reaching 0 to 63.
        for (int y = 0; y < image.height(); y += image.height() / 8 + 1)
            for (int x = 0; x < image.width(); x += image.width() / 8 + 1)
                colours.insert(image.pixel(x, y));
        QVERIFY2(colours.size() > 4, qPrintable(QString::number(colours.size())));
    }

    void roundedCornersAreTransparentOutsideTheCurve()
    {
        // For a plain circle of radius 20, the inner edge of pixel (5, 5), at (6, 6), lies 19.8
        // from the centre (20, 20) and would be slightly covered. Alpha 0 there demands a deeper
        // cut.
        const QImage image = AssetPictures::paint(QStringLiteral("icon_512"), QSize(84, 84), 20);
        QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
        QCOMPARE(image.pixelColor(83, 83).alpha(), 0);
        QCOMPARE(image.pixelColor(42, 1).alpha(), 255);
        QCOMPARE(image.pixelColor(1, 42).alpha(), 255);
        // A continuous corner hugs the corner less than a circle of the same radius.
        QCOMPARE(image.pixelColor(5, 5).alpha(), 0);
    }

    void unknownNamesGiveNothing()
    {
        QVERIFY(AssetPictures::paint(QStringLiteral("icon_1024")).isNull());
        QVERIFY(AssetPictures::naturalSize(QStringLiteral("")).isEmpty());
        AssetImageProvider provider;
        QSize size;
        QVERIFY(provider.requestImage(QStringLiteral("nothing"), &size, QSize(10, 10)).isNull());
    }

    void providerKeepsProportionsAndScalesTheRadius()
    {
        AssetImageProvider provider;
        QSize natural;
        const QImage wide = provider.requestImage(QStringLiteral("img_home_hero_banner"), &natural, QSize(240, 0));
        // The size output reports the picture's natural size, not the scaled one. The missing
        // height follows from the width: 240 / 1200 = 0.2, and 1500 * 0.2 = 300.
        QCOMPARE(natural, QSize(1200, 1500));
        QCOMPARE(wide.size(), QSize(240, 300));
        // Twice the pixels of an 84-point frame: the corner is cut twice as deep.
        const QImage icon = provider.requestImage(QStringLiteral("icon_512?radius=20&frame=84"), nullptr, QSize(168, 168));
        QCOMPARE(icon.size(), QSize(168, 168));
        // The radius becomes 20 * 168 / 84 = 40 pixels. Left at 20, the corner would not reach
        // pixel (10, 10), about 13 from the centre (20, 20).
        QCOMPARE(icon.pixelColor(10, 10).alpha(), 0);
        QCOMPARE(icon.pixelColor(84, 2).alpha(), 255);
    }
};

QTEST_GUILESS_MAIN(TestAssetPictures)
#include "tst_AssetPictures.moc"
