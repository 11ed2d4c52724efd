/*
 * Builds ffmpeg command lines and hands them to runFfmpeg, which blocks until the tool is done.
 * The generated clips describe their picture and sound as lavfi filter graphs, so they need no
 * input file, while the derived clips copy an existing movie's streams without encoding them
 * again. Cutting a file short is plain byte copying and starts no process. A path is returned only
 * after success, so callers can test for an empty text.
 */
#include "Support/MediaFixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSize>

namespace MediaFixtures {

// A tool that can't be started, runs beyond 120 seconds, crashes or exits with a code other than 0
// counts as failure. The exit status comes before the exit code because the code means nothing
// after a crash.
bool runFfmpeg(const QStringList &arguments)
{
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // -y overwrites a clip left under the same name and -nostdin keeps ffmpeg from reading the
    // terminal, so no question can stall a test.
    ffmpeg.start(QStringLiteral("ffmpeg"), QStringList{"-y", "-nostdin", "-loglevel", "error"} + arguments);
    return ffmpeg.waitForFinished(120000) && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
}

namespace {
QString sizeText(QSize size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// The audio codec may stay in the list for clips without sound, where it has no stream to apply
// to. With yuv420p, libx264 needs an even width and height.
QStringList fastEncoding()
{
    return {"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac"};
}
}

QString colourSequence(const QString &folder, const QString &name, const QStringList &colours, QSize size,
                       double secondsEach, bool withAudio)
{
    QString graph;
    QString inputs;
    for (int i = 0; i < colours.size(); ++i) {
        QString colour = colours[i];
        colour.replace('#', QStringLiteral("0x"));
        // Each colour becomes a source with its own label, [c0], [c1] and so on.
        graph += QStringLiteral("color=c=%1:s=%2:r=30:d=%3[c%4];").arg(colour, sizeText(size)).arg(secondsEach).arg(i);
        inputs += QStringLiteral("[c%1]").arg(i);
    }
    // Two colours end in "[c0][c1]concat=n=2:v=1:a=0,format=yuv420p[out0]". The order of the
    // labels sets the order on screen, and lavfi finds its output by the name out0.
    graph += inputs + QStringLiteral("concat=n=%1:v=1:a=0,format=yuv420p[out0]").arg(colours.size());
    const QString path = QDir(folder).filePath(name);
    QStringList arguments{"-f", "lavfi", "-i", graph};
    if (withAudio)
        arguments += {"-f", "lavfi", "-i",
                      QStringLiteral("sine=frequency=440:sample_rate=48000:duration=%1").arg(secondsEach * colours.size())};
    arguments += fastEncoding();
    arguments += path;
    return runFfmpeg(arguments) ? path : QString();
}

QString testPattern(const QString &folder, const QString &name, QSize size, double seconds, bool withAudio, int frameRate)
{
    const QString path = QDir(folder).filePath(name);
    QStringList arguments{"-f", "lavfi", "-i",
                          QStringLiteral("testsrc=s=%1:r=%2:d=%3").arg(sizeText(size)).arg(frameRate).arg(seconds)};
    if (withAudio)
        arguments += {"-f", "lavfi", "-i", QStringLiteral("sine=frequency=660:sample_rate=44100:duration=%1").arg(seconds)};
    arguments += fastEncoding();
    arguments += path;
    return runFfmpeg(arguments) ? path : QString();
}

QString quarters(const QString &folder, const QString &name, QSize size)
{
    const QString quarter = sizeText(size / 2);
    // The colour sources have no end of their own, so without the trim ffmpeg would run until the
    // time limit.
    const QString graph = QStringLiteral("color=red:s=%1[a];color=lime:s=%1[b];color=blue:s=%1[c];color=white:s=%1[d];"
                                         "[a][b]hstack[top];[c][d]hstack[bottom];[top][bottom]vstack,trim=duration=1,"
                                         "format=yuv420p[out0]")
                              .arg(quarter);
    const QString path = QDir(folder).filePath(name);
    return runFfmpeg(QStringList{"-f", "lavfi", "-i", graph} + fastEncoding() + QStringList{path}) ? path : QString();
}

QString withRotation(const QString &folder, const QString &name, const QString &source, int rotate)
{
    const QString path = QDir(folder).filePath(name);
    return runFfmpeg({"-i", source, "-c", "copy", "-metadata:s:v", QStringLiteral("rotate=%1").arg(rotate), path}) ? path
                                                                                                                 : QString();
}

QString toneOnly(const QString &folder, const QString &name, double seconds)
{
    const QString path = QDir(folder).filePath(name);
    return runFfmpeg({"-f", "lavfi", "-i", QStringLiteral("sine=frequency=440:duration=%1").arg(seconds), "-c:a", "aac", path})
        ? path
        : QString();
}

// The movie must still have its index at the end: one from withIndexAtFront would keep the index
// within its first third.
QString corruptFile(const QString &folder, const QString &name, const QString &validMovie)
{
    return cutOff(folder, name, validMovie, 1.0 / 3);
}

QString withIndexAtFront(const QString &folder, const QString &name, const QString &movie)
{
    const QString path = QDir(folder).filePath(name);
    return runFfmpeg({"-i", movie, "-c", "copy", "-movflags", "+faststart", path}) ? path : QString();
}

QString cutOff(const QString &folder, const QString &name, const QString &whole, double fraction)
{
    QFile source(whole);
    if (!source.open(QIODevice::ReadOnly))
        return {};
    // The byte count is rounded down: a third of 1,000 bytes is 333.
    const QByteArray head = source.read(qint64(double(source.size()) * fraction));
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(head) != head.size())
        return {};
    return path;
}

}
