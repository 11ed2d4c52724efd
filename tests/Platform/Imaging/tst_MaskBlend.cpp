/*
 * Checks the mask blend filter from lookup by name to rendered pixels. A filter is given a photo,
 * a mask and perhaps a background; it yields an output image once it has enough input, and a
 * RenderContext turns that into a bitmap or refuses. The blend() helper runs this whole chain and
 * scales the mask to the photo, while tests of a single stage set the filter up themselves.
 */
#include "Platform/Imaging/FilterImage.h"
#include "Platform/Imaging/ImageFilter.h"
#include "Platform/Imaging/RenderContext.h"

#include <QtTest>

namespace {

// Rows are listed top to bottom with values from 0 to 255. There must be at least one row, and
// none may be shorter than the first, which sets the width.
QImage grayMask(const QList<QList<int>> &rows)
{
    QImage mask(int(rows.first().size()), int(rows.size()), QImage::Format_Grayscale8);
    // Each row is addressed through scanLine() because QImage pads rows to a multiple of four
    // bytes, so the pixels are not one continuous run.
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            mask.scanLine(y)[x] = uchar(rows[y][x]);
    return mask;
}

// Empty if the filter is unknown, has no output or can't be rendered. The default background is an
// empty image, which the renderer accepts, unlike a real picture.
std::optional<QImage> blend(const QImage &photo, const QImage &mask, const FilterImage &background = FilterImage())
{
    const auto filter = ImageFilter::named(QStringLiteral("CIBlendWithMask"));
    if (!filter)
        return std::nullopt;
    const FilterImage photoImage(photo);
    const FilterImage maskImage(mask);
    filter->setValue(photoImage, ImageFilter::InputKey::image);
    filter->setValue(background, ImageFilter::InputKey::backgroundImage);
    // Width and height get their own factors, so the mask covers the photo whatever its shape. A 4
    // x 2 mask on a 300 x 100 photo is scaled by 75 and 50.
    filter->setValue(maskImage.applyingTransform(QTransform::fromScale(
                         photoImage.extent().width() / maskImage.extent().width(),
                         photoImage.extent().height() / maskImage.extent().height())),
                     ImageFilter::InputKey::maskImage);
    const auto output = filter->outputImage();
    if (!output)
        return std::nullopt;
    return RenderContext().createImage(*output, photoImage.extent());
}

}

class TestMaskBlend : public QObject
{
    Q_OBJECT
private slots:
    // The lookup neither ignores case nor trims blanks, and an unknown name gives a null filter
    // instead of an error.
    void filtersAreFoundByExactName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        QTest::newRow("blend") << "CIBlendWithMask" << true;
        QTest::newRow("other case") << "ciblendwithmask" << false;
        QTest::newRow("trailing blank") << "CIBlendWithMask " << false;
        QTest::newRow("another filter") << "CIGaussianBlur" << false;
        QTest::newRow("empty") << "" << false;
    }
    void filtersAreFoundByExactName()
    {
        QFETCH(QString, name);
        QFETCH(bool, found);
        const auto filter = ImageFilter::named(name);
        QCOMPARE(bool(filter), found);
        if (filter)
            QCOMPARE(filter->name(), name);
    }

    // The same filter is filled step by step: there is no output with nothing set or with the
    // photo alone. A background is not required.
    void blendNeedsImageAndMask()
    {
        const auto filter = ImageFilter::named(QStringLiteral("CIBlendWithMask"));
        QImage photo(4, 4, QImage::Format_RGB32);
        photo.fill(Qt::red);
        QVERIFY(!filter->outputImage());
        filter->setValue(FilterImage(photo), ImageFilter::InputKey::image);
        QVERIFY(!filter->outputImage());
        filter->setValue(FilterImage(grayMask({{255}})), ImageFilter::InputKey::maskImage);
        QVERIFY(filter->outputImage());
    }

    // Straight alpha: the colour stays, the alpha is the photo's times the mask's.
    void pixelsAreWeightedByTheMask_data()
    {
        QTest::addColumn<QImage::Format>("format");
        QTest::addColumn<QColor>("photoColor");
        QTest::addColumn<int>("maskValue");
        QTest::addColumn<QColor>("expected");
        const QColor orange(250, 120, 10);
        QTest::newRow("opaque, person") << QImage::Format_RGB32 << orange << 255 << orange;
        // With zero alpha no colour survives premultiplied storage, so the expected colour is
        // black and not orange.
        QTest::newRow("opaque, background") << QImage::Format_RGB32 << orange << 0 << QColor(0, 0, 0, 0);
        QTest::newRow("opaque, edge") << QImage::Format_RGB32 << orange << 128 << QColor(250, 120, 10, 128);
        // Both alphas count: 200 * 128 / 255 is about 100.
        QTest::newRow("translucent photo, edge")
            << QImage::Format_ARGB32 << QColor(250, 120, 10, 200) << 128 << QColor(250, 120, 10, 100);
        QTest::newRow("premultiplied photo, person")
            << QImage::Format_ARGB32_Premultiplied << QColor(250, 120, 10, 102) << 255 << QColor(250, 120, 10, 102);
        QTest::newRow("RGB888 photo, edge") << QImage::Format_RGB888 << orange << 64 << QColor(250, 120, 10, 64);
        QTest::newRow("grey photo, edge") << QImage::Format_Grayscale8 << QColor(90, 90, 90) << 64
                                          << QColor(90, 90, 90, 64);
        QTest::newRow("palette photo, edge") << QImage::Format_Indexed8 << orange << 64 << QColor(250, 120, 10, 64);
        QTest::newRow("palette photo with a clear colour")
            << QImage::Format_Indexed8 << QColor(250, 120, 10, 0) << 255 << QColor(0, 0, 0, 0);
    }
    void pixelsAreWeightedByTheMask()
    {
        QFETCH(QImage::Format, format);
        QFETCH(QColor, photoColor);
        QFETCH(int, maskValue);
        QFETCH(QColor, expected);
        QImage photo(6, 5, format);
        // Filling an indexed image takes a palette index, not a colour. The photo uses entry 1
        // with black at entry 0, so a blend that ignored the palette would show up as a wrong
        // colour.
        if (format == QImage::Format_Indexed8) {
            photo.setColorTable({qRgb(0, 0, 0), photoColor.rgba()});
            photo.fill(1);
        } else {
            photo.fill(photoColor);
        }
        // A mask of one pixel is stretched over the whole photo, so every pixel has the same
        // weight and the one sampled below can stand for all.
        const auto result = blend(photo, grayMask({{maskValue}}));
        QVERIFY(result);
        // The result has straight alpha in this format whatever the photo's format was.
        QCOMPARE(result->format(), QImage::Format_ARGB32);
        QCOMPARE(result->size(), photo.size());
        const QColor pixel = result->pixelColor(3, 2);
        // Premultiplied storage rounds the colour of a translucent pixel.
        QVERIFY2(std::abs(pixel.red() - expected.red()) <= 2 && std::abs(pixel.green() - expected.green()) <= 2
                     && std::abs(pixel.blue() - expected.blue()) <= 2 && std::abs(pixel.alpha() - expected.alpha()) <= 1,
                 qPrintable(QStringLiteral("got %1 alpha %2").arg(pixel.name()).arg(pixel.alpha())));
    }

    // A 4 x 2 mask over a 300 x 100 photo is stretched in each direction on its own:
    // the left half of the photo, top to bottom, is kept; the right half is cleared.
    void maskOfAnotherAspectIsStretchedToCover()
    {
        QImage photo(300, 100, QImage::Format_RGB32);
        photo.fill(Qt::darkGreen);
        const auto result = blend(photo, grayMask({{255, 255, 0, 0}, {255, 255, 0, 0}}));
        QVERIFY(result);
        // Mask columns are 75 pixels wide here, with the centres of the second and third at 112.5
        // and 187.5. Samples up to 100 and from 200 on lie outside that transition and must be
        // exact, also at the photo's borders, where the mask may not fade out.
        for (int y : {0, 50, 99}) {
            for (int x : {0, 50, 100}) {
                QCOMPARE(qAlpha(result->pixel(x, y)), 255);
            }
            for (int x : {200, 250, 299})
                QCOMPARE(qAlpha(result->pixel(x, y)), 0);
            // Halfway between the two centres a linear transition gives about 127. Repeating the
            // nearest mask pixel would give 0 or 255 and fail.
            const int middle = qAlpha(result->pixel(150, y));
            QVERIFY2(middle > 64 && middle < 192, qPrintable(QString::number(middle)));
        }
    }

    // In all these rows the filter does produce an output; it is the render context that returns
    // no image.
    void refusesWhatItCannotDraw_data()
    {
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<bool>("overPicture");
        QTest::newRow("fractional rect") << QRectF(0, 0, 10.5, 10) << false;
        QTest::newRow("empty rect") << QRectF(0, 0, 0, 10) << false;
        QTest::newRow("blend over a picture") << QRectF(0, 0, 10, 10) << true;
    }
    void refusesWhatItCannotDraw()
    {
        QFETCH(QRectF, rect);
        QFETCH(bool, overPicture);
        QImage photo(10, 10, QImage::Format_RGB32);
        photo.fill(Qt::blue);
        const auto filter = ImageFilter::named(QStringLiteral("CIBlendWithMask"));
        filter->setValue(FilterImage(photo), ImageFilter::InputKey::image);
        // Scaled to the photo's 10 x 10, so a mismatched mask can't be the cause of the refusal.
        filter->setValue(FilterImage(grayMask({{255}})).applyingTransform(QTransform::fromScale(10, 10)),
                         ImageFilter::InputKey::maskImage);
        if (overPicture)
            filter->setValue(FilterImage(photo), ImageFilter::InputKey::backgroundImage);
        QVERIFY(!RenderContext().createImage(*filter->outputImage(), rect));
    }

    // The software renderer and the threaded one give the same pixels.
    void singleThreadedRenderingMatches()
    {
        // With these sides the mask is scaled by fractions, about 32.3 and 150.5, and the rows
        // don't divide evenly into bands, which is where two renderers would most likely differ.
        QImage photo(97, 301, QImage::Format_RGB32);
        for (int y = 0; y < photo.height(); ++y)
            for (int x = 0; x < photo.width(); ++x)
                photo.setPixel(x, y, qRgb(x * 2, y % 256, 90));
        const auto filter = ImageFilter::named(QStringLiteral("CIBlendWithMask"));
        filter->setValue(FilterImage(photo), ImageFilter::InputKey::image);
        filter->setValue(FilterImage(grayMask({{0, 90, 255}, {255, 30, 0}})).applyingTransform(
                             QTransform::fromScale(97.0 / 3, 301.0 / 2)),
                         ImageFilter::InputKey::maskImage);
        const auto output = filter->outputImage();
        const auto threaded = RenderContext().createImage(*output, QRectF(photo.rect()));
        const auto single = RenderContext(RenderContext::Options{.useSoftwareRenderer = true})
                                .createImage(*output, QRectF(photo.rect()));
        // Checked first because the comparison below dereferences both. That comparison allows no
        // rounding difference.
        QVERIFY(threaded && single);
        QCOMPARE(*threaded, *single);
    }
};

// Images are drawn in memory, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestMaskBlend)
#include "tst_MaskBlend.moc"
