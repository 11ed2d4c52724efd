/*
 * Gives the auto captions screen its style labels, waveform bars and caption rows, and writes a
 * fixed set of captions into a session's project. It keeps no state: the functions are static and
 * build their result anew on each call. Styles go out to QML as raw text, and generateCaptions()
 * turns the chosen one back into a preset.
 */
#include "ViewModels/Studios/AutoCaptionsStudioQml.h"

#include "Utils/UuidText.h"
#include "ViewModels/VideoEditorViewModel.h"

#include <QRandomGenerator>

namespace {
constexpr double lowestBar = 0.2;
constexpr double highestBar = 1.0;
constexpr double generatedPosY = 0.8;

struct FixedCaption
{
    const char *text;
    qint64 startMs;
    qint64 endMs;
};
// Each line starts where the one before it ends, so the captions cover 0 to 7000 ms without a gap.
constexpr FixedCaption fixedCaptions[] = {
    {"WELCOME TO QUIVENDA", 0, 2000},
    {"THE BEST VIDEO EDITOR", 2000, 4500},
    {"ZERO ADS GUARANTEE", 4500, 7000},
};
}

QStringList AutoCaptionsStudioQml::styleLabels()
{
    QStringList labels;
    for (const CaptionStylePreset style : CaptionStylePreset::allCases())
        labels.append(style.rawValue());
    return labels;
}

QString AutoCaptionsStudioQml::defaultStyleLabel()
{
    return CaptionStylePreset(CaptionStylePreset::kestrin).rawValue();
}

QVariantList AutoCaptionsStudioQml::randomWaveform()
{
    // A whole number from 0 to 2^53 inclusive, scaled: every double step of the range,
    // both ends included.
    constexpr quint64 steps = quint64(1) << 53;
    QVariantList bars;
    for (int i = 0; i < waveformBarCount; ++i) {
        // bounded() excludes its limit, hence steps + 1. A unit of 0 gives 0.2, 0.5 gives 0.6 and
        // 1 gives 1.0.
        const double unit = double(QRandomGenerator::global()->bounded(steps + 1)) / double(steps);
        bars.append(lowestBar + unit * (highestBar - lowestBar));
    }
    return bars;
}

QVariantList AutoCaptionsStudioQml::captionRows(const ProjectItem &project)
{
    QVariantList rows;
    for (const CaptionItem &caption : project.captions) {
        // Integer division drops the remainder, so 4500 to 7000 reads "4s - 7s", and a caption
        // within one second, such as 2100 to 2900, reads "2s - 2s".
        const QString time = QStringLiteral("%1s - %2s").arg(caption.startMs / 1000).arg(caption.endMs / 1000);
        rows.append(QVariantMap{{QStringLiteral("id"), uuidText(caption.id)},
                                {QStringLiteral("fullText"), caption.fullText},
                                {QStringLiteral("timeText"), time}});
    }
    return rows;
}

void AutoCaptionsStudioQml::generateCaptions(VideoEditorViewModel *session, const QString &styleLabel)
{
    const std::optional<CaptionStylePreset> style = CaptionStylePreset::fromRawValue(styleLabel);
    if (!session || !style)
        return;
    QList<CaptionItem> captions;
    for (const FixedCaption &fixed : fixedCaptions)
        captions.append(CaptionItem(QUuid::createUuid(), QString::fromLatin1(fixed.text), fixed.startMs, fixed.endMs, {},
                                    *style, generatedPosY));
    // The captions have new ids on each run, so ids read earlier through captionRows() no longer
    // match. The list is captured by reference, which relies on the lambda running before this
    // call returns.
    session->updateProjectWithoutRecording([&captions](ProjectItem &project) { project.captions = captions; });
}
