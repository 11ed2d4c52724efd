/*
 * Makes speech files with flite, joins and pads them with ffmpeg, and scores recognised text
 * against what was spoken. A longer recording is built from one file per sentence, whose measured
 * lengths give the start times a test can compare with. For scoring, both texts should go through
 * wordsOf first, since wordErrorRate compares words exactly.
 */
#include "Support/SpeechFixtures.h"

#include "Support/MediaFixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>

namespace SpeechFixtures {

QString spoken(const QString &folder, const QString &name, const QString &text, const QString &voice)
{
    const QString path = QDir(folder).filePath(name);
    QProcess flite;
    flite.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    flite.start(QStringLiteral("flite"), {"-voice", voice, "-t", text, "-o", path});
    // Fails after 60 seconds, or at once if flite can't be started.
    const bool ok = flite.waitForFinished(60000) && flite.exitStatus() == QProcess::NormalExit && flite.exitCode() == 0;
    return ok && QFile::exists(path) ? path : QString();
}

QStringList wordsOf(const QString &sentence)
{
    QString plain = sentence.toLower();
    // Only letters a to z, apostrophes and spaces survive, and other characters vanish without
    // leaving a space: "It's a well-known 5" gives "it's", "a", "wellknown".
    plain.remove(QRegularExpression(QStringLiteral("[^a-z' ]")));
    return plain.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Edit distance over whole words, keeping just two rows of the table. "a b c" against "a x c d"
// needs one substitution and one insertion, so the rate is 2/3. Many extra words can push it above
// 1.
double wordErrorRate(const QStringList &reference, const QStringList &hypothesis)
{
    QList<int> previous(hypothesis.size() + 1);
    for (int j = 0; j <= hypothesis.size(); ++j)
        previous[j] = j;
    for (int i = 1; i <= reference.size(); ++i) {
        QList<int> current(hypothesis.size() + 1);
        current[0] = i;
        for (int j = 1; j <= hypothesis.size(); ++j)
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1,
                                   previous[j - 1] + (reference[i - 1] == hypothesis[j - 1] ? 0 : 1)});
        previous = current;
    }
    // An empty reference gives 0 whatever the hypothesis holds, which avoids dividing by zero.
    return reference.isEmpty() ? 0 : double(previous.last()) / reference.size();
}

double durationOf(const QString &soundFile)
{
    // A 16 kHz mono 16-bit WAV written by flite: 44 header bytes, then the samples.
    QFile file(soundFile);
    if (!file.open(QIODevice::ReadOnly) || file.size() <= 44)
        return 0;
    // One second takes 32,000 bytes, so a file of 64,044 bytes lasts 2 seconds.
    return double(file.size() - 44) / (16000 * 2);
}

QString spokenWithPauses(const QString &folder, const QString &name, const QStringList &sentences, double pauseSeconds,
                         const QString &voice, QList<double> *starts)
{
    QStringList arguments;
    QString graph;
    double at = 0;
    for (int i = 0; i < sentences.size(); ++i) {
        const QString sentence = spoken(folder, QStringLiteral("%1-part%2.wav").arg(name).arg(i), sentences[i], voice);
        if (sentence.isEmpty())
            return {};
        if (starts)
            starts->append(at);
        // With sentences of 1.5 and 2 seconds and a pause of 0.5, the starts are 0 and 2.
        at += durationOf(sentence) + pauseSeconds;
        arguments += {"-i", sentence};
        graph += QStringLiteral("[%1:a]apad=pad_dur=%2[p%1];").arg(i).arg(pauseSeconds);
    }
    for (int i = 0; i < sentences.size(); ++i)
        graph += QStringLiteral("[p%1]").arg(i);
    graph += QStringLiteral("concat=n=%1:v=0:a=1[out]").arg(sentences.size());
    const QString path = QDir(folder).filePath(name);
    arguments += {"-filter_complex", graph, "-map", "[out]", "-ar", "16000", "-ac", "1", "-c:a", "pcm_s16le", path};
    return MediaFixtures::runFfmpeg(arguments) ? path : QString();
}

QString movieWithSound(const QString &folder, const QString &name, const QString &soundFile)
{
    const QString path = QDir(folder).filePath(name);
    // The picture source never ends; -shortest stops the movie when the sound does.
    const bool ok = MediaFixtures::runFfmpeg({"-f", "lavfi", "-i", "color=c=0x336699:s=320x240:r=30", "-i", soundFile,
                                              "-shortest", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt",
                                              "yuv420p", "-c:a", "aac", "-b:a", "128k", path});
    return ok ? path : QString();
}

}
