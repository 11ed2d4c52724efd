/*
 * Runs the template and sticker studios on a real session and compares the whole project
 * afterwards, so an unwanted write to any other field fails. A template sets title and aspect
 * ratio in two separate changes, a sticker adds one overlay in a single change, and neither is
 * recorded for undo. The card texts, the duration text and the emoji list are checked apart from
 * any session.
 */
#include "Models/TemplateRepository.h"
#include "ViewModels/Studios/StickersStudioQml.h"
#include "ViewModels/Studios/TemplatesStudioQml.h"
#include "ViewModels/VideoEditorViewModel.h"

#include <QSignalSpy>
#include <QtTest>
#include <limits>
#include <memory>

namespace {

// The studios' QML faces are made only the way QML makes them.
template <typename Studio>
std::unique_ptr<Studio> makeStudio()
{
    // The factory hands over a new object and the pointer returned here owns it, so a temporary
    // studio lives until the end of the statement that calls it. No engine is passed, so what the
    // tests call must work without one.
    return std::unique_ptr<Studio>(Studio::create(nullptr, nullptr));
}

// A project with one clip and one overlay already, in landscape, so every write shows.
ProjectItem makeProject()
{
    // The clip and the overlay are there to be left untouched, and the landscape ratio lets a
    // switch to portrait show.
    const QList<VideoClip> clips{VideoClip(QUuid::createUuid(), QStringLiteral("a.mp4"), QStringLiteral("A"), 10, 0,
                                           4, 1, 1, false, false, 0)};
    const QList<OverlayItem> overlays{OverlayItem(QUuid::createUuid(), OverlayType::text, QStringLiteral("Hi"), 0,
                                                  1, 0.2, 0.3, 1, 0, 1)};
    return ProjectItem(QUuid::createUuid(), QStringLiteral("Trip"), QDateTime(QDate(2026, 5, 1), QTime(8, 0), Qt::UTC),
                       2, AspectRatioMode::landscape16x9, ExportResolution::fullHD1080p, false, clips, overlays, {},
                       ColorGradingModel());
}

} // namespace

// The writes of the templates and stickers studios, checked over the whole project,
// and the texts their cards show.
class TestStudioWrites : public QObject
{
    Q_OBJECT

private slots:
    void templateChangesTitleThenAspectAndNothingElse()
    {
        const ProjectItem before = makeProject();
        VideoEditorViewModel session(before);
        QSignalSpy changes(&session, &VideoEditorViewModel::projectChanged);
        const TemplateModel &cinematic = TemplateRepository::builtInTemplates().at(1);

        makeStudio<TemplatesStudioQml>()->applyTemplate(&session, cinematic.id);

        // One signal for the title and one for the ratio; a listener sees the project once with
        // only the first of them done.
        QCOMPARE(changes.size(), 2);
        ProjectItem expected = before;
        expected.title = cinematic.title;
        expected.aspectRatio = AspectRatioMode::portrait9x16;
        QVERIFY(session.project() == expected);
        // The session was fresh, so a single recorded step would make this true.
        QVERIFY(!session.canUndo());
        // Nothing was recorded, so undo keeps the template's title and ratio.
        session.undo();
        QVERIFY(session.project() == expected);
    }

    void templateAlreadyAppliedStillWritesTwice()
    {
        const TemplateModel &reels = TemplateRepository::builtInTemplates().at(0);
        ProjectItem project = makeProject();
        // The project already has the template's title and ratio, so both writes put back what is
        // there.
        project.title = reels.title;
        project.aspectRatio = reels.defaultAspect;
        VideoEditorViewModel session(project);
        QSignalSpy changes(&session, &VideoEditorViewModel::projectChanged);
        makeStudio<TemplatesStudioQml>()->applyTemplate(&session, reels.id);
        // The writes are not skipped for equal values, and listeners hear of both. Only the signal
        // count can show this, since the project stays the same.
        QCOMPARE(changes.size(), 2);
        QVERIFY(session.project() == project);
    }

    void cardTextsOfTheBuiltInTemplates()
    {
        const QVariantList cards = makeStudio<TemplatesStudioQml>()->templateCards();
        QCOMPARE(cards.size(), 3);
        // The order of the cards is part of the check, and so is the finished text of each,
        // including the "Clips" and "s" endings.
        const QStringList expected[] = {
            {"tpl_speed_beat", "Viral Beat Drop", "Reels & TikTok", "6 Clips", "12s"},
            {"tpl_cinematic_travel", "Golden Hour Film", "Cinematic Vlog", "5 Clips", "15s"},
            {"tpl_aesthetic_vlog", "Daily Mini Diary", "Story & Shorts", "4 Clips", "9s"},
        };
        for (int i = 0; i < 3; ++i) {
            const QVariantMap card = cards.at(i).toMap();
            const QStringList shown{card["id"].toString(), card["title"].toString(), card["category"].toString(),
                                    card["clipsText"].toString(), card["durationText"].toString()};
            QCOMPARE(shown, expected[i]);
        }
    }

    void durationTextTruncatesTowardZero_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        constexpr double infinity = std::numeric_limits<double>::infinity();
        QTest::newRow("12.5") << 12.5 << "12s";
        QTest::newRow("9.999") << 9.999 << "9s";
        // The sign must vanish along with the fraction: 0s, not -0s.
        QTest::newRow("-0.5") << -0.5 << "0s";
        QTest::newRow("-2.5") << -2.5 << "-2s";
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << "0s";
        // 2^63 is one more than the largest 64-bit integer. Converting it directly is undefined in
        // C++, so the value has to be limited first; infinity ends at the same limit.
        QTest::newRow("2^63") << 9223372036854775808.0 << "9223372036854775807s";
        QTest::newRow("infinity") << infinity << "9223372036854775807s";
        // The lower limit is -2^63, whose digits end in 8 where the upper limit's end in 7.
        QTest::newRow("-infinity") << -infinity << "-9223372036854775808s";
    }

    void durationTextTruncatesTowardZero()
    {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        // Only the duration is set, as the text must depend on nothing else.
        TemplateModel beatTemplate;
        beatTemplate.durationSeconds = seconds;
        QCOMPARE(TemplatesStudioQml::durationText(beatTemplate), text);
    }

    void stickerIsAppendedAtThePlayheadAsOneChange_data()
    {
        QTest::addColumn<double>("currentTime");
        QTest::newRow("12.5 s") << 12.5;
        // Past the project's 2 s end: kept so.
        QTest::newRow("start") << 0.0;
    }

    void stickerIsAppendedAtThePlayheadAsOneChange()
    {
        QFETCH(double, currentTime);
        const ProjectItem before = makeProject();
        VideoEditorViewModel session(before);
        // The playhead is moved before the spy exists, so the one change counted below is the
        // sticker's.
        session.setCurrentTime(currentTime);
        QSignalSpy changes(&session, &VideoEditorViewModel::projectChanged);

        makeStudio<StickersStudioQml>()->addEmojiOverlay(&session, QStringLiteral("\U0001F525"));

        QCOMPARE(changes.size(), 1);
        const QList<OverlayItem> &overlays = session.project().overlays;
        QCOMPARE(overlays.size(), 2);
        // The new sticker goes to the end of the list and the overlay that was there keeps its
        // place and content.
        QVERIFY(overlays.first() == before.overlays.first());
        const OverlayItem &sticker = overlays.last();
        // The identifier is random, so it is taken from the result and checked on its own below;
        // all other fields are compared. The sticker lasts 3 seconds from the playhead: at 12.5 it
        // ends at 15.5, although the project is 2 seconds long.
        const OverlayItem expected(sticker.id, OverlayType::sticker, QStringLiteral("\U0001F525"), currentTime,
                                   currentTime + 3.0, 0.5, 0.5, 1.0, 0.0, 1.0, std::nullopt, 48.0,
                                   QStringLiteral("#FFFFFF"), std::nullopt, QStringLiteral("pop"));
        QVERIFY(sticker == expected);
        QVERIFY(!sticker.id.isNull());

        ProjectItem rest = session.project();
        // With the old overlays put back the projects must be equal, so nothing such as the
        // duration was adjusted to fit the sticker.
        rest.overlays = before.overlays;
        QVERIFY(rest == before);
        QVERIFY(!session.canUndo());
        // With an empty history undo has nothing to go back to, and the sticker stays.
        session.undo();
        QCOMPARE(session.project().overlays.size(), 2);
    }

    void sameEmojiTwiceGivesTwoStickers()
    {
        VideoEditorViewModel session(makeProject());
        const auto studio = makeStudio<StickersStudioQml>();
        studio->addEmojiOverlay(&session, QStringLiteral("\u2764\uFE0F"));
        studio->addEmojiOverlay(&session, QStringLiteral("\u2764\uFE0F"));
        const QList<OverlayItem> &overlays = session.project().overlays;
        QCOMPARE(overlays.size(), 3);
        // Index 0 is the fixture's own overlay. The two stickers show the same emoji, so only
        // their identifiers tell them apart.
        QVERIFY(overlays.at(1).id != overlays.at(2).id);
    }

    void sixteenEmojiWithOneVariationSelector()
    {
        const QStringList emoji = StickersStudioQml::sampleEmojis();
        QCOMPARE(emoji.size(), 16);
        // U+FE0F asks for the colour form of the character before it. Counted over all emoji
        // joined together, it may occur only once, in the heart; the entries at 5 and 13 are
        // checked to be single characters without it.
        QCOMPARE(emoji.join(QString()).count(QChar(0xFE0F)), 1);
        QCOMPARE(emoji.at(1), QStringLiteral("\u2764\uFE0F"));
        QCOMPARE(emoji.at(5), QStringLiteral("\u26A1"));
        QCOMPARE(emoji.at(13), QStringLiteral("\u2B50"));
        // A set drops duplicates, so 16 entries left means that no emoji is offered twice.
        QCOMPARE(QSet<QString>(emoji.begin(), emoji.end()).size(), 16);
    }
};

QTEST_GUILESS_MAIN(TestStudioWrites)
#include "tst_StudioWrites.moc"
