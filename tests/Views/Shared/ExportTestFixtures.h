#pragma once

#include "Models/ProjectItem.h"

#include <QObject>
#include <QSize>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariantMap>

// Real clips and projects for Qt Quick Tests of the export sheet. Made, it points the
// temporary folder (where exports are written) and the photo library into a folder of its
// own, removed at exit. Registered as the singleton ExportTestFixtures of
// "QuivendaTestSupport".
class ExportTestFixtures : public QObject
{
    Q_OBJECT
public:
    ExportTestFixtures();

    // A moving test pattern with a tone, 320x568 at 30 fps; "" when ffmpeg failed.
    Q_INVOKABLE QString clip(double seconds);
    // A project of these clips, each used whole, with `storedResolution` in its record.
    Q_INVOKABLE ProjectItem project(const QStringList &clipPaths, double secondsEach,
                                    const QString &storedResolution = QStringLiteral("720p HD"));
    // The picture size of a written movie; empty when it cannot be read.
    Q_INVOKABLE QSize videoSize(const QUrl &movie) const;
    // What a written movie holds, read back with libavformat: "width", "height", "frameRate",
    // "frames", "videoSeconds", "hasAudio", "audioSeconds"; empty when it cannot be read.
    Q_INVOKABLE QVariantMap movieInfo(const QUrl &movie) const;

private:
    QTemporaryDir m_dir;
};
