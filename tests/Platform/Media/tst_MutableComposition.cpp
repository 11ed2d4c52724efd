/*
 * Checks how a composition keeps its tracks and how a track arranges the ranges inserted into it.
 * Tracks are asked for first, then filled through insertTimeRange, which either changes the
 * segments or returns an error and leaves them alone. The source tracks are made up in memory, so
 * no media files are needed.
 */
#include "Platform/Media/MutableComposition.h"

#include <QtTest>

// Lets the type be used as a column in the test tables and read back with QFETCH.
Q_DECLARE_METATYPE(MediaTime)
Q_DECLARE_METATYPE(MediaTimeRange)

namespace {
// Fills in by hand what loading a file would supply. The path serves as a label that tells
// segments apart.
AssetTrack sourceTrack(MediaType type, double seconds, const QString &path = QStringLiteral("/clips/a.mp4"))
{
    AssetTrack track;
    track.filePath = path;
    track.streamIndex = 0;
    track.mediaType = type;
    track.timeRange = {MediaTime::zero(), MediaTime::fromSeconds(seconds, 600)};
    return track;
}

MediaTimeRange range(double start, double duration)
{
    return {MediaTime::fromSeconds(start, 600), MediaTime::fromSeconds(duration, 600)};
}

MediaTime seconds(double value)
{
    return MediaTime::fromSeconds(value, 600);
}
}

class TestMutableComposition : public QObject
{
    Q_OBJECT
private slots:
    void holdsOneTrackOfEachKind()
    {
        MutableComposition composition;
        CompositionTrack *video = composition.addMutableTrack(MediaType::video);
        // invalidTrackID as the wanted ID leaves the choice to the composition, as leaving the
        // argument out does.
        CompositionTrack *audio = composition.addMutableTrack(MediaType::audio, MutableComposition::invalidTrackID);
        QVERIFY(video && audio);
        QVERIFY(video->trackID() != audio->trackID());
        // A second track of the same kind is refused with a null pointer, so callers have to check
        // the result.
        QVERIFY(!composition.addMutableTrack(MediaType::video));
        QCOMPARE(composition.trackWithID(audio->trackID()), audio);
        QCOMPARE(composition.duration(), MediaTime::zero());

        MutableComposition other;
        QVERIFY(other.addMutableTrack(MediaType::audio, 7));
        // IDs are unique across kinds, so 7 is refused for video once audio has it.
        QVERIFY(!other.addMutableTrack(MediaType::video, 7));
        // Succeeds only if the refused call above left no video track behind. The first ID the
        // composition picks itself is 1, although 7 is in use.
        QCOMPARE(other.addMutableTrack(MediaType::video)->trackID(), 1);
    }

    void refusesRangesItCannotPlace_data()
    {
        QTest::addColumn<MediaTimeRange>("insertedRange");
        QTest::addColumn<MediaTime>("at");
        QTest::addColumn<int>("sourceKind");
        QTest::newRow("starts after the source") << range(3.0, 0.5) << seconds(0) << int(MediaType::video);
        // The source covers 0 to 2 s with its end not included, so nothing is left to take at 2.0.
        // A range that starts earlier and runs past the end is accepted, as a later test shows.
        QTest::newRow("starts at the source's end") << range(2.0, 0.5) << seconds(0) << int(MediaType::video);
        QTest::newRow("negative start") << range(-0.5, 1) << seconds(0) << int(MediaType::video);
        QTest::newRow("empty") << range(0.5, 0) << seconds(0) << int(MediaType::video);
        QTest::newRow("negative length") << range(0.5, -1) << seconds(0) << int(MediaType::video);
        QTest::newRow("invalid start") << MediaTimeRange{MediaTime::invalid(), seconds(1)} << seconds(0) << int(MediaType::video);
        QTest::newRow("invalid place") << range(0, 1) << MediaTime::invalid() << int(MediaType::video);
        QTest::newRow("audio into video") << range(0, 1) << seconds(0) << int(MediaType::audio);
    }
    void refusesRangesItCannotPlace()
    {
        QFETCH(MediaTimeRange, insertedRange);
        QFETCH(MediaTime, at);
        QFETCH(int, sourceKind);
        MutableComposition composition;
        CompositionTrack *video = composition.addMutableTrack(MediaType::video);
        // One good segment goes in first, so that a refusal can be seen to leave both the segment
        // count and the length of 1 s as they were.
        QVERIFY(!video->insertTimeRange(range(0, 1), sourceTrack(MediaType::video, 2), seconds(0)));
        const QList<CompositionSegment> before = video->segments();

        const auto error = video->insertTimeRange(insertedRange, sourceTrack(MediaType(sourceKind), 2), at);
        QVERIFY(error.has_value());
        QCOMPARE(error->domain, QStringLiteral("Media"));
        QVERIFY(!error->message.isEmpty());
        QCOMPARE(video->segments().size(), before.size());
        QCOMPARE(video->duration(), seconds(1));
    }

    void rangesPlacedAtTheEndFollowEachOther()
    {
        MutableComposition composition;
        CompositionTrack *video = composition.addMutableTrack(MediaType::video);
        MediaTime cursor = MediaTime::zero();
        // The last piece asks for 1.9 to 2.6 s of a 2 s source. The lengths add up to 1 + 0.1 +
        // 0.7 = 1.8 s, and the third piece starts at 1.1 s.
        for (const MediaTimeRange &piece : {range(0.5, 1), range(0, 0.1), range(1.9, 0.7)}) {
            QVERIFY(!video->insertTimeRange(piece, sourceTrack(MediaType::video, 2), cursor));
            cursor = cursor + piece.duration;
        }
        QCOMPARE(video->segments().size(), 3);
        QCOMPARE(video->segments()[2].at, seconds(1.1));
        // Running past the source's end keeps the asked-for length.
        QCOMPARE(video->duration(), seconds(1.8));
        QCOMPARE(composition.duration(), seconds(1.8));
    }

    void insertingInsideASegmentSplitsItAndMovesTheRest()
    {
        MutableComposition composition;
        CompositionTrack *video = composition.addMutableTrack(MediaType::video);
        const AssetTrack first = sourceTrack(MediaType::video, 10, "/clips/first.mp4");
        const AssetTrack second = sourceTrack(MediaType::video, 10, "/clips/second.mp4");
        QVERIFY(!video->insertTimeRange(range(2, 4), first, seconds(0)));
        // The place 1.5 s lies inside the first clip, which is cut there: 2 to 3.5 s of its source
        // stay in front.
        QVERIFY(!video->insertTimeRange(range(0, 1), second, seconds(1.5)));

        const QList<CompositionSegment> &segments = video->segments();
        QCOMPARE(segments.size(), 3);
        QCOMPARE(segments[0].sourceRange, range(2, 1.5));
        QCOMPARE(segments[1].sourceTrack.filePath, QStringLiteral("/clips/second.mp4"));
        QCOMPARE(segments[1].at, seconds(1.5));
        // The rest of the cut clip goes on at 2 + 1.5 = 3.5 s of its source for 4 - 1.5 = 2.5 s.
        // It moves back by the inserted second, from 1.5 to 2.5 s, so no frame is lost or
        // repeated.
        QCOMPARE(segments[2].sourceRange, range(3.5, 2.5));
        QCOMPARE(segments[2].at, seconds(2.5));
        QCOMPARE(video->duration(), seconds(5));
    }
};

QTEST_GUILESS_MAIN(TestMutableComposition)
#include "tst_MutableComposition.moc"
