/*
 * Pins down the value behaviour of the project records: constructor rules, derived numbers, text
 * labels, equality and list sharing. The helper functions build one clip, overlay, caption and
 * whole project with known contents, and the tests copy these, change a single field and compare
 * again. Tests with a matching _data slot run once per row, while the others build what they need
 * themselves. No state passes from one test to the next, so their order does not matter.
 */
#include "Models/AspectRatioMode.h"
#include "Models/ListEquality.h"
#include "Models/CaptionItem.h"
#include "Models/CaptionStylePreset.h"
#include "Models/ColorGradingModel.h"
#include "Models/ExportResolution.h"
#include "Models/OverlayItem.h"
#include "Models/OverlayType.h"
#include "Models/ProjectItem.h"
#include "Models/TemplateRepository.h"
#include "Models/VideoClip.h"

#include <QSet>
#include <QtTest>
#include <cmath>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The path "a.mp4" and the title "A" are fixed; the equality test relies on the title when it
// checks that the original still reads "A". A fresh id per call means that two clips built with
// the same numbers still have different ids.
VideoClip clip(double sourceDuration, double start, double end, double speed)
{
    return VideoClip(QUuid::createUuid(), QStringLiteral("a.mp4"), QStringLiteral("A"),
                     sourceDuration, start, end, speed, 1, false, false, 0);
}

// The font size is given as 24.0 so that the equality test has a value to clear and the NaN test
// has one to replace.
OverlayItem overlay()
{
    return OverlayItem(QUuid::createUuid(), OverlayType::text, QStringLiteral("Hi"), 0, 3, 0.5,
                       0.5, 1, 0, 1, QStringLiteral("Inter"), 24.0);
}

// The two words adjoin at 400 and together span the caption's 0 to 900. The equality test changes
// the id of the second word, so the list needs at least two entries.
CaptionItem caption()
{
    return CaptionItem(QUuid::createUuid(), QStringLiteral("Hello world"), 0, 900,
                       {CaptionWordToken(QUuid::createUuid(), QStringLiteral("Hello"), 0, 400),
                        CaptionWordToken(QUuid::createUuid(), QStringLiteral("world"), 400, 900)},
                       CaptionStylePreset::neonGlow, 0.8);
}

// The optional thumbnail path is filled and each list holds one element, because later tests clear
// the path and write to index 0 without checking the size. The time stamp carries 123 milliseconds
// rather than a whole second. The clip runs at speed 2, which the sharing test reads back.
ProjectItem project()
{
    return ProjectItem(QUuid::createUuid(), QStringLiteral("Trip"),
                       QDateTime::fromMSecsSinceEpoch(1'700'000'000'123, Qt::UTC), 12.5,
                       AspectRatioMode::square1x1, ExportResolution::ultraHD4K,
                       QStringLiteral("/tmp/t.png"), true, {clip(10, 1, 4, 2)}, {overlay()},
                       {caption()}, ColorGradingModel());
}

} // namespace

// QtTest calls the private slots as tests and treats a slot ending in _data as the row source of
// the slot with the same stem. Renaming one of a pair without the other breaks that link.
class tst_Records : public QObject
{
    Q_OBJECT

private slots:
    void clipEndTimeRule_data();
    void clipEndTimeRule();
    void effectiveDuration_data();
    void effectiveDuration();
    void labelsRoundTripInOrder();
    void unknownLabelsGiveNoCase_data();
    void unknownLabelsGiveNoCase();
    void ratiosAndDimensions();
    void defaultGradingHasFreshIdentityCurves();
    void recordsEqualTheirCopiesAndNotOtherIds();
    void nanNeverEqualsAndZeroEqualsMinusZero();
    void copiesShareListsUntilWritten();
    void builtInTemplates();
};

void tst_Records::clipEndTimeRule_data()
{
    QTest::addColumn<double>("sourceDuration");
    QTest::addColumn<double>("givenEnd");
    QTest::addColumn<double>("storedEnd");
    QTest::newRow("zero means whole source") << 8.0 << 0.0 << 8.0;
    QTest::newRow("negative means whole source") << 8.0 << -1.0 << 8.0;
    // NaN fails ordered comparisons, so the rule has to keep an end time that is greater than
    // zero. Testing for "zero or less" instead would let NaN through as the stored end.
    QTest::newRow("NaN means whole source") << 8.0 << kNaN << 8.0;
    // An end of 2.5 is kept on a source lasting 1.0: the constructor does not cut the end down to
    // the source length.
    QTest::newRow("positive kept beyond source") << 1.0 << 2.5 << 2.5;
    QTest::newRow("tiny positive kept") << 8.0 << 1e-9 << 1e-9;
}

void tst_Records::clipEndTimeRule()
{
    QFETCH(double, sourceDuration);
    QFETCH(double, givenEnd);
    QFETCH(double, storedEnd);
    VideoClip made = clip(sourceDuration, 0, givenEnd, 1);
    QCOMPARE(made.endTime, storedEnd);
    // The rule belongs to the initialiser only.
    made.endTime = -3;
    QCOMPARE(made.endTime, -3.0);
}

// The expected values follow from raising the range and the speed to at least 0.1 each and then
// dividing. For example, 1 to 4 at speed 2 gives 3 / 2 = 1.5, and at speed 0 it gives 3 / 0.1 =
// 30.
void tst_Records::effectiveDuration_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<double>("speed");
    QTest::addColumn<double>("expected");
    QTest::newRow("double speed") << 1.0 << 4.0 << 2.0 << 1.5;
    QTest::newRow("zero speed acts as 0.1") << 1.0 << 4.0 << 0.0 << 30.0;
    QTest::newRow("negative speed acts as 0.1") << 1.0 << 4.0 << -2.0 << 30.0;
    QTest::newRow("empty range lasts 0.1") << 2.0 << 2.0 << 1.0 << 0.1;
    // This row fixes the order of the steps. The range of -3 becomes 0.1 first and is then divided
    // by 0.5, giving 0.2; applying the lower limit after the division would give 0.1.
    QTest::newRow("inverted range") << 4.0 << 1.0 << 0.5 << 0.2;
    QTest::newRow("NaN range") << kNaN << 1.0 << 1.0 << 0.1;
    // A NaN speed has to fall back to 0.1, so the range of 1 gives 1 / 0.1 = 10 and NaN does not
    // spread into the result.
    QTest::newRow("NaN speed") << 1.0 << 2.0 << kNaN << 10.0;
}

void tst_Records::effectiveDuration()
{
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(double, speed);
    QFETCH(double, expected);
    // The clip is built with harmless numbers and the fields are assigned afterwards, so the
    // constructor's end time rule cannot alter a row's values.
    VideoClip c = clip(10, 0, 5, 1);
    c.startTime = start;
    c.endTime = end;
    c.speed = speed;
    // The tolerance is there because 0.1 has no exact binary form. A NaN result fails too, since
    // its comparison with 1e-12 is false. The message prints 17 significant digits, enough to tell
    // neighbouring doubles apart.
    QVERIFY2(std::abs(c.effectiveDuration() - expected) < 1e-12,
             qPrintable(QString::number(c.effectiveDuration(), 'g', 17)));
}

// Two things are checked per type: a label leads back to its own case, and the labels come out in
// the listed order. Changing a label's text or the order of allCases() fails here.
void tst_Records::labelsRoundTripInOrder()
{
    const QStringList aspects = {"Original", "9:16 (Reels/TikTok)", "16:9 (YouTube)",
                                 "1:1 (Square)", "4:5 (Post)"};
    QStringList seen;
    for (AspectRatioMode mode : AspectRatioMode::allCases()) {
        seen << mode.rawValue();
        QCOMPARE(AspectRatioMode::fromRawValue(mode.rawValue()), mode);
    }
    QCOMPARE(seen, aspects);

    const QStringList resolutions = {"720p HD", "1080p Full HD", "4K Ultra HD"};
    // The list is reused for the next type; without clearing it, the aspect labels would still
    // stand in front.
    seen.clear();
    for (ExportResolution resolution : ExportResolution::allCases()) {
        seen << resolution.rawValue();
        QCOMPARE(ExportResolution::fromRawValue(resolution.rawValue()), resolution);
    }
    QCOMPARE(seen, resolutions);

    const QStringList styles = {"Kestrin Pop", "Viral Reel", "Neon Glow", "Karaoke Highlight",
                                "Clean Minimal"};
    seen.clear();
    for (CaptionStylePreset style : CaptionStylePreset::allCases()) {
        seen << style.rawValue();
        QCOMPARE(CaptionStylePreset::fromRawValue(style.rawValue()), style);
    }
    QCOMPARE(seen, styles);

    // Unlike the other three types, the overlay types are listed by hand, so a newly added one is
    // not covered until it is added here and to the expected labels.
    const QList<OverlayType> types = {OverlayType::text, OverlayType::sticker, OverlayType::gif,
                                      OverlayType::pipVideo};
    seen.clear();
    for (OverlayType type : types) {
        seen << type.rawValue();
        QCOMPARE(OverlayType::fromRawValue(type.rawValue()), type);
    }
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    QCOMPARE(seen, (QStringList{"text", "sticker", "gif", "pipVideo"}));
}

// The rows are near misses: a lookup that ignored case, trimmed blanks, matched prefixes or
// accepted the names used in code would fail on one of them. Each label is tried on the four
// types, so it must be unknown to them all.
void tst_Records::unknownLabelsGiveNoCase_data()
{
    QTest::addColumn<QString>("label");
    QTest::newRow("lower case") << "9:16 (reels/tiktok)";
    QTest::newRow("part before the blank") << "9:16";
    QTest::newRow("trailing blank") << "1080p Full HD ";
    QTest::newRow("case name instead of label") << "portrait9x16";
    QTest::newRow("capitalised type") << "Text";
    QTest::newRow("empty") << "";
}

void tst_Records::unknownLabelsGiveNoCase()
{
    QFETCH(QString, label);
    QVERIFY(!AspectRatioMode::fromRawValue(label));
    QVERIFY(!ExportResolution::fromRawValue(label));
    QVERIFY(!CaptionStylePreset::fromRawValue(label));
    QVERIFY(!OverlayType::fromRawValue(label));
}

void tst_Records::ratiosAndDimensions()
{
    // The original mode has no ratio of its own here: it reports the landscape one, 16 / 9.
    QCOMPARE(AspectRatioMode(AspectRatioMode::original).ratio(),
             AspectRatioMode(AspectRatioMode::landscape16x9).ratio());
    QCOMPARE(AspectRatioMode(AspectRatioMode::landscape16x9).ratio(), 16.0 / 9.0);
    QCOMPARE(AspectRatioMode(AspectRatioMode::portrait9x16).ratio(), 0.5625);
    QCOMPARE(AspectRatioMode(AspectRatioMode::square1x1).ratio(), 1.0);
    QCOMPARE(AspectRatioMode(AspectRatioMode::portrait4x5).ratio(), 0.8);
    // Sizes are portrait, width first: 720p means 720 wide and 1280 high.
    QCOMPARE(ExportResolution(ExportResolution::hd720p).dimensions(), QSize(720, 1280));
    QCOMPARE(ExportResolution(ExportResolution::fullHD1080p).dimensions(), QSize(1080, 1920));
    QCOMPARE(ExportResolution(ExportResolution::ultraHD4K).dimensions(), QSize(2160, 3840));
}

// An identity curve runs from (0, 0) to (1, 1), leaving a channel unchanged. Two models are built
// so that point ids shared between default instances would show up.
void tst_Records::defaultGradingHasFreshIdentityCurves()
{
    const ColorGradingModel a;
    const ColorGradingModel b;
    QSet<QUuid> ids;
    for (const ColorGradingModel *grading : {&a, &b}) {
        QCOMPARE(grading->activeLutFilter, QStringLiteral("None"));
        QCOMPARE(grading->brightness, 0.0);
        QCOMPARE(grading->gainSaturation, 0.0);
        for (const auto *curve : {&grading->masterCurvePoints, &grading->redCurvePoints,
                                  &grading->greenCurvePoints, &grading->blueCurvePoints}) {
            QCOMPARE(curve->size(), 2);
            QCOMPARE(curve->at(0).x, 0.0);
            QCOMPARE(curve->at(0).y, 0.0);
            QCOMPARE(curve->at(1).x, 1.0);
            QCOMPARE(curve->at(1).y, 1.0);
            for (const CurveControlPoint &point : *curve) {
                QVERIFY(!point.id.isNull());
                ids.insert(point.id);
            }
        }
    }
    // Two models with four curves of two points make 2 x 4 x 2 = 16 ids. The set drops duplicates,
    // so a repeated id would lower the count.
    QCOMPARE(ids.size(), 16);
    // Point ids take part in equality, so two separately built default models differ, while a copy
    // keeps the ids and compares equal.
    QVERIFY(!(a == b));
    QVERIFY(a == ColorGradingModel(a));
}

// The copy is restored from the original before each change, so an inequality can come only from
// the one field just written. The changes reach from the project's own fields down to a word
// inside a caption and a point inside a curve.
void tst_Records::recordsEqualTheirCopiesAndNotOtherIds()
{
    const ProjectItem original = project();
    ProjectItem copy = original;
    QVERIFY(copy == original);

    copy.id = QUuid::createUuid();
    QVERIFY(!(copy == original));

    copy = original;
    copy.clips[0].title = QStringLiteral("B");
    QVERIFY(!(copy == original));
    // Writing through the copy detaches its clip list first, so the original must keep its title.
    QCOMPARE(original.clips[0].title, QStringLiteral("A"));

    copy = original;
    copy.thumbnailPath.reset();
    QVERIFY(!(copy == original));

    copy = original;
    copy.overlays[0].fontSize.reset();
    QVERIFY(!(copy == original));

    copy = original;
    copy.captions[0].words[1].id = QUuid::createUuid();
    QVERIFY(!(copy == original));

    copy = original;
    copy.colorGrading.redCurvePoints[0].id = QUuid::createUuid();
    QVERIFY(!(copy == original));

    copy = original;
    // One millisecond must be enough to make two projects differ, which rules out comparing in
    // whole seconds.
    copy.lastModified = copy.lastModified.addMSecs(1);
    QVERIFY(!(copy == original));

    TemplateModel first = TemplateRepository::builtInTemplates().first();
    TemplateModel other = first;
    QVERIFY(other == first);
    other.id = QStringLiteral("tpl_other");
    QVERIFY(!(other == first));
}

// A record holding a NaN is unequal even to its own copy, so code that uses == to detect changes
// sees a difference each time. Zero and minus zero have different bits but must compare equal.
void tst_Records::nanNeverEqualsAndZeroEqualsMinusZero()
{
    // Copies share their list buffers, so these also catch a comparison that trusts sharing
    // or compares bytes.
    ProjectItem withNan = project();
    withNan.clips[0].volume = kNaN;
    QVERIFY(!(withNan == ProjectItem(withNan)));

    withNan = project();
    // The NaN sits inside an optional here, so the comparison has to look at the contained value
    // and not just at whether both sides have one.
    withNan.overlays[0].fontSize = kNaN;
    QVERIFY(!(withNan == ProjectItem(withNan)));

    withNan = project();
    withNan.colorGrading.blueCurvePoints[1].y = kNaN;
    QVERIFY(!(withNan == ProjectItem(withNan)));

    withNan = project();
    withNan.durationSeconds = kNaN;
    QVERIFY(!(withNan == ProjectItem(withNan)));

    TemplateModel beats = TemplateRepository::builtInTemplates().first();
    // Index 2 needs a first template with at least three beats.
    beats.beatTimestamps[2] = kNaN;
    QVERIFY(!(beats == TemplateModel(beats)));

    TemplateModel zero = TemplateRepository::builtInTemplates().first();
    zero.beatTimestamps[0] = 0.0;
    TemplateModel minusZero = zero;
    // This write detaches the list from the one in zero, so the elements really are compared and
    // equality cannot come from a shared buffer.
    minusZero.beatTimestamps[0] = -0.0;
    QVERIFY(zero == minusZero);

    ProjectItem a = project();
    ProjectItem b = a;
    a.clips[0].rotationAngle = 0.0;
    b.clips[0].rotationAngle = -0.0;
    a.colorGrading.tint = 0.0;
    b.colorGrading.tint = -0.0;
    QVERIFY(a == b);
}

void tst_Records::copiesShareListsUntilWritten()
{
    // The editor snapshots whole projects for undo: a copy must not copy the lists.
    const ProjectItem original = project();
    ProjectItem copy = original;
    // Equal addresses prove the sharing. constData() is used because asking a non-const list for
    // data() would detach it and spoil the check.
    QCOMPARE(copy.clips.constData(), original.clips.constData());
    QCOMPARE(copy.captions.constData(), original.captions.constData());
    QCOMPARE(copy.colorGrading.masterCurvePoints.constData(),
             original.colorGrading.masterCurvePoints.constData());

    // Indexing a non-const list detaches it. Only the clip list gets its own buffer; the overlays
    // are still shared afterwards, as checked below.
    copy.clips[0].speed = 4;
    QVERIFY(copy.clips.constData() != original.clips.constData());
    QCOMPARE(original.clips[0].speed, 2.0);
    QCOMPARE(copy.overlays.constData(), original.overlays.constData());
}

void tst_Records::builtInTemplates()
{
    const QList<TemplateModel> &templates = TemplateRepository::builtInTemplates();
    QCOMPARE(templates.size(), 3);
    QCOMPARE(templates[0].id, QStringLiteral("tpl_speed_beat"));
    QCOMPARE(templates[1].id, QStringLiteral("tpl_cinematic_travel"));
    QCOMPARE(templates[2].id, QStringLiteral("tpl_aesthetic_vlog"));
    QCOMPARE(templates[0].title, QStringLiteral("Viral Beat Drop"));
    QCOMPARE(templates[1].category, QStringLiteral("Cinematic Vlog"));
    QCOMPARE(templates[2].previewThumbName, QStringLiteral("img_template_vlog"));
    QCOMPARE(templates[1].beatTimestamps, (QList<double>{2.5, 5.0, 8.0, 11.5, 14.0}));
    QCOMPARE(templates[1].durationSeconds, 15.0);
    for (const TemplateModel &beatTemplate : templates) {
        // There is one beat per required clip, so the second template, with five beats, requires
        // five clips. Adding a beat means raising the clip count as well.
        QCOMPARE(beatTemplate.beatTimestamps.size(), beatTemplate.clipCountRequired);
        // The last beat must fall before the end, leaving the last clip some time: in the second
        // template, 14.0 against 15.0.
        QVERIFY(beatTemplate.beatTimestamps.last() < beatTemplate.durationSeconds);
        QCOMPARE(beatTemplate.defaultAspect, AspectRatioMode::portrait9x16);
    }
    // Repeated calls must return the same list object, so references taken from it can be kept.
    QVERIFY(&TemplateRepository::builtInTemplates() == &templates);
    QVERIFY(elementsEqual(TemplateRepository::builtInTemplates(), templates));
}

// The generated moc code has to be included below because the Q_OBJECT class is declared in this
// .cpp rather than in a header.
QTEST_GUILESS_MAIN(tst_Records)
#include "tst_Records.moc"
