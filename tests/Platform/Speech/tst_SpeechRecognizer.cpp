/*
 * Tests speech recognition on spoken sound files and the cutter that splits long sound into
 * pieces. The cutter is checked alone on made-up tones, where the right cut can be worked out in
 * samples. The recognizer is then run on whole files, and its words are compared with the known
 * sentences and with their times counted from the start of the file. Further tests shift the sound
 * inside a media file or run several recognizers on threads. They share one temporary folder, so
 * the files have different names.
 */
#include "Platform/Speech/PauseCutter.h"
#include "Platform/Speech/SpeechRecognizer.h"
#include "Support/MediaFixtures.h"
#include "Support/SpeechFixtures.h"

#include <QDir>

#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <thread>

namespace {
// `seconds` of a 300 Hz tone at a level, as 16 kHz samples.
void appendTone(std::vector<int16_t> &samples, double seconds, int level)
{
    // At 16000 samples a second, 0.6 s gives 9600 samples. The level is the peak value and has to
    // stay within 32767 to fit a sample.
    const size_t count = size_t(seconds * 16000);
    for (size_t i = 0; i < count; ++i)
        samples.push_back(int16_t(level * std::sin(2 * M_PI * 300 * double(i) / 16000)));
}
}

class TestSpeechRecognizer : public QObject
{
    Q_OBJECT

private slots:
    void onlyUsEnglishHasARecognizer();
    void cutsPiecesInThePauses();
    void longSpeechIsRecognisedInPiecesTimedFromTheFileStart();
    void soundThatStartsLateOrPausesIsTimedFromTheFileStart_data();
    void soundThatStartsLateOrPausesIsTimedFromTheFileStart();
    void recognitionsSideBySideKeepToThemselves();

private:
    QTemporaryDir m_folder;
};

void TestSpeechRecognizer::onlyUsEnglishHasARecognizer()
{
    QVERIFY(SpeechRecognizer::forLocale(QStringLiteral("en-US")));
    QCOMPARE(SpeechRecognizer::forLocale(QStringLiteral("en-US"))->localeIdentifier(), QStringLiteral("en-US"));
    QVERIFY(!SpeechRecognizer::forLocale(QStringLiteral("fr-FR")));
    // The second argument is the folder to load from. The language is supported here, but the
    // folder does not exist, so the result must be empty.
    QVERIFY(!SpeechRecognizer::forLocale(QStringLiteral("en-US"), m_folder.filePath(QStringLiteral("nothing-here"))));
}

void TestSpeechRecognizer::cutsPiecesInThePauses()
{
    // The sample rate, then the shortest and the longest piece in seconds. Lengths returned by
    // pieceLength are counted in samples.
    const PauseCutter cutter(16000, 3, 8);
    std::vector<int16_t> samples;
    // The loud part covers samples 0 to 80000, the pause runs to 89600 and the second loud part to
    // 185600.
    appendTone(samples, 5, 8000);
    appendTone(samples, 0.6, 20); // the pause
    appendTone(samples, 6, 8000);

    // Seven seconds already contain the pause, but they are below the longest piece and more sound
    // may follow. A length of 0 means: wait for more.
    QCOMPARE(cutter.pieceLength(std::vector<int16_t>(samples.begin(), samples.begin() + 16000 * 7), false), size_t(0));
    const size_t cut = cutter.pieceLength(samples, false);
    // The cut has to fall inside the pause, between samples 80000 and 89600. A cut at 84800, for
    // instance, would be 5.3 s.
    QVERIFY2(cut > 16000 * 5 && cut < 16000 * 5.6, qPrintable(QString::number(cut / 16000.0)));
    // Sound with no pause is cut at the longest length at the latest.
    std::vector<int16_t> steady;
    appendTone(steady, 12, 8000);
    // Of the 192000 samples here, a piece may take at most 128000 and, by the next check, at least
    // 48000.
    QVERIFY(cutter.pieceLength(steady, false) <= 16000 * 8);
    QVERIFY(cutter.pieceLength(steady, false) >= 16000 * 3);
    // What is left at the end is one piece once it fits.
    QCOMPARE(cutter.pieceLength(std::vector<int16_t>(16000 * 2, 0), true), size_t(16000 * 2));

    // Looks at samples 80100 to 88100, which lie wholly in the pause. A level of 20 has to count
    // as silence, so a little noise does not hide a pause.
    QVERIFY(PauseCutter::isSilent(samples.data() + 16000 * 5 + 100, 16000 / 2));
    QVERIFY(!PauseCutter::isSilent(samples.data(), 16000));
}

void TestSpeechRecognizer::longSpeechIsRecognisedInPiecesTimedFromTheFileStart()
{
    const QStringList sentences{
        "Please call the doctor tomorrow morning.",
        "The train leaves the station at noon.",
        "We planted three apple trees in the garden.",
        "My brother bought a new car last week.",
        "The children played football after school.",
        "She reads the newspaper every day.",
    };
    // Filled with the second at which each sentence begins in the file. The time windows below are
    // built from it.
    QList<double> starts;
    const QString path = SpeechFixtures::spokenWithPauses(m_folder.path(), QStringLiteral("long.wav"), sentences, 1.0,
                                                          QStringLiteral("rms"), &starts);
    QVERIFY(!path.isEmpty());
    const double total = SpeechFixtures::durationOf(path);

    // Pieces of 3 to 6 seconds: the sentences can only come out right if every piece is
    // cut in a pause and timed from the start of the file.
    std::optional<SpeechRecognizer> recognizer = SpeechRecognizer::forLocale(QStringLiteral("en-US"));
    QVERIFY(recognizer);
    recognizer->setPieceLength({3, 6});
    const auto outcome = recognizer->recognize({QUrl::fromLocalFile(path)});
    QVERIFY(std::holds_alternative<SpeechRecognitionResult>(outcome));
    const QList<TranscriptionSegment> &words = std::get<SpeechRecognitionResult>(outcome).bestTranscription.segments;

    int recognised = 0;
    int expected = 0;
    for (int s = 0; s < sentences.size(); ++s) {
        // A sentence's window runs from just before its start to the start of the next one. The
        // last window ends just after the end of the file.
        const double from = starts[s] - 0.05;
        const double to = s + 1 < starts.size() ? starts[s + 1] : total + 0.05;
        QStringList heard;
        // Only words lying wholly inside the window count, so a word that was recognised correctly
        // but timed into another sentence does not help the score.
        for (const TranscriptionSegment &word : words)
            if (word.timestamp >= from && word.timestamp + word.duration <= to)
                heard.append(word.substring);
        // "The train leaves the station at noon." becomes seven lower-case words, with "the" in
        // the list twice.
        QStringList wanted = sentences[s].toLower().remove(QLatin1Char('.')).split(QLatin1Char(' '));
        expected += int(wanted.size());
        // A match is taken out of the wanted words, so hearing a word twice scores once unless the
        // sentence has it twice. The order of words is not checked.
        for (const QString &word : std::as_const(heard))
            if (wanted.removeOne(word))
                ++recognised;
        qInfo("%.2f s: %s", starts[s], qPrintable(heard.join(QLatin1Char(' '))));
    }
    // The six sentences have 41 words, and 85% of that is 34.85, so at least 35 must be heard.
    // Recognition need not be perfect, but a badly placed cut or a wrong offset would cost more
    // than this allows.
    QVERIFY2(recognised >= expected * 0.85, qPrintable(QStringLiteral("%1 of %2 words").arg(recognised).arg(expected)));
    // Words must follow one another without overlap, also across pieces. The millisecond allows
    // for rounding.
    for (qsizetype i = 1; i < words.size(); ++i)
        QVERIFY(words[i].timestamp >= words[i - 1].timestamp + words[i - 1].duration - 0.001);
    for (const TranscriptionSegment &word : words) {
        // pocketsphinx writes pronunciation variants as "the(2)" and puts fillers such as silence
        // in angle or square brackets. None of these marks may reach the text.
        QVERIFY2(!word.substring.contains(QLatin1Char('(')) && !word.substring.startsWith(QLatin1Char('<'))
                     && !word.substring.startsWith(QLatin1Char('[')),
                 qPrintable(word.substring));
    }
}

namespace {
// Recognises the file with the default piece lengths. An error is logged and gives an empty list,
// so the caller has to check for that. It relies on there being a recognizer for US English.
QList<TranscriptionSegment> wordsIn(const QString &path)
{
    const auto outcome = SpeechRecognizer::forLocale(QStringLiteral("en-US"))->recognize({QUrl::fromLocalFile(path)});
    if (const auto *error = std::get_if<ErrorValue>(&outcome))
        qWarning("%s", qPrintable(error->message));
    return std::holds_alternative<SpeechRecognitionResult>(outcome)
        ? std::get<SpeechRecognitionResult>(outcome).bestTranscription.segments
        : QList<TranscriptionSegment>();
}
}

// Words were once timed by counting samples from the track's first one, so sound that starts
// 3 s into a movie came out 3 s early, and a gap between packets shifted all that followed.
void TestSpeechRecognizer::soundThatStartsLateOrPausesIsTimedFromTheFileStart_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("shift");
    QTest::newRow("movie whose sound starts 3 s in") << "late" << 3.0;
    QTest::newRow("sound whose packets skip 2 s") << "gap" << 2.0;
}

void TestSpeechRecognizer::soundThatStartsLateOrPausesIsTimedFromTheFileStart()
{
    QFETCH(QString, kind);
    QFETCH(double, shift);
    const QString folder = m_folder.path();
    const QString sentence = SpeechFixtures::spoken(folder, QStringLiteral("timing.wav"),
                                                    QStringLiteral("Please call the doctor tomorrow morning."));
    QVERIFY(!sentence.isEmpty());
    const double length = SpeechFixtures::durationOf(sentence);
    // The kind is part of the file name, so the two rows do not write to the same file.
    const QString path = QDir(folder).filePath(QStringLiteral("timing-%1.%2").arg(kind, kind == "late" ? "mp4" : "mkv"));
    if (kind == "late") {
        // The offset applies only to the input after it, so the picture starts at 0 and the sound
        // at 3 s. The colour source never ends by itself, so the length is limited: a 2.5 s
        // sentence gives 6.5 s of movie, enough for sound that ends at 5.5 s.
        QVERIFY(MediaFixtures::runFfmpeg({"-f", "lavfi", "-i", "color=c=0x336699:s=320x240:r=30", "-itsoffset", "3", "-i", sentence,
                                          "-t", QString::number(length + 4), "-c:v", "libx264", "-preset", "ultrafast",
                                          "-pix_fmt", "yuv420p", "-c:a", "aac", path}));
    } else {
        // The sentence twice, the second's packets stamped 2 s after the first ends, with no sound between.
        QVERIFY(MediaFixtures::runFfmpeg({"-i", sentence, "-i", sentence, "-filter_complex",
                                          QStringLiteral("[0:a][1:a]concat=n=2:v=0:a=1,asetpts='if(gte(T,%1),PTS+%2/TB,PTS)'[out]")
                                              .arg(length).arg(shift),
                                          "-map", "[out]", "-c:a", "pcm_s16le", path}));
    }
    // The sentence by itself is the yardstick, so the test compares two recognitions and needs no
    // fixed word times.
    const QList<TranscriptionSegment> plain = wordsIn(sentence);
    const QList<TranscriptionSegment> moved = wordsIn(path);
    QVERIFY(!plain.isEmpty());
    // The words after the start or the gap lie `shift` later than in the sentence alone.
    const qsizetype firstMoved = kind == "late" ? 0 : moved.size() - plain.size();
    // With six words in the sentence, the late movie must give exactly six. The file with the gap
    // should give twelve, and the last six, from index 6 on, are compared.
    QVERIFY2(firstMoved >= 0 && moved.size() - firstMoved == plain.size(), qPrintable(QString::number(moved.size())));
    for (qsizetype i = 0; i < plain.size(); ++i) {
        // For a word at 0.5 s in a sentence of 2.5 s, the late movie should have it at 3.5 s. With
        // the gap it belongs to the second copy, at 0.5 + 2 + 2.5 = 5 s.
        const double expected = plain[i].timestamp + shift + (kind == "gap" ? length : 0);
        // A tenth of a second allows for small differences between the two recognitions, yet is
        // far below either shift.
        QVERIFY2(qAbs(moved[firstMoved + i].timestamp - expected) < 0.1,
                 qPrintable(QStringLiteral("%1 at %2 s, expected %3 s").arg(moved[firstMoved + i].substring)
                                .arg(moved[firstMoved + i].timestamp).arg(expected)));
    }
}


// pocketsphinx once swapped one process-wide log whenever a decoder was made, so decoders made
// while others decoded wrote into freed memory: now and then a heap abort or a hang.
void TestSpeechRecognizer::recognitionsSideBySideKeepToThemselves()
{
    const QStringList sentences{"The train leaves the station at noon.", "She reads the newspaper every day.",
                                "We planted three apple trees in the garden."};
    const QString path = SpeechFixtures::spokenWithPauses(m_folder.path(), QStringLiteral("side-by-side.wav"),
                                                          sentences, 0.6, QStringLiteral("rms"));
    QVERIFY(!path.isEmpty());
    constexpr int runs = 4;
    // Sized before the threads start and not resized afterwards. Each thread appends only to its
    // own element, so no lock is needed.
    std::vector<QStringList> heard(runs);
    std::vector<std::thread> threads;
    for (int run = 0; run < runs; ++run) {
        // The run number is captured by value because the loop goes on changing it. The rest is
        // captured by reference and outlives the threads, which are joined below.
        threads.emplace_back([&, run] {
            std::optional<SpeechRecognizer> recognizer = SpeechRecognizer::forLocale(QStringLiteral("en-US"));
            // Short pieces, so each run makes its three decoders while the others decode.
            recognizer->setPieceLength({1.5, 3});
            const auto outcome = recognizer->recognize({QUrl::fromLocalFile(path)});
            // An error leaves this run's list empty, and the comparisons after the join make that
            // visible on the test's own thread.
            if (const auto *result = std::get_if<SpeechRecognitionResult>(&outcome))
                for (const TranscriptionSegment &word : result->bestTranscription.segments)
                    heard[size_t(run)].append(word.substring);
        });
    }
    // Joining comes before any check, since a failed check returns from the function, and
    // destroying a thread that is still joinable ends the program.
    for (std::thread &thread : threads)
        thread.join();
    // Without this, four runs that all heard nothing would compare as equal and pass.
    QVERIFY2(!heard[0].isEmpty(), "the first run heard nothing");
    // The same file and settings must give the same words in every run, so any difference points
    // to decoders disturbing one another.
    for (int run = 1; run < runs; ++run)
        QCOMPARE(heard[size_t(run)], heard[0]);
}

QTEST_GUILESS_MAIN(TestSpeechRecognizer)
#include "tst_SpeechRecognizer.moc"
