/*
 * Loads LookGallery.qml in a real window once per data row, saves a grab of it, then judges the
 * picture by its pixels. Each row pairs the scheme flag with the background and text colours it
 * must produce. QML warnings gathered on the way also fail the run.
 */
#include <QDir>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

// Renders every shared piece of the look at the phone's size, light and dark, to
// build/tests/screens/look-gallery-*.png, and checks the pictures follow the scheme.
class TestLookGallery : public QObject
{
    Q_OBJECT
private slots:
    void renders_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("text");
        QTest::newRow("light") << false << QColor(Qt::white) << QColor(Qt::black);
        QTest::newRow("dark") << true << QColor(Qt::black) << QColor(Qt::white);
    }

    void renders()
    {
        QFETCH(bool, dark);
        QFETCH(QColor, background);
        QFETCH(QColor, text);

        // Declared before the view so that it outlives the engine whose warnings are written into
        // it.
        QStringList warnings;
        QQuickView view;
        view.engine()->addImportPath(QStringLiteral("qrc:/"));
        QObject::connect(view.engine(), &QQmlEngine::warnings, this,
                         [&warnings](const QList<QQmlError> &errors) {
                             for (const QQmlError &error : errors)
                                 warnings << error.toString();
                         });
        // Must come before setSource(), which creates the root object with these values.
        view.setInitialProperties({{QStringLiteral("dark"), dark}});
        view.setSource(QUrl::fromLocalFile(QStringLiteral(QUIVENDA_TEST_SOURCE_DIR "/Views/Shared/LookGallery.qml")));
        QCOMPARE(view.status(), QQuickView::Ready);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.size(), QSize(390, 844));

        const QImage image = view.grabWindow();
        QDir().mkpath(QStringLiteral(QUIVENDA_TEST_BINARY_DIR "/screens"));
        const QString path = QStringLiteral(QUIVENDA_TEST_BINARY_DIR "/screens/look-gallery-%1.png")
                                 .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"));
        // Saved ahead of the warning and colour checks, so a failure there still leaves a picture
        // to look at.
        QVERIFY(image.save(path));
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));

        QCOMPARE(image.pixelColor(2, 2).rgb(), background.rgb());
        // The title and the symbols are drawn in the scheme's text colour.
        int textPixels = 0;
        // Counts exact matches only; blended pixels on smoothed edges add nothing.
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                textPixels += image.pixelColor(x, y).rgb() == text.rgb();
        }
        // At one pixel per unit the image has 390 x 844 = 329160 pixels, so 2000 is about 0.6% of
        // it.
        QVERIFY2(textPixels > 2000, qPrintable(QString::number(textPixels)));
    }
};

QTEST_MAIN(TestLookGallery)
#include "tst_LookGallery.moc"
