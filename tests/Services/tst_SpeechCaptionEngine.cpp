/*
 * Tests how SpeechCaptionEngine turns speech into captions, from the pure grouping of timed words
 * up to recognition of synthesised sentences. A transcription passes through three stages that are
 * tested apart: the permission held by SpeechAuthorization, the recogniser with the media file,
 * and the grouping into captions. The signals for the busy flag and the published captions are
 * watched to tell which stage a run reached. Tests share one temporary folder and one cached
 * sentence recording, while the store and authorization objects are rebuilt before every test
 * function and data row.
 */
#include "Platform/Media/MediaErrors.h"
#include "Platform/Speech/SpeechAuthorization.h"
#include "Platform/Store/KeyValueStore.h"
#include "Services/SpeechCaptionEngine.h"
#include "Support/MediaFixtures.h"
#include "Support/SpeechFixtures.h"

#include <QCoroTask>
#include <QDir>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <new>
#include <sys/stat.h>

extern "C" {
#include <libavutil/error.h>
}

Q_DECLARE_METATYPE(QList<TranscriptionSegment>)

namespace {

// Holds the parts of a caption that can be predicted; ids are left out because they differ on
// every call.
struct ExpectedCaption
{
    QString fullText;
    qint64 startMs;
    qint64 endMs;
    int wordCount;
};
using ExpectedCaptions = QList<ExpectedCaption>;

// Word i starts at i seconds and lasts half a second, so there is a gap of 0.5 s before the next.
// Four words therefore end at 3 + 0.5 s, the 3500 ms in the tables below.
QList<TranscriptionSegment> wordsAtOneSecondEach(int count)
{
    QList<TranscriptionSegment> segments;
    for (int i = 0; i < count; ++i)
        segments.append({QStringLiteral("w%1").arg(i), double(i), 0.5});
    return segments;
}

// Blocks until the coroutine is done while an event loop keeps running, so timers and signals set
// up before the call still fire during it.
Result<QList<CaptionItem>> transcribe(SpeechCaptionEngine &engine, const QString &path,
                                      CaptionStylePreset preset = CaptionStylePreset::kestrin)
{
    QCoro::Task<Result<QList<CaptionItem>>> task = engine.transcribeAudioFile(QUrl::fromLocalFile(path), preset);
    return QCoro::waitFor(std::move(task));
}

}

// Qt Test runs the private slots in the order declared, calls init() before each data row, and
// takes the rows of a test from the slot with the same name plus _data.
class TestSpeechCaptionEngine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void groupsWordsIntoCaptionsOfFour_data();
    void groupsWordsIntoCaptionsOfFour();
    void everyCaptionAndWordIsNewAndStyled();

    void permissionIsTheStoredAnswer_data();
    void permissionIsTheStoredAnswer();
    void askingPromptsOnceAndWaitsForTheAnswer();
    void refusedPermissionStartsNothing_data();
    void refusedPermissionStartsNothing();

    void failures_data();
    void failures();
    void noSpeechGivesNoCaptions_data();
    void noSpeechGivesNoCaptions();

    void transcribesRealSpeech_data();
    void transcribesRealSpeech();
    void releasedEnginePublishesNothingButTheCallerGetsTheList();

private:
    // These stand outside the slots section, as Qt Test would otherwise run a slot without
    // arguments as a test.
    void setStatus(SpeechAuthorization::Status status);
    QString sentenceFile();

    // Members are destroyed in reverse order: the authorization goes before the store it points
    // to, and the store before the folder that holds its file.
    QTemporaryDir m_folder;
    std::unique_ptr<KeyValueStore> m_store;
    std::unique_ptr<SpeechAuthorization> m_authorization;
    QString m_sentenceFile;
};

// Thirteen words, so a perfect transcription makes three captions of four words and a last one of
// a single word.
static const QString sentence = QStringLiteral("The quick brown fox jumps over the lazy dog near the river bank.");

void TestSpeechCaptionEngine::initTestCase()
{
    QVERIFY(m_folder.isValid());
    // When initTestCase fails, Qt Test runs none of the test functions, so a machine without the
    // model gives this one message instead of a row of failures.
    QVERIFY2(SpeechRecognizer::forLocale(QStringLiteral("en-US")), "the pocketsphinx-en-us model is not installed");
}

void TestSpeechCaptionEngine::init()
{
    // The authorization keeps a raw pointer to the store, so it has to go before the next line
    // replaces that store.
    m_authorization.reset();
    m_store = std::make_unique<KeyValueStore>(m_folder.filePath(QStringLiteral("store-%1.db").arg(QTest::currentTestFunction())));
    // The file name contains the test function but not the data row, so rows of one test reopen
    // the same file. Removing the key brings the status back to notDetermined for each of them.
    m_store->remove(QStringLiteral("Speech/authorizationStatus"));
    m_authorization = std::make_unique<SpeechAuthorization>(m_store.get());
}

// Writes behind the back of the existing SpeechAuthorization, so the tests count on that object
// reading the store when asked rather than keeping the status it found when it was made.
void TestSpeechCaptionEngine::setStatus(SpeechAuthorization::Status status)
{
    m_store->setValue(QStringLiteral("Speech/authorizationStatus"), int(status));
}

QString TestSpeechCaptionEngine::sentenceFile()
{
    // The speech is synthesised once and the path reused by later tests; an empty path is not
    // kept, so the next call tries again.
    if (m_sentenceFile.isEmpty())
        m_sentenceFile = SpeechFixtures::spoken(m_folder.path(), QStringLiteral("sentence.wav"), sentence);
    return m_sentenceFile;
}

void TestSpeechCaptionEngine::groupsWordsIntoCaptionsOfFour_data()
{
    QTest::addColumn<QList<TranscriptionSegment>>("segments");
    QTest::addColumn<ExpectedCaptions>("expected");

    QTest::newRow("no words") << QList<TranscriptionSegment>() << ExpectedCaptions();
    // The end is start plus duration: (0.5 + 0.3) * 1000 = 800.
    QTest::newRow("one word") << QList<TranscriptionSegment>{{"hello", 0.5, 0.3}} << ExpectedCaptions{{"hello", 500, 800, 1}};
    QTest::newRow("four words") << wordsAtOneSecondEach(4) << ExpectedCaptions{{"w0 w1 w2 w3", 0, 3500, 4}};
    // A remainder of fewer than four words becomes a shorter last caption; it is neither dropped
    // nor merged into the one before.
    QTest::newRow("five words") << wordsAtOneSecondEach(5)
                                << ExpectedCaptions{{"w0 w1 w2 w3", 0, 3500, 4}, {"w4", 4000, 4500, 1}};
    QTest::newRow("eight words") << wordsAtOneSecondEach(8)
                                 << ExpectedCaptions{{"w0 w1 w2 w3", 0, 3500, 4}, {"w4 w5 w6 w7", 4000, 7500, 4}};
    QTest::newRow("nine words") << wordsAtOneSecondEach(9)
                                << ExpectedCaptions{{"w0 w1 w2 w3", 0, 3500, 4}, {"w4 w5 w6 w7", 4000, 7500, 4},
                                                    {"w8", 8000, 8500, 1}};
    // Truncated toward zero, never rounded; the end is formed from the sum in double.
    QTest::newRow("truncated start") << QList<TranscriptionSegment>{{"two", 2.0019, 0.5}}
                                     << ExpectedCaptions{{"two", 2001, 2501, 1}};
    QTest::newRow("end from start plus duration") << QList<TranscriptionSegment>{{"half", 1.5, 0.25}}
                                                  << ExpectedCaptions{{"half", 1500, 1750, 1}};
    // In double, 0.1 + 0.2 comes out a hair above 0.3, so the product with 1000 truncates to 300.
    QTest::newRow("0.1 + 0.2 lands below 300 ms") << QList<TranscriptionSegment>{{"x", 0.1, 0.2}}
                                                  << ExpectedCaptions{{"x", 100, 300, 1}};
    // Grouping goes by count alone, so a caption may run across the end of a sentence: the first
    // four words end with "are" at 1.3 + 0.2 s, and "you?" stands by itself.
    QTest::newRow("punctuation kept") << QList<TranscriptionSegment>{{"Well,", 0, 0.4}, {"hi.", 0.5, 0.3},
                                                                     {"How", 1, 0.2}, {"are", 1.3, 0.2}, {"you?", 1.6, 0.3}}
                                      << ExpectedCaptions{{"Well, hi. How are", 0, 1500, 4}, {"you?", 1600, 1900, 1}};
    // Gaps and overlaps between words are kept as they come.
    QTest::newRow("pause inside a caption") << QList<TranscriptionSegment>{{"a", 0, 0.2}, {"b", 5, 0.2}}
                                            << ExpectedCaptions{{"a b", 0, 5200, 2}};
    // The end is that of the last word, not the latest end of all: "a" lasts until 3000 ms, yet
    // the caption ends with "b" at 1.5 + 0.2 s, which is 1700.
    QTest::newRow("overlapping words") << QList<TranscriptionSegment>{{"a", 1, 2}, {"b", 1.5, 0.2}}
                                       << ExpectedCaptions{{"a b", 1000, 1700, 2}};
}

void TestSpeechCaptionEngine::groupsWordsIntoCaptionsOfFour()
{
    QFETCH(QList<TranscriptionSegment>, segments);
    QFETCH(ExpectedCaptions, expected);

    const QList<CaptionItem> captions = SpeechCaptionEngine::captionsFromSegments(segments, CaptionStylePreset::karaoke);
    QCOMPARE(captions.size(), expected.size());
    // Runs on across captions instead of starting again at each, so the words must match the
    // segments in their original order. For nine words it reaches 4, 8 and then 9.
    qsizetype segment = 0;
    for (qsizetype i = 0; i < captions.size(); ++i) {
        const CaptionItem &caption = captions[i];
        QCOMPARE(caption.fullText, expected[i].fullText);
        QCOMPARE(caption.startMs, expected[i].startMs);
        QCOMPARE(caption.endMs, expected[i].endMs);
        // The count is compared before first() and last() are used; every expected caption has at
        // least one word, so the list is not empty there.
        QCOMPARE(caption.words.size(), expected[i].wordCount);
        QCOMPARE(caption.startMs, caption.words.first().startMs);
        QCOMPARE(caption.endMs, caption.words.last().endMs);
        for (const CaptionWordToken &word : caption.words) {
            const TranscriptionSegment &source = segments[segment++];
            QCOMPARE(word.word, source.substring);
            QCOMPARE(word.startMs, qint64(source.timestamp * 1000));
            // The sum is formed in double and truncated once. Truncating start and duration apart
            // could lose a millisecond: 1.0006 s and 0.0006 s give 1001 together, but 1000 + 0
            // apart.
            QCOMPARE(word.endMs, qint64((source.timestamp + source.duration) * 1000));
        }
    }
    // Reaching the full count shows that no segment was left over after the last caption.
    QCOMPARE(segment, segments.size());
}

void TestSpeechCaptionEngine::everyCaptionAndWordIsNewAndStyled()
{
    const QList<CaptionItem> first = SpeechCaptionEngine::captionsFromSegments(wordsAtOneSecondEach(9), CaptionStylePreset::neonGlow);
    // The same input is grouped a second time because ids must differ between calls too, not just
    // within one list.
    const QList<CaptionItem> again = SpeechCaptionEngine::captionsFromSegments(wordsAtOneSecondEach(9), CaptionStylePreset::neonGlow);
    QSet<QUuid> ids;
    for (const QList<CaptionItem> &captions : {first, again}) {
        for (const CaptionItem &caption : captions) {
            QCOMPARE(caption.style, CaptionStylePreset::neonGlow);
            QCOMPARE(caption.posY, 0.8);
            ids.insert(caption.id);
            for (const CaptionWordToken &word : caption.words)
                ids.insert(word.id);
        }
    }
    // Nine words make three captions, so each call gives 3 + 9 ids and both give 24. A repeated id
    // would shrink the set.
    QCOMPARE(ids.size(), 2 * (3 + 9));
    // A single null id would still count as one distinct value above, so it is looked for
    // separately.
    QVERIFY(!ids.contains(QUuid()));
}

// The status notDetermined is missing here because it leads to the prompt, which the next test
// covers.
void TestSpeechCaptionEngine::permissionIsTheStoredAnswer_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("granted");
    QTest::newRow("denied") << int(SpeechAuthorization::denied) << false;
    QTest::newRow("restricted") << int(SpeechAuthorization::restricted) << false;
    QTest::newRow("authorized") << int(SpeechAuthorization::authorized) << true;
}

void TestSpeechCaptionEngine::permissionIsTheStoredAnswer()
{
    QFETCH(int, status);
    QFETCH(bool, granted);
    setStatus(SpeechAuthorization::Status(status));
    SpeechCaptionEngine engine(*m_authorization, SpeechRecognizer::forLocale(QStringLiteral("en-US")));
    QCoro::Task<bool> asked = engine.requestPermissions();
    QCOMPARE(QCoro::waitFor(std::move(asked)), granted);
    // A stored answer settles the request by itself; the user is not asked again.
    QVERIFY(!m_authorization->isPromptShown());
}

void TestSpeechCaptionEngine::askingPromptsOnceAndWaitsForTheAnswer()
{
    SpeechCaptionEngine engine(*m_authorization, SpeechRecognizer::forLocale(QStringLiteral("en-US")));
    QCOMPARE(m_authorization->status(), SpeechAuthorization::notDetermined);
    // An optional tells "no answer yet" from "answered no", which a plain bool starting as false
    // could not.
    std::optional<bool> first;
    std::optional<bool> second;
    QCoro::connect(engine.requestPermissions(), this, [&](bool granted) { first = granted; });
    QCoro::connect(engine.requestPermissions(), this, [&](bool granted) { second = granted; });
    // A QCoro task starts running as soon as it is called, up to its first suspension, so the
    // prompt is already up here without a turn of the event loop.
    QVERIFY(m_authorization->isPromptShown());
    // Gives the event loop time to deliver an answer that came too early; both requests must still
    // be waiting afterwards.
    QTest::qWait(50);
    QVERIFY(!first && !second);

    // One answer has to release both waiting requests.
    m_authorization->answer(true);
    QTRY_VERIFY(first && second);
    QVERIFY(*first && *second);
    QCOMPARE(m_authorization->status(), SpeechAuthorization::authorized);
    // The answer is also kept in the store as an integer, in the form that setStatus() writes.
    QCOMPARE(m_store->value(QStringLiteral("Speech/authorizationStatus")).toInt(), int(SpeechAuthorization::authorized));
}

void TestSpeechCaptionEngine::refusedPermissionStartsNothing_data()
{
    QTest::addColumn<int>("status");
    QTest::newRow("denied") << int(SpeechAuthorization::denied);
    QTest::newRow("restricted") << int(SpeechAuthorization::restricted);
    QTest::newRow("not determined, then refused at the prompt") << int(SpeechAuthorization::notDetermined);
}

void TestSpeechCaptionEngine::refusedPermissionStartsNothing()
{
    QFETCH(int, status);
    setStatus(SpeechAuthorization::Status(status));
    SpeechCaptionEngine engine(*m_authorization, SpeechRecognizer::forLocale(QStringLiteral("en-US")));
    QSignalSpy busy(&engine, &SpeechCaptionEngine::isTranscribingChanged);
    QSignalSpy published(&engine, &SpeechCaptionEngine::generatedCaptionsChanged);
    // The call to transcribe() below blocks, so the refusal is scheduled beforehand and arrives
    // from the event loop while the engine waits at the prompt.
    if (status == SpeechAuthorization::notDetermined)
        QTimer::singleShot(20, m_authorization.get(), [this] { m_authorization->answer(false); });

    // A file that is not there: had recognition started, the media layer's error would come back.
    const Result<QList<CaptionItem>> result = transcribe(engine, m_folder.filePath(QStringLiteral("absent.wav")));
    QVERIFY(!result.hasValue());
    // The outer parentheses keep the preprocessor from taking the commas inside the braces as
    // separators of macro arguments.
    QCOMPARE(result.error(), (ErrorValue{"QuivendaSpeech", 403, "Speech recognition permission denied."}));
    // The busy flag is not raised until permission is given, so a refusal leaves no flicker of on
    // and off; compare the two changes expected in failures().
    QCOMPARE(busy.count(), 0);
    QCOMPARE(published.count(), 0);
    QVERIFY(!engine.isTranscribing());
}

// The file column holds keywords that failures() turns into real paths. In modelFolder, "removed"
// is a keyword as well, while the other values are folders passed on to the recogniser.
void TestSpeechCaptionEngine::failures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("modelFolder");
    QTest::addColumn<QString>("domain");
    QTest::addColumn<int>("code");

    // Nothing creates this folder, so no model can be found in it.
    const QString noModel = m_folder.filePath(QStringLiteral("no-model"));
    QTest::newRow("no model installed") << "sentence" << noModel << "QuivendaSpeech" << 501;
    QTest::newRow("model removed after the engine was made") << "sentence" << "removed" << "QuivendaSpeech" << 501;
    // AVERROR turns an errno value into FFmpeg's negative error code, and the test expects that
    // code to reach the caller unchanged.
    QTest::newRow("missing file") << "absent" << SpeechRecognizer::standardModelFolder << "Media" << int(AVERROR(ENOENT));
    QTest::newRow("not a media file") << "garbage" << SpeechRecognizer::standardModelFolder << "Media" << int(AVERROR_INVALIDDATA);
    // Cut off halfway with the index whole: half the captions, given as if they were all, would hide the loss.
    QTest::newRow("movie with its index in front, cut off halfway") << "movie cut off" << SpeechRecognizer::standardModelFolder
                                                                   << "Media" << int(MediaErrors::damagedFile);
    QTest::newRow("a pipe") << "pipe" << SpeechRecognizer::standardModelFolder << "Media" << int(MediaErrors::notARegularFile);
}

// Permission is granted first, so that every row gets past that stage and fails at the recogniser
// or the media file.
void TestSpeechCaptionEngine::failures()
{
    QFETCH(QString, file);
    QFETCH(QString, modelFolder);
    QFETCH(QString, domain);
    QFETCH(int, code);
    setStatus(SpeechAuthorization::authorized);

    QString path;
    if (file == "sentence")
        path = sentenceFile();
    else if (file == "garbage") {
        path = m_folder.filePath(QStringLiteral("garbage.mp4"));
        // The file object ends with this block, which flushes and closes it before the engine
        // reads the path.
        QFile garbage(path);
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write(QByteArray(4096, 'x'));
    } else if (file == "movie cut off") {
        // The index is moved to the front before the cut. With the index at the end, the cut would
        // take it away and the file could not be read as a movie at all, which is a different
        // failure.
        const QString movie = SpeechFixtures::movieWithSound(m_folder.path(), QStringLiteral("sentence.mp4"), sentenceFile());
        const QString indexed = MediaFixtures::withIndexAtFront(m_folder.path(), QStringLiteral("sentence-indexed.mp4"), movie);
        path = MediaFixtures::cutOff(m_folder.path(), QStringLiteral("sentence-half.mp4"), indexed, 0.5);
    } else if (file == "pipe") {
        path = m_folder.filePath(QStringLiteral("pipe.wav"));
        // Opening a pipe for reading normally blocks until something opens it for writing, and
        // nothing here does. Code that simply opened the path would hang instead of returning
        // notARegularFile. The check for an existing path is there because mkfifo fails on one.
        QVERIFY(QFile::exists(path) || mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    } else
        path = m_folder.filePath(QStringLiteral("absent.mp4"));
    QVERIFY(!path.isEmpty());

    // Stays empty when no model is found; the engine is built with it all the same and has to
    // report that itself.
    std::optional<SpeechRecognizer> recognizer;
    if (modelFolder == "removed") {
        // A copy of the installed model, deleted once the recogniser has found it.
        const QString copy = m_folder.filePath(QStringLiteral("model-copy"));
        QVERIFY(QProcess::execute("cp", {"-r", SpeechRecognizer::standardModelFolder, copy}) == 0);
        recognizer = SpeechRecognizer::forLocale(QStringLiteral("en-US"), copy);
        QVERIFY(recognizer);
        // The model goes after forLocale() has succeeded, so a check made only at that point would
        // miss it; the engine must still answer with 501.
        QVERIFY(QDir(copy).removeRecursively());
    } else {
        recognizer = SpeechRecognizer::forLocale(QStringLiteral("en-US"), modelFolder);
    }

    SpeechCaptionEngine engine(*m_authorization, recognizer);
    QSignalSpy busy(&engine, &SpeechCaptionEngine::isTranscribingChanged);
    QSignalSpy published(&engine, &SpeechCaptionEngine::generatedCaptionsChanged);
    const Result<QList<CaptionItem>> result = transcribe(engine, path);
    QVERIFY(!result.hasValue());
    QCOMPARE(result.error().domain, domain);
    QCOMPARE(result.error().code, code);
    if (domain == "QuivendaSpeech")
        QCOMPARE(result.error().message, QStringLiteral("No speech recognizer is available for en-US."));
    if (code == MediaErrors::damagedFile)
        QVERIFY2(result.error().message.startsWith(path + " is damaged or cut off: its sound "), qPrintable(result.error().message));
    QVERIFY(!result.error().message.isEmpty());
    // Unlike a refused permission, these failures come after the flag has gone up, so it has to
    // come down again on the error path.
    QCOMPARE(busy.count(), 2); // on, then off
    QVERIFY(!engine.isTranscribing());
    // A failed run does not publish an empty list, so listeners can tell it from a run that heard
    // nothing.
    QCOMPARE(published.count(), 0);
    QVERIFY(engine.generatedCaptions().isEmpty());
}

void TestSpeechCaptionEngine::noSpeechGivesNoCaptions_data()
{
    QTest::addColumn<QStringList>("ffmpegArguments");
    // This file has a sound track with three seconds of silence; the next has no sound track at
    // all. Both must count as success.
    QTest::newRow("silent sound") << QStringList{"-f", "lavfi", "-i", "anullsrc=r=44100:cl=stereo", "-t", "3", "-c:a", "aac"};
    QTest::newRow("picture without sound") << QStringList{"-f", "lavfi", "-i", "color=c=red:s=64x64:r=10:d=2",
                                                          "-c:v", "libx264", "-pix_fmt", "yuv420p"};
}

void TestSpeechCaptionEngine::noSpeechGivesNoCaptions()
{
    QFETCH(QStringList, ffmpegArguments);
    setStatus(SpeechAuthorization::authorized);
    // The row's tag becomes the file name, so the two rows do not write over each other.
    const QString path = m_folder.filePath(QStringLiteral("%1.mp4").arg(QTest::currentDataTag()));
    QVERIFY(MediaFixtures::runFfmpeg(ffmpegArguments + QStringList{path}));

    SpeechCaptionEngine engine(*m_authorization, SpeechRecognizer::forLocale(QStringLiteral("en-US")));
    QSignalSpy published(&engine, &SpeechCaptionEngine::generatedCaptionsChanged);
    const Result<QList<CaptionItem>> result = transcribe(engine, path);
    QVERIFY2(result.hasValue(), qPrintable(result.hasValue() ? QString() : result.error().message));
    QVERIFY(result.value().isEmpty());
    // An empty result is still published once.
    QCOMPARE(published.count(), 1);
    QVERIFY(engine.generatedCaptions().isEmpty());
    QVERIFY(!engine.isTranscribing());
}

void TestSpeechCaptionEngine::transcribesRealSpeech_data()
{
    QTest::addColumn<QString>("voice");
    QTest::addColumn<bool>("asMovie");
    QTest::newRow("rms, WAV") << "rms" << false;
    QTest::newRow("awb, MP4 with the sound as its AAC track") << "awb" << true;
}

void TestSpeechCaptionEngine::transcribesRealSpeech()
{
    QFETCH(QString, voice);
    QFETCH(bool, asMovie);
    setStatus(SpeechAuthorization::authorized);
    const QString name = QStringLiteral("sentence-%1").arg(voice);
    QString path = SpeechFixtures::spoken(m_folder.path(), name + ".wav", sentence, voice);
    QVERIFY(!path.isEmpty());
    // Measured on the WAV file, before path may be changed to the movie made from it.
    const double soundSeconds = SpeechFixtures::durationOf(path);
    if (asMovie)
        path = SpeechFixtures::movieWithSound(m_folder.path(), name + ".mp4", path);
    QVERIFY(!path.isEmpty());

    SpeechCaptionEngine engine(*m_authorization, SpeechRecognizer::forLocale(QStringLiteral("en-US")));
    QList<bool> busy;
    // Reads the flag at the moment of the signal, so the list shows the values and their order,
    // not just how often it changed.
    connect(&engine, &SpeechCaptionEngine::isTranscribingChanged, this, [&] { busy.append(engine.isTranscribing()); });
    const Result<QList<CaptionItem>> result = transcribe(engine, path, CaptionStylePreset::reelsViral);
    QVERIFY2(result.hasValue(), qPrintable(result.hasValue() ? QString() : result.error().message));
    QCOMPARE(busy, (QList<bool>{true, false}));
    QCOMPARE(engine.generatedCaptions(), result.value());

    QStringList heard;
    // Starts at -1 so that a first word at 0 ms passes the strict comparison below.
    qint64 previousStart = -1;
    for (qsizetype i = 0; i < result.value().size(); ++i) {
        const CaptionItem &caption = result.value()[i];
        // Every caption is full except perhaps the last, which may hold one to four words.
        QVERIFY(caption.words.size() == 4 || (i == result.value().size() - 1 && caption.words.size() >= 1));
        QCOMPARE(caption.style, CaptionStylePreset::reelsViral);
        for (const CaptionWordToken &word : caption.words) {
            heard.append(word.word);
            // The previous start carries over from one caption to the next, so order is checked
            // over the whole transcript.
            QVERIFY2(word.startMs > previousStart, qPrintable(word.word));
            QVERIFY(word.endMs > word.startMs);
            // A word may end up to 50 ms after the sound: for 4 s of speech the limit is 4050.
            QVERIFY(word.endMs <= qint64(soundSeconds * 1000) + 50);
            previousStart = word.startMs;
        }
    }
    qInfo("heard: %s", qPrintable(heard.join(QLatin1Char(' '))));
    const double errors = SpeechFixtures::wordErrorRate(SpeechFixtures::wordsOf(sentence), heard);
    // Recognition need not be perfect. By the usual measure, errors divided by the words spoken,
    // 0.25 of 13 words allows three errors; an empty transcript would score 1 and fail.
    QVERIFY2(errors <= 0.25, qPrintable(QStringLiteral("heard \"%1\"").arg(heard.join(' '))));
}

void TestSpeechCaptionEngine::releasedEnginePublishesNothingButTheCallerGetsTheList()
{
    setStatus(SpeechAuthorization::authorized);
    const QString path = sentenceFile();
    // The engine lives in storage of the test's own, filled with a pattern once it is gone:
    // publishing to it afterwards (a write to its captions or flag, a signal) would change
    // the pattern or crash on it.
    alignas(SpeechCaptionEngine) unsigned char storage[sizeof(SpeechCaptionEngine)];
    auto *engine = new (storage) SpeechCaptionEngine(*m_authorization, SpeechRecognizer::forLocale(QStringLiteral("en-US")));
    QCoro::Task<Result<QList<CaptionItem>>> task = engine->transcribeAudioFile(QUrl::fromLocalFile(path), CaptionStylePreset::kestrin);
    // Shows that work is under way when the engine is destroyed on the next line; otherwise the
    // test would prove nothing about a release halfway.
    QVERIFY(engine->isTranscribing());
    // An object made with placement new is ended by calling its destructor; delete would try to
    // free memory that belongs to the test.
    engine->~SpeechCaptionEngine();
    constexpr unsigned char released = 0xA5;
    std::memset(storage, released, sizeof storage);
    // The task is held by the test and not by the engine, so it can finish and hand over its list
    // after the engine has gone.
    const Result<QList<CaptionItem>> result = QCoro::waitFor(std::move(task));
    QVERIFY(result.hasValue());
    QVERIFY(!result.value().isEmpty());
    // Lets events still queued run before the bytes are checked, as one of them could be a late
    // write.
    QCoreApplication::processEvents();
    QVERIFY2(std::all_of(std::begin(storage), std::end(storage), [](unsigned char byte) { return byte == released; }),
             "the released engine was written to");
}

// Runs on QCoreApplication, so no display is needed, yet there is an event loop for the timers and
// coroutines.
QTEST_GUILESS_MAIN(TestSpeechCaptionEngine)
#include "tst_SpeechCaptionEngine.moc"
