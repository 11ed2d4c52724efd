/*
 * Pins down the JSON in which projects and templates are stored: key order, number and date forms,
 * and what decoding refuses. Most tests start from richProject(), whose values are chosen to be
 * hard to write exactly and easy to find in the text. They encode it, often edit the text, and
 * decode it again; one flaw anywhere must make the whole document fail. The edits search for
 * literal text, so changing a value in richProject() means checking the patterns that look for it.
 */
#include "Models/ListEquality.h"
#include "Models/RecordJson.h"
#include "Models/TemplateRepository.h"

#include <QRegularExpression>
#include <QtTest>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Text that isn't a UUID gives a null QUuid and no error, so the literals passed here must be well
// formed.
QUuid uuid(const char *text)
{
    return QUuid::fromString(QLatin1StringView(text));
}

// A project with every field set and values that are easy to find in the text.
ProjectItem richProject()
{
    // Most ids below are random, so two calls give projects that differ; a test that compares
    // projects has to keep the one it encoded.
    ColorGradingModel grading;
    grading.brightness = 12;
    grading.contrast = -7.25;
    // The sum is 0.30000000000000004, which takes 17 significant digits to read back as the same
    // double.
    grading.saturation = 0.1 + 0.2;
    grading.exposure = 1e-300;
    // The smallest positive double; a writer or reader that rounds tiny values to zero would lose
    // it.
    grading.warmth = 5e-324;
    // Comparing can't tell -0.0 from 0.0, so the sign is checked in the text, by the "-0" that
    // writesKeysInDeclarationOrder() expects for a clip's rotation.
    grading.tint = -0.0;
    // The largest finite double: rounding it upwards in the text would make it overflow on
    // reading.
    grading.highlights = 1.7976931348623157e308;
    grading.shadows = -100;
    grading.sharpen = 33;
    grading.vignette = 44;
    // The y of 0.1 is what the row "point missing y" searches for.
    grading.masterCurvePoints = {CurveControlPoint(uuid("0f0e0d0c-0b0a-4908-8706-050403020100"), 0, 0.1),
                                 CurveControlPoint(QUuid::createUuid(), 0.5, 0.6),
                                 CurveControlPoint(QUuid::createUuid(), 1, 0.9)};
    // Empty on purpose, as a stored curve without points must stay different from the default
    // curve.
    grading.redCurvePoints = {};
    grading.liftHue = 10;
    grading.liftSaturation = 20;
    // Whole numbers beyond 64 bits, whose shortest form would be bare digits.
    grading.gammaHue = 92233720368547758080.0;
    grading.gammaSaturation = 40;
    grading.gainHue = 50;
    grading.gainSaturation = 60;
    grading.activeLutFilter = QStringLiteral("Teal & Orange");

    // The first clip's texts need escaping (quotes, backslash, line break, tab, a control
    // character) and go beyond ASCII. Its source duration is minus 2 to the power 64, a whole
    // number outside the 64-bit range.
    const QList<VideoClip> clips = {
        VideoClip(QUuid::createUuid(), QStringLiteral("/videos/a \"quoted\" \\ path.mp4"),
                  QStringLiteral("Clip\n1\t\u00e9\U0001F600\x01"), -1.8446744073709552e19, 1, 4,
                  2, 0.5, true, false, 90),
        VideoClip(QUuid::createUuid(), QStringLiteral("sample.mp4"), QStringLiteral("Sample"), 3,
                  0, 3, 1, 1, false, true, -0.0),
    };
    // Three cases of optional fields: all set, none set, and a text colour that is present but
    // empty while the font fields are absent.
    const QList<OverlayItem> overlays = {
        OverlayItem(QUuid::createUuid(), OverlayType::text, QStringLiteral("Hello"), 0.5, 2.5,
                    0.25, 0.75, 1.5, 15, 0.8, QStringLiteral("Inter"), 28.5,
                    QStringLiteral("#FFFFFF"), QStringLiteral("#000000AA"), QStringLiteral("pop")),
        OverlayItem(QUuid::createUuid(), OverlayType::pipVideo, QStringLiteral("pip.mp4"), 1, 2, 0.5,
                    0.5, 1, 0, 1),
        OverlayItem(QUuid::createUuid(), OverlayType::sticker, QStringLiteral("\U0001F525"), 0, 1,
                    0.1, 0.2, 2, 0, 1, std::nullopt, std::nullopt, QString()),
    };
    // The second word spans the whole signed 64-bit range, so times that pass through a double
    // would come back changed. The second caption has no text and no words.
    const QList<CaptionItem> captions = {
        CaptionItem(QUuid::createUuid(), QStringLiteral("Hello world"), 100, 1900,
                    {CaptionWordToken(QUuid::createUuid(), QStringLiteral("Hello"), 100, 900),
                     CaptionWordToken(QUuid::createUuid(), QStringLiteral("world"),
                                      std::numeric_limits<qint64>::min(),
                                      std::numeric_limits<qint64>::max())},
                    CaptionStylePreset::karaoke, 0.82),
        CaptionItem(QUuid::createUuid(), QString(), 0, 0, {}, CaptionStylePreset::cleanMinimal, 0.5),
    };
    // The time is 1,700,000,000.123 s after 1970. The stored form counts from 2001, which is
    // 978,307,200 s later, and so reads 721692800.123.
    return ProjectItem(uuid("a1b2c3d4-e5f6-4788-99aa-bbccddeeff00"), QStringLiteral("Trip"),
                       QDateTime::fromMSecsSinceEpoch(1'700'000'000'123, Qt::UTC), 15.2,
                       AspectRatioMode::square1x1, ExportResolution::ultraHD4K,
                       QStringLiteral("/tmp/thumb.png"), true, clips, overlays, captions, grading);
}

QByteArray encoded(const ProjectItem &project)
{
    // A helper that returns a value can't use QVERIFY, so a failure here ends the test program.
    const auto json = RecordJson::encode(project);
    if (!json)
        qFatal("a valid project failed to encode");
    return *json;
}

QByteArray upperUuid(const QUuid &id)
{
    // QUuid writes lower-case digits, while the stored form has upper-case ones.
    return id.toByteArray(QUuid::WithoutBraces).toUpper();
}

} // namespace

class tst_RecordJson : public QObject
{
    Q_OBJECT

private slots:
    void writesKeysInDeclarationOrder();
    void defaultGradingEncoding();
    void richProjectRoundTrips();
    void decodingFailsOrSucceedsAsAWhole_data();
    void decodingFailsOrSucceedsAsAWhole();
    void acceptedValuesAreKeptAsStored();
    void rejectsInvalidUtf8();
    void encodingFailsOnValuesWithoutJsonForm_data();
    void encodingFailsOnValuesWithoutJsonForm();
    void templatesRoundTrip();
};

void tst_RecordJson::writesKeysInDeclarationOrder()
{
    // Keeps the second, simpler entry of each list so that the expected text stays short. The
    // curves are emptied because a default one brings two points with ids of their own.
    ProjectItem project = richProject();
    project.clips = {project.clips.at(1)};
    project.overlays = {project.overlays.at(1)};
    project.captions = {project.captions.at(1)};
    project.thumbnailPath.reset();
    project.colorGrading = ColorGradingModel();
    project.colorGrading.masterCurvePoints = {};
    project.colorGrading.redCurvePoints = {};
    project.colorGrading.greenCurvePoints = {};
    project.colorGrading.blueCurvePoints = {};

    // Whole doubles appear without a fraction, as 3 and not 3.0, and negative zero keeps its sign.
    // The absent thumbnail and the overlay's absent options have no key at all, not a null. Random
    // ids are taken from the project itself.
    const QByteArray expected =
        "{\"id\":\"A1B2C3D4-E5F6-4788-99AA-BBCCDDEEFF00\",\"title\":\"Trip\","
        "\"lastModified\":721692800.123,\"durationSeconds\":15.2,\"aspectRatio\":\"1:1 (Square)\","
        "\"resolution\":\"4K Ultra HD\",\"isMuted\":true,"
        "\"clips\":[{\"id\":\"" + upperUuid(project.clips[0].id) + "\",\"localPath\":\"sample.mp4\","
        "\"title\":\"Sample\",\"sourceDuration\":3,\"startTime\":0,\"endTime\":3,\"speed\":1,"
        "\"volume\":1,\"isMuted\":false,\"isReversed\":true,\"rotationAngle\":-0}],"
        "\"overlays\":[{\"id\":\"" + upperUuid(project.overlays[0].id) + "\",\"type\":\"pipVideo\","
        "\"content\":\"pip.mp4\",\"startTime\":1,\"endTime\":2,\"posX\":0.5,\"posY\":0.5,"
        "\"scale\":1,\"rotation\":0,\"opacity\":1}],"
        "\"captions\":[{\"id\":\"" + upperUuid(project.captions[0].id) + "\",\"fullText\":\"\","
        "\"startMs\":0,\"endMs\":0,\"words\":[],\"style\":\"Clean Minimal\",\"posY\":0.5}],"
        "\"colorGrading\":{\"brightness\":0,\"contrast\":0,\"saturation\":0,\"exposure\":0,"
        "\"warmth\":0,\"tint\":0,\"highlights\":0,\"shadows\":0,\"sharpen\":0,\"vignette\":0,"
        "\"masterCurvePoints\":[],\"redCurvePoints\":[],\"greenCurvePoints\":[],"
        "\"blueCurvePoints\":[],\"liftHue\":0,\"liftSaturation\":0,\"gammaHue\":0,"
        "\"gammaSaturation\":0,\"gainHue\":0,\"gainSaturation\":0,\"activeLutFilter\":\"None\"}}";
    // Compared as bytes, so key order and number spelling count as much as the values.
    QCOMPARE(encoded(project), expected);

    // The full overlay writes its optional keys after the required ones, in order.
    const QByteArray overlay = *RecordJson::encode(richProject().overlays.at(0));
    QVERIFY2(overlay.endsWith("\"opacity\":0.8,\"fontName\":\"Inter\",\"fontSize\":28.5,"
                              "\"textColorHex\":\"#FFFFFF\",\"backgroundColorHex\":\"#000000AA\","
                              "\"animationStyle\":\"pop\"}"),
             overlay.constData());
}

void tst_RecordJson::defaultGradingEncoding()
{
    const ColorGradingModel grading;
    // A default curve is the straight line from (0, 0) to (1, 1). The ids come from the same
    // grading object that is encoded, as another one may carry different ids.
    auto curve = [](const QList<CurveControlPoint> &points) {
        return "[{\"id\":\"" + upperUuid(points[0].id) + "\",\"x\":0,\"y\":0},{\"id\":\""
            + upperUuid(points[1].id) + "\",\"x\":1,\"y\":1}]";
    };
    const QByteArray expected =
        "{\"brightness\":0,\"contrast\":0,\"saturation\":0,\"exposure\":0,\"warmth\":0,\"tint\":0,"
        "\"highlights\":0,\"shadows\":0,\"sharpen\":0,\"vignette\":0,"
        "\"masterCurvePoints\":" + curve(grading.masterCurvePoints)
        + ",\"redCurvePoints\":" + curve(grading.redCurvePoints)
        + ",\"greenCurvePoints\":" + curve(grading.greenCurvePoints)
        + ",\"blueCurvePoints\":" + curve(grading.blueCurvePoints)
        + ",\"liftHue\":0,\"liftSaturation\":0,\"gammaHue\":0,\"gammaSaturation\":0,\"gainHue\":0,"
          "\"gainSaturation\":0,\"activeLutFilter\":\"None\"}";
    const auto json = RecordJson::encode(grading);
    QVERIFY(json);
    QCOMPARE(*json, expected);
    QCOMPARE(RecordJson::decode<ColorGradingModel>(*json), grading);
}

void tst_RecordJson::richProjectRoundTrips()
{
    ProjectItem withoutThumbnail = richProject();
    // Gives the second project an id of its own, since richProject() uses a fixed one.
    withoutThumbnail.id = QUuid::createUuid();
    withoutThumbnail.thumbnailPath.reset();
    const QList<ProjectItem> projects = {richProject(), withoutThumbnail};

    const auto json = RecordJson::encode(projects);
    QVERIFY(json);
    const auto decoded = RecordJson::decode<QList<ProjectItem>>(*json);
    QVERIFY(decoded);
    QCOMPARE(decoded->size(), 2);
    // Equality covers the extreme doubles and 64-bit times set above, so reading back must be
    // exact and not merely close.
    QVERIFY(decoded->at(0) == projects.at(0));
    QVERIFY(decoded->at(1) == projects.at(1));
    QVERIFY(!decoded->at(1).thumbnailPath);
    QVERIFY(!decoded->at(0).overlays.at(1).fontSize);
    // An empty text is still a value: comparing it with an absent one would fail here.
    QCOMPARE(decoded->at(0).overlays.at(2).textColorHex, QString());
    // Equal QDateTime values may differ in time zone, so the zone has a check of its own.
    QCOMPARE(decoded->at(0).lastModified.timeSpec(), Qt::UTC);

    QCOMPARE(RecordJson::decode<QList<ProjectItem>>("[]"), QList<ProjectItem>());
    // No bytes at all (a null array, whose data is a null pointer) are no document.
    QVERIFY(!RecordJson::decode<QList<ProjectItem>>(QByteArray()));
    // An empty list is a document, "[]", and reads back as an empty list; that differs from having
    // no bytes.
    QCOMPARE(RecordJson::encode(QList<ProjectItem>()), QByteArray("[]"));
}

void tst_RecordJson::decodingFailsOrSucceedsAsAWhole_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("decodes");

    // Each row edits the encoded rich project; the first match of pattern is replaced.
    QTest::newRow("unchanged") << "^" << "" << true;
    // A required key has to be present and not null, whereas the optional thumbnail below may be
    // either missing or null.
    QTest::newRow("missing title") << "\"title\":\"Trip\"," << "" << false;
    QTest::newRow("null title") << "\"title\":\"Trip\"" << "\"title\":null" << false;
    QTest::newRow("null optional thumbnail") << "\"thumbnailPath\":\"[^\"]*\"" << "\"thumbnailPath\":null" << true;
    QTest::newRow("missing optional thumbnail") << "\"thumbnailPath\":\"[^\"]*\"," << "" << true;
    QTest::newRow("number for optional text") << "\"thumbnailPath\":\"[^\"]*\"" << "\"thumbnailPath\":3" << false;
    QTest::newRow("text for optional number") << "\"fontSize\":28.5" << "\"fontSize\":\"28.5\"" << false;
    // The pattern takes in the following "clips" key to reach the project's own flag and not a
    // clip's.
    QTest::newRow("number for flag") << "\"isMuted\":true,\"clips\"" << "\"isMuted\":1,\"clips\"" << false;
    QTest::newRow("text for double") << "\"durationSeconds\":15.2" << "\"durationSeconds\":\"15.2\"" << false;
    QTest::newRow("flag for double") << "\"durationSeconds\":15.2" << "\"durationSeconds\":true" << false;
    QTest::newRow("text for date") << "\"lastModified\":[0-9.]+" << "\"lastModified\":\"2023-11-14\"" << false;
    // The old list moves to an unknown key, so the text remains valid JSON and the wrong type of
    // "clips" is the reason for failing.
    QTest::newRow("object for list") << "\"clips\":\\[" << "\"clips\":{},\"x\":[" << false;
    QTest::newRow("null inside list") << "\"captions\":\\[" << "\"captions\":[null," << false;
    // The first match is the caption's start, not a word's. An integer is judged by its value and
    // not its spelling: 100.0 and 1e2 both count as 100, while 100.5 is refused.
    QTest::newRow("fractional integer") << "\"startMs\":100," << "\"startMs\":100.5," << false;
    QTest::newRow("zero fraction integer") << "\"startMs\":100," << "\"startMs\":100.0," << true;
    QTest::newRow("exponent integer") << "\"startMs\":100," << "\"startMs\":1e2," << true;
    // 2 to the power 63, one above the largest value; the next row is one below the smallest. The
    // row "largest integer" shows that the limit itself is accepted.
    QTest::newRow("integer above 64 bits") << "\"startMs\":100," << "\"startMs\":9223372036854775808," << false;
    QTest::newRow("integer below 64 bits") << "\"startMs\":100," << "\"startMs\":-9223372036854775809," << false;
    QTest::newRow("huge integer") << "\"startMs\":100," << "\"startMs\":123456789012345678901234567890," << false;
    QTest::newRow("exponent beyond 64 bits") << "\"startMs\":100," << "\"startMs\":1e19," << false;
    QTest::newRow("largest integer") << "\"startMs\":100," << "\"startMs\":9223372036854775807," << true;
    // Either case of hex digit is read, but the hyphens must be there and braces must not.
    QTest::newRow("uuid lower case") << "A1B2C3D4-E5F6-4788-99AA-BBCCDDEEFF00" << "a1b2c3d4-e5f6-4788-99aa-bbccddeeff00" << true;
    QTest::newRow("uuid in braces") << "\"A1B2C3D4-E5F6-4788-99AA-BBCCDDEEFF00\"" << "\"{A1B2C3D4-E5F6-4788-99AA-BBCCDDEEFF00}\"" << false;
    QTest::newRow("uuid without hyphens") << "A1B2C3D4-E5F6-4788-99AA-BBCCDDEEFF00" << "A1B2C3D4E5F6478899AABBCCDDEEFF00" << false;
    QTest::newRow("uuid with non-hex digit") << "A1B2C3D4-E5F6" << "G1B2C3D4-E5F6" << false;
    QTest::newRow("uuid short") << "A1B2C3D4-E5F6-4788-99AA-BBCCDDEEFF00" << "A1B2C3D4-E5F6-4788-99AA-BBCCDDEEFF0" << false;
    QTest::newRow("uuid as number") << "\"A1B2C3D4-E5F6-4788-99AA-BBCCDDEEFF00\"" << "7" << false;
    // Labels are compared in full and with case: neither "1:1 (square)" nor the part before the
    // blank selects a ratio.
    QTest::newRow("lower-case label") << "1:1 \\(Square\\)" << "1:1 (square)" << false;
    QTest::newRow("label part before blank") << "1:1 \\(Square\\)" << "1:1" << false;
    QTest::newRow("unknown overlay type") << "\"type\":\"pipVideo\"" << "\"type\":\"video\"" << false;
    QTest::newRow("unknown caption style") << "Karaoke Highlight" << "Karaoke" << false;
    QTest::newRow("extra key") << "\"title\":" << "\"extra\":{\"nested\":[1,null,\"x\"]},\"title\":" << true;
    // Adds an empty "clips" ahead of the real one. Refusing the repeat avoids having to choose
    // between the two lists.
    QTest::newRow("repeated key, the earlier one first") << "\"id\":" << "\"clips\":[],\"id\":" << false;
    QTest::newRow("repeated key, the same value twice") << "\"isMuted\":true," << "\"isMuted\":true,\"isMuted\":true," << false;
    QTest::newRow("repeated key inside a clip") << "\"localPath\":" << "\"localPath\":\"other.mp4\",\"localPath\":" << false;
    // The match is the closing brace of the project with the list's bracket, so the second title
    // lands after the grading.
    QTest::newRow("repeated key after the last one") << "\\}\\]$" << ",\"title\":\"Other\"}]" << false;
    // Repeats count even for keys that the decoder otherwise ignores.
    QTest::newRow("repeated extra key") << "\"title\":" << "\"extra\":1,\"extra\":1,\"title\":" << false;
    // An ignored value must still be valid JSON.
    QTest::newRow("extra key with invalid JSON") << "\"title\":" << "\"extra\":tru,\"title\":" << false;
    QTest::newRow("overlay missing opacity") << ",\"opacity\":0.8" << "" << false;
    QTest::newRow("clip missing rotation") << ",\"rotationAngle\":90" << "" << false;
    // An end of 900 belongs to the first word; the caption starts at 100 too but ends at 1900, so
    // the pattern passes it by.
    QTest::newRow("word missing endMs") << "\"startMs\":100,\"endMs\":900" << "\"startMs\":100" << false;
    QTest::newRow("point missing y") << ",\"y\":0.1}" << "}" << false;
    QTest::newRow("empty red curve") << "\"redCurvePoints\":\\[\\]" << "\"redCurvePoints\":[]" << true;
    QTest::newRow("grading missing sharpen") << "\"sharpen\":33," << "" << false;
    QTest::newRow("grading null vignette") << "\"vignette\":44" << "\"vignette\":null" << false;
    QTest::newRow("grading missing look") << ",\"activeLutFilter\":\"Teal & Orange\"" << "" << false;
    QTest::newRow("empty look") << "\"Teal & Orange\"" << "\"\"" << true;
    // Greedy up to the end of the text, so the grading object goes out with its nested curves.
    QTest::newRow("missing grading") << ",\"colorGrading\":\\{.*\\}\\}\\]$" << "}]" << false;
    QTest::newRow("white space") << "\"title\":" << " \n\t\"title\" :  " << true;
    // Cuts the last five characters, which leaves the outer brackets open.
    QTest::newRow("truncated") << ".{5}$" << "" << false;
    QTest::newRow("trailing garbage") << "$" << "x" << false;
    QTest::newRow("second document") << "$" << "{}" << false;
    QTest::newRow("not an array") << "^\\[" << "{\"a\":[" << false;
    QTest::newRow("empty text") << "^.*$" << "" << false;
}

void tst_RecordJson::decodingFailsOrSucceedsAsAWhole()
{
    QFETCH(QString, pattern);
    QFETCH(QString, replacement);
    QFETCH(bool, decodes);

    // Wrapped in a list, since that is the type decoded below.
    const QByteArray original = "[" + encoded(richProject()) + "]";
    QString text = QString::fromUtf8(original);
    const QRegularExpression expression(pattern, QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = expression.match(text);
    // Without this check, a row whose pattern finds nothing would test the unchanged text, and a
    // row that expects success would pass for no reason.
    QVERIFY2(match.hasMatch(), "the row's pattern no longer matches the encoded project");
    // Inserted as plain text: unlike the pattern, the replacement has no special characters or
    // group references.
    text.replace(match.capturedStart(), match.capturedLength(), replacement);
    const QByteArray json = text.toUtf8();

    const auto decoded = RecordJson::decode<QList<ProjectItem>>(json);
    QVERIFY2(bool(decoded) == decodes, json.left(400).constData());
}

void tst_RecordJson::acceptedValuesAreKeptAsStored()
{
    const ProjectItem project = richProject();
    QByteArray json = encoded(project);

    QByteArray edited = json;
    // QByteArray::replace() leaves the text alone when it finds nothing; the check for an absent
    // thumbnail below would then fail.
    edited.replace("\"thumbnailPath\":\"/tmp/thumb.png\"", "\"thumbnailPath\":null");
    auto decoded = RecordJson::decode<ProjectItem>(edited);
    QVERIFY(decoded);
    QVERIFY(!decoded->thumbnailPath);

    // An overlay with none of its optional keys has all five absent.
    const QByteArray bare = *RecordJson::encode(project.overlays.at(1));
    // Covers "fontName" and "fontSize" together, as both contain this text.
    QVERIFY(!bare.contains("font"));
    const auto overlay = RecordJson::decode<OverlayItem>(bare);
    QVERIFY(overlay);
    QVERIFY(!overlay->fontName && !overlay->fontSize && !overlay->textColorHex
            && !overlay->backgroundColorHex && !overlay->animationStyle);

    // A stored curve is kept exactly, even empty: the default curve never fills in.
    ColorGradingModel grading;
    // Empties one curve and leaves the others, so the checks below tell a kept empty curve from a
    // default one.
    grading.greenCurvePoints.clear();
    const auto decodedGrading = RecordJson::decode<ColorGradingModel>(*RecordJson::encode(grading));
    QVERIFY(decodedGrading);
    QVERIFY(decodedGrading->greenCurvePoints.isEmpty());
    QCOMPARE(decodedGrading->redCurvePoints, grading.redCurvePoints);

    // The initialiser's endTime rule is not applied on reading.
    VideoClip clip = project.clips.at(0);
    // Assigned to the field after construction, which gives an end of 0 before the start of 1.
    clip.endTime = 0;
    const auto decodedClip = RecordJson::decode<VideoClip>(*RecordJson::encode(clip));
    QVERIFY(decodedClip);
    QCOMPARE(decodedClip->endTime, 0.0);

    // Integers in other spellings: 1.0e3 is read as 1000 and -0.0 as 0. The id is in lower case,
    // and the unknown key is skipped.
    const auto word = RecordJson::decode<CaptionWordToken>(
        "{\"id\":\"a1b2c3d4-e5f6-4788-99aa-bbccddeeff00\",\"word\":\"x\",\"startMs\":1.0e3,"
        "\"endMs\":-0.0,\"unknown\":1}");
    QVERIFY(word);
    QCOMPARE(word->id, uuid("A1B2C3D4-E5F6-4788-99AA-BBCCDDEEFF00"));
    QCOMPARE(word->startMs, 1000);
    QCOMPARE(word->endMs, 0);

    // Keys are found by name in any order; an object with a key twice does not decode,
    // wherever the two stand.
    const auto reordered = RecordJson::decode<CaptionWordToken>(
        R"({"endMs":5,"extra":0,"startMs":1,"word":"w","id":"A1B2C3D4-E5F6-4788-99AA-BBCCDDEEFF00"})");
    QVERIFY(reordered);
    QCOMPARE(reordered->word, QStringLiteral("w"));
    QCOMPARE(reordered->startMs, 1);
    QCOMPARE(reordered->endMs, 5);
    // The repeats stand side by side in the first text and around the id in the second. The
    // required keys are present in both, so the repeat is what makes decoding fail.
    for (const char *twice : {R"({"id":"A1B2C3D4-E5F6-4788-99AA-BBCCDDEEFF00","x":1,"x":2,"y":3})",
                              R"({"x":1,"id":"A1B2C3D4-E5F6-4788-99AA-BBCCDDEEFF00","x":2,"y":3})"}) {
        QVERIFY2(!RecordJson::decode<CurveControlPoint>(twice), twice);
    }

    // Dates are seconds since 2001-01-01 UTC.
    edited = json;
    // Negative seconds go back before 2001: 1.5 s before midnight is 23:59:58.500 on 31 December
    // 2000.
    edited.replace("\"lastModified\":721692800.123", "\"lastModified\":-1.5");
    decoded = RecordJson::decode<ProjectItem>(edited);
    QVERIFY(decoded);
    QCOMPARE(decoded->lastModified,
             QDateTime(QDate(2000, 12, 31), QTime(23, 59, 58, 500), Qt::UTC));
}

void tst_RecordJson::rejectsInvalidUtf8()
{
    QByteArray json = "[" + encoded(richProject()) + "]";
    // Shows that the text decodes before the edit, so the failure below comes from the two bytes.
    QVERIFY(RecordJson::decode<QList<ProjectItem>>(json));
    // The bytes FF and FE don't occur anywhere in valid UTF-8. They sit inside a string, where the
    // JSON structure around them stays intact.
    json.replace("\"Trip\"", "\"Tr\xff\xfep\"");
    QVERIFY(!RecordJson::decode<QList<ProjectItem>>(json));
}

void tst_RecordJson::encodingFailsOnValuesWithoutJsonForm_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<double>("value");
    // Six places at different depths, from the project's own field to a point inside a curve, with
    // two values each: twelve rows.
    for (const QString where : {"duration", "clip speed", "overlay font size", "caption posY",
                                "grading scalar", "curve point"}) {
        QTest::addRow("%s NaN", qPrintable(where)) << where << kNaN;
        // Negative infinity here; templatesRoundTrip() uses the positive one.
        QTest::addRow("%s infinity", qPrintable(where)) << where << -kInfinity;
    }
}

void tst_RecordJson::encodingFailsOnValuesWithoutJsonForm()
{
    QFETCH(QString, where);
    QFETCH(double, value);
    ProjectItem project = richProject();
    // The names must match the list in the data function: one that isn't named here falls through
    // to the curve point.
    if (where == "duration")
        project.durationSeconds = value;
    else if (where == "clip speed")
        project.clips[1].speed = value;
    else if (where == "overlay font size")
        project.overlays[0].fontSize = value;
    else if (where == "caption posY")
        project.captions[1].posY = value;
    else if (where == "grading scalar")
        project.colorGrading.gainSaturation = value;
    else
        project.colorGrading.masterCurvePoints[2].y = value;
    QVERIFY(!RecordJson::encode(project));
    // The bad project follows a valid one, so a list that stopped halfway and returned its first
    // part would be noticed.
    QVERIFY(!RecordJson::encode(QList<ProjectItem>{richProject(), project}));
}

void tst_RecordJson::templatesRoundTrip()
{
    const QList<TemplateModel> &templates = TemplateRepository::builtInTemplates();
    const auto json = RecordJson::encode(templates);
    QVERIFY(json);
    // Fixes the beginning of the text, with the key order of a template and its labels. The beat
    // at 11 s is written without a fraction although its neighbours have one.
    QVERIFY(json->startsWith(
        "[{\"id\":\"tpl_speed_beat\",\"title\":\"Viral Beat Drop\",\"category\":\"Reels & TikTok\","
        "\"durationSeconds\":12.5,\"clipCountRequired\":6,"
        "\"beatTimestamps\":[1.2,2.8,4.5,6.2,8.9,11],\"previewThumbName\":\"img_template_reels\","
        "\"defaultAspect\":\"9:16 (Reels/TikTok)\"},"));
    const auto decoded = RecordJson::decode<QList<TemplateModel>>(*json);
    QVERIFY(decoded);
    QVERIFY(elementsEqual(*decoded, templates));

    QByteArray withoutThumb = *RecordJson::encode(templates.at(1));
    // If the built-in template changes and this text is no longer found, the JSON stays whole,
    // decodes, and makes the next check fail. The edit of clipCountRequired below works the same
    // way.
    withoutThumb.replace(",\"previewThumbName\":\"img_template_cinematic\"", "");
    QVERIFY(!RecordJson::decode<TemplateModel>(withoutThumb));
    QByteArray fractional = *RecordJson::encode(templates.at(1));
    fractional.replace("\"clipCountRequired\":5", "\"clipCountRequired\":5.5");
    QVERIFY(!RecordJson::decode<TemplateModel>(fractional));

    TemplateModel broken = templates.at(2);
    // A single value without a JSON form at the end of a nested list is enough to fail the whole
    // template.
    broken.beatTimestamps.append(kInfinity);
    QVERIFY(!RecordJson::encode(broken));
}

QTEST_GUILESS_MAIN(tst_RecordJson)
#include "tst_RecordJson.moc"
