#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

// Small clips made at test time with the ffmpeg command-line tool, in a folder of the
// caller's choosing. Each returns the clip's path, or an empty text when ffmpeg failed.
namespace MediaFixtures {
// One solid colour per second, in order, each `secondsEach` long, with a 440 Hz tone unless
// `withAudio` is false. Colours are "#RRGGBB" texts.
QString colourSequence(const QString &folder, const QString &name, const QStringList &colours, QSize size,
                       double secondsEach = 1.0, bool withAudio = true);
// ffmpeg's moving test pattern, with or without a tone.
QString testPattern(const QString &folder, const QString &name, QSize size, double seconds, bool withAudio, int frameRate = 30);
// Four solid quarters: red top left, green top right, blue bottom left, white bottom right.
// One second, no sound.
QString quarters(const QString &folder, const QString &name, QSize size);
// A stream copy of `source` whose display matrix carries `rotate` (ffmpeg's "rotate" tag; a
// phone's portrait recording looks like this). Only a stream copy keeps it in ffmpeg 5.1.
QString withRotation(const QString &folder, const QString &name, const QString &source, int rotate);
// A tone and no picture.
QString toneOnly(const QString &folder, const QString &name, double seconds);
// The first third of a movie whose index sits at its end: no demuxer can read it.
QString corruptFile(const QString &folder, const QString &name, const QString &validMovie);
// A stream copy of an MP4 with its index moved to the front, as ffmpeg's "faststart" writes it.
QString withIndexAtFront(const QString &folder, const QString &name, const QString &movie);
// The first `fraction` of a file's bytes, as a download or a copy that broke off leaves it.
QString cutOff(const QString &folder, const QString &name, const QString &whole, double fraction);
// Runs ffmpeg with these arguments (after -y -loglevel error); true when it succeeded.
bool runFfmpeg(const QStringList &arguments);
}
