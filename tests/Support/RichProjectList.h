/*
 * Builds the list in memory with nested loops, deriving texts and numbers from the loop indexes so
 * that neighbouring items differ. The ids are random and the project dates are the current time,
 * so two calls never give equal lists: keep one list when comparing before and after. A count of 0
 * gives an empty list.
 */
#pragma once

#include "Models/ProjectItem.h"

#include <QList>

// A stored list well beyond everyday use, for benchmarks and stress tests: `count`
// projects, each with 20 clips, 20 overlays and 20 captions of 8 words (1,000 of them
// encode to about 30 MB). Header only, so the benchmarks can use it without the tests'
// support library.
inline QList<ProjectItem> richProjectList(int count = 1000)
{
    QList<ProjectItem> projects;
    projects.reserve(count);
    for (int p = 0; p < count; ++p) {
        QList<VideoClip> clips;
        QList<OverlayItem> overlays;
        QList<CaptionItem> captions;
        for (int i = 0; i < 20; ++i) {
            // The i % 3 flag is true for 7 of the 20 clips, so both values occur in each project.
            clips.append(VideoClip(QUuid::createUuid(), QStringLiteral("/home/user/Videos/clip_%1.mp4").arg(i),
                                   QStringLiteral("Clip %1").arg(i), 12.345 + i, 0.5 * i, 8.75 + i,
                                   1.25, 0.8, i % 3 == 0, false, 0));
            overlays.append(OverlayItem(QUuid::createUuid(), OverlayType::text,
                                        QStringLiteral("Overlay text %1").arg(i), 0.1 * i, 2.5 + i,
                                        0.5, 0.33, 1.2, 15, 0.9, QStringLiteral("Inter"), 28.0,
                                        QStringLiteral("#FFFFFF"), QStringLiteral("#00000080"),
                                        QStringLiteral("pop")));
            QList<CaptionWordToken> words;
            // Words start 120 apart and last 110, leaving a gap of 10. In caption 2, word 3 runs
            // from 2360 to 2470 and the last word ends at 2950, inside the caption's end of 2960.
            for (int w = 0; w < 8; ++w)
                words.append(CaptionWordToken(QUuid::createUuid(), QStringLiteral("word%1").arg(w),
                                              1000 * i + 120 * w, 1000 * i + 120 * w + 110));
            // The text spells out the same eight words as the list, so change both together.
            captions.append(CaptionItem(QUuid::createUuid(),
                                        QStringLiteral("word0 word1 word2 word3 word4 word5 word6 word7"),
                                        1000 * i, 1000 * i + 960, words, CaptionStylePreset::karaoke,
                                        0.8));
        }
        projects.append(ProjectItem(QUuid::createUuid(), QStringLiteral("Project %1").arg(p),
                                    QDateTime::currentDateTimeUtc(), 60.5,
                                    AspectRatioMode::portrait9x16, ExportResolution::fullHD1080p,
                                    false, clips, overlays, captions, ColorGradingModel()));
    }
    return projects;
}
