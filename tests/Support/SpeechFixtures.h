#pragma once

#include <QString>
#include <QStringList>

// Speech made at test time with the flite synthesiser (voices "rms", "awb", ...), in a
// folder of the caller's choosing. Each returns the file's path, or an empty text when
// flite or ffmpeg failed.
namespace SpeechFixtures {
// `text` read aloud into a 16 kHz mono WAV file.
QString spoken(const QString &folder, const QString &name, const QString &text, const QString &voice = QStringLiteral("rms"));
// The sentences read one after another, each followed by `pauseSeconds` of silence, into
// one WAV file; `starts` receives where each sentence begins, in seconds.
QString spokenWithPauses(const QString &folder, const QString &name, const QStringList &sentences, double pauseSeconds,
                         const QString &voice = QStringLiteral("rms"), QList<double> *starts = nullptr);
// An MPEG-4 movie (a plain picture, H.264) whose sound track is the file's sound (AAC).
QString movieWithSound(const QString &folder, const QString &name, const QString &soundFile);
// The words of a text as the recogniser writes them: lower case, without punctuation.
QStringList wordsOf(const QString &text);
// Word error rate: the fewest substitutions, insertions and deletions that turn the
// reference into the hypothesis, over the reference's length.
double wordErrorRate(const QStringList &reference, const QStringList &hypothesis);
// How long a sound file plays, in seconds; 0 when it can't be read.
double durationOf(const QString &soundFile);
}
