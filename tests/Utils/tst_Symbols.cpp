/*
 * Guards the table that maps symbol names to ligatures of an icon font. One test shapes each entry
 * and checks that it gives a single real glyph, another draws neighbouring symbols and measures
 * how far their ink differs. A small text scanner collects the symbol names used in the QML
 * sources, and each must be in the table. The scanner has its own tests, since a name it overlooks
 * would go unchecked.
 */
#include "Utils/Symbols.h"

#include <QDir>
#include <QDirIterator>
#include <QFontInfo>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QRegularExpression>
#include <QTextLayout>
#include <QtTest>

namespace {

// Symbol names written in QML by the convention SymbolImage documents: `name:` inside
// a SymbolImage block, or a property named icon, iconName or symbol. Every string
// literal of such an assignment counts, so `name: a ? "pause.fill" : "play.fill"`
// gives both. Whole-line comments are skipped.
QStringList symbolNamesIn(const QString &qml)
{
    QStringList lines = qml.split(u'\n');
    for (QString &line : lines) {
        if (line.trimmed().startsWith(u"//"))
            line.clear();
    }
    const QString text = lines.join(u'\n');

    // Matches a plain string on one line; one containing a backslash is not picked up.
    static const QRegularExpression literal(QStringLiteral("\"([^\"\\\\\\n]*)\""));
    auto literalsOf = [](QStringView expression) {
        QStringList found;
        for (const auto &match : literal.globalMatch(expression))
            found << match.captured(1);
        return found;
    };

    QStringList names;
    // The word boundary keeps longer names that merely end in "icon" or "symbol" out. A line
    // break, a comma or a closing brace ends the value, so a choice must stay on one line for both
    // branches to be seen.
    static const QRegularExpression property(
        QStringLiteral("\\b(?:icon|iconName|symbol)\\s*:\\s*([^\\n,}]*)"));
    for (const auto &match : property.globalMatch(text))
        names << literalsOf(match.capturedView(1));

    // Blocks are found in a second pass, so their names follow the property names in the result,
    // whatever their order in the text.
    static const QRegularExpression block(QStringLiteral("\\bSymbolImage\\s*\\{"));
    static const QRegularExpression nameProperty(QStringLiteral("\\bname\\s*:\\s*([^\\n;}]*)"));
    for (const auto &match : block.globalMatch(text)) {
        // The match has already taken the opening brace, so the count starts at 1. Nested objects
        // raise and lower it, as with "anchors { centerIn: parent }", which goes to 2 and back to
        // 1. The loop stops just past the brace that brings it to 0, or at the end of the text if
        // the block is never closed.
        qsizetype depth = 1;
        qsizetype end = match.capturedEnd();
        for (; end < text.size() && depth > 0; ++end) {
            if (text[end] == u'{')
                ++depth;
            else if (text[end] == u'}')
                --depth;
        }
        // The body includes nested objects, so a symbol image inside another is read with both and
        // its name listed twice, which does no harm to a table check.
        const QString body = text.mid(match.capturedEnd(), end - match.capturedEnd());
        for (const auto &nameMatch : nameProperty.globalMatch(body))
            names << literalsOf(nameMatch.capturedView(1));
    }
    return names;
}

// The symbol drawn black on white at 48 px.
QImage drawn(const QString &symbol)
{
    QFont font(Symbols::fontFamily);
    font.setPixelSize(48);
    // 56 pixels leave a margin of 4 around the 48 pixel glyph, and one grey channel is enough to
    // measure ink.
    QImage image(56, 56, QImage::Format_Grayscale8);
    // A new QImage holds undefined pixels, so it must be filled before anything is drawn.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignCenter, Symbols::glyph(symbol));
    return image;
}

// The share of the pixels inked in either picture that only one of them inks.
double inkApart(const QImage &a, const QImage &b)
{
    // Two glyphs of 100 pixels that share 60 ink 140 together and differ in 80, which gives 80 /
    // 140 = 0.57. The result runs from 0 for the same picture to 1 for no overlap. Both images
    // must have the same size, as the loops follow the first one only.
    int inked = 0;
    int apart = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            // Only pixels darker than mid-grey count, which leaves out the pale fringe of
            // antialiasing.
            const bool inA = qGray(a.pixel(x, y)) < 128;
            const bool inB = qGray(b.pixel(x, y)) < 128;
            inked += inA || inB;
            apart += inA != inB;
        }
    }
    // Two blank pictures count as alike, so a pair of symbols that draw nothing fails the
    // comparison instead of dividing by zero.
    return inked == 0 ? 0 : double(apart) / inked;
}

QString sourceDir()
{
    // The macro has to be a string literal set by the build, as it is joined to the rest of the
    // path at compile time. The scan thus does not depend on the working directory.
    return QDir(QStringLiteral(QUIVENDA_TEST_SOURCE_DIR "/../src")).absolutePath();
}

} // namespace

class TestSymbols : public QObject
{
    Q_OBJECT
private slots:
    void everyTableEntryIsOneGlyphOfTheFont_data()
    {
        QTest::addColumn<QString>("symbol");
        // The rows come from the table itself, so a new entry is tested without touching this
        // file, and a failure carries the symbol's name.
        for (const QString &name : Symbols::names())
            QTest::newRow(qPrintable(name)) << name;
    }

    void everyTableEntryIsOneGlyphOfTheFont()
    {
        QFETCH(QString, symbol);
        const QString ligature = Symbols::glyph(symbol);
        QVERIFY(!ligature.isEmpty());

        QFont font(Symbols::fontFamily);
        font.setPixelSize(24);
        // QFontInfo tells which font was really found. If the icon font is not available, the test
        // stops here rather than judging a substitute's glyphs.
        QCOMPARE(QFontInfo(font).family(), Symbols::fontFamily);

        // Ligatures form only when text is shaped, so the name is laid out as it would be for
        // drawing. The glyph runs exist only once a line has been created.
        QTextLayout layout(ligature, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        // Text that needed a second font would be split into several runs.
        QCOMPARE(runs.size(), 1);
        QCOMPARE(runs.constFirst().rawFont().familyName(), Symbols::fontFamily);
        const QList<quint32> glyphs = runs.constFirst().glyphIndexes();
        // A name the font lacks shapes letter by letter into several glyphs.
        QVERIFY2(glyphs.size() == 1, qPrintable(QStringLiteral("\"%1\" shapes to %2 glyphs")
                                                    .arg(ligature).arg(glyphs.size())));
        // Index 0 is the font's placeholder for a missing glyph, and an empty outline would leave
        // a blank on screen.
        QVERIFY(glyphs.constFirst() != 0);
        QVERIFY(!runs.constFirst().rawFont().pathForGlyph(glyphs.constFirst()).isEmpty());
    }

    // Symbols that stand side by side on one screen are told apart at a glance: no two of
    // them may draw (nearly) the same glyph, as "mouth" and "face.smiling" once did.
    void symbolsSideBySideLookApart_data()
    {
        QTest::addColumn<QStringList>("symbols");
        QTest::newRow("beauty sliders") << QStringList{"face.smiling", "bandage", "mouth", "sun.max"};
        QTest::newRow("studio strip") << QStringList{"captions.bubble.fill", "paintpalette.fill", "flame.fill",
                                                     "sparkles", "person.crop.rectangle.fill", "face.smiling.fill"};
        QTest::newRow("quick actions") << QStringList{"scissors", "arrow.left.and.right", "speedometer", "trash"};
        QTest::newRow("photo tools") << QStringList{"crop", "wand.and.stars", "slider.horizontal.3", "textformat",
                                                    "face.smiling", "paintbrush.pointed", "person.crop.rectangle",
                                                    "square.2.layers.3d", "aspectratio", "photo.on.rectangle",
                                                    "sun.max", "circle.hexagongrid", "paintpalette", "bandage"};
    }

    void symbolsSideBySideLookApart()
    {
        QFETCH(QStringList, symbols);
        // Visits each pair once: a row of 4 symbols gives 6 comparisons.
        for (qsizetype i = 0; i < symbols.size(); ++i) {
            for (qsizetype j = i + 1; j < symbols.size(); ++j) {
                const double apart = inkApart(drawn(symbols[i]), drawn(symbols[j]));
                // More than 30 percent of the combined ink must belong to one symbol alone. The
                // message gives names, ligatures and the measured share, enough to pick another
                // glyph.
                QVERIFY2(apart > 0.3, qPrintable(QStringLiteral("%1 (%2) and %3 (%4) draw nearly alike: %5 apart")
                                                     .arg(symbols[i], Symbols::glyph(symbols[i]), symbols[j],
                                                          Symbols::glyph(symbols[j]))
                                                     .arg(apart, 0, 'f', 2)));
            }
        }
    }

    void scannerFindsTheConvention_data()
    {
        QTest::addColumn<QString>("qml");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("symbol image")
            << "SymbolImage { name: \"house.fill\"; pointSize: 20 }" << QStringList{"house.fill"};
        QTest::newRow("multi-line block with a nested object")
            << "SymbolImage {\n  anchors { centerIn: parent }\n  name: \"gift.fill\"\n}"
            << QStringList{"gift.fill"};
        QTest::newRow("both branches of a choice")
            << "SymbolImage { name: playing ? \"pause.fill\" : \"play.fill\" }"
            << QStringList{"pause.fill", "play.fill"};
        QTest::newRow("icon properties and model entries")
            << "ActionTile { title: \"New Video\"; icon: \"plus.circle.fill\" }\n"
               "ListElement { title: \"Split\"; iconName: \"scissors\" }"
            << QStringList{"plus.circle.fill", "scissors"};
        // A "name" outside a SymbolImage block and an ordinary text must not be taken for symbols,
        // or the table check would ask for words that are no symbols.
        QTest::newRow("other names are not symbols")
            << "Item { name: \"Projects\" }\nText { text: \"film\" }" << QStringList{};
        QTest::newRow("comment lines skipped") << "// SymbolImage { name: \"nothing\" }" << QStringList{};
    }

    void scannerFindsTheConvention()
    {
        QFETCH(QString, qml);
        QFETCH(QStringList, expected);
        QCOMPARE(symbolNamesIn(qml), expected);
    }

    void everySymbolTheScreensNameIsInTheTable()
    {
        // The views are searched through all subfolders, the App folder only at its top level.
        QDirIterator views(sourceDir() + QStringLiteral("/Views"), {QStringLiteral("*.qml")},
                           QDir::Files, QDirIterator::Subdirectories);
        QStringList files;
        while (views.hasNext())
            files << views.next();
        const QDir app(sourceDir() + QStringLiteral("/App"));
        for (const QString &name : app.entryList({QStringLiteral("*.qml")}, QDir::Files))
            files << app.filePath(name);
        // With no files found the check below would pass without having looked at anything.
        QVERIFY(!files.isEmpty());

        // Missing names are gathered over all files, so one run reports the whole list with the
        // file each came from.
        QStringList missing;
        for (const QString &path : std::as_const(files)) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            for (const QString &name : symbolNamesIn(QString::fromUtf8(file.readAll()))) {
                if (!Symbols::contains(name))
                    missing << QStringLiteral("%1 in %2").arg(name, QDir(sourceDir()).relativeFilePath(path));
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
    }

    void unknownNameHasNoGlyph()
    {
        QVERIFY(!Symbols::contains(QStringLiteral("house")));
        // Lookup is case sensitive, and an unknown name gives an empty string.
        QVERIFY(Symbols::glyph(QStringLiteral("House.fill")).isEmpty());
    }
};

// Fonts and text drawing need a GUI application object, which this main creates.
QTEST_MAIN(TestSymbols)
#include "tst_Symbols.moc"
