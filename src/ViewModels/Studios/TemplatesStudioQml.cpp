#include "ViewModels/Studios/TemplatesStudioQml.h"

#include "Models/TemplateRepository.h"
#include "ViewModels/VideoEditorViewModel.h"

#include <QVariantMap>
#include <cmath>
#include <limits>

namespace {

qint64 truncatedSeconds(double seconds)
{
    if (std::isnan(seconds))
        return 0;
    // 2^63 is exactly representable; every double below it converts without overflow.
    constexpr double limit = 9223372036854775808.0;
    if (seconds >= limit)
        return std::numeric_limits<qint64>::max();
    if (seconds < -limit)
        return std::numeric_limits<qint64>::min();
    return qint64(std::trunc(seconds));
}

} // namespace

QVariantList TemplatesStudioQml::templateCards() const
{
    QVariantList cards;
    for (const TemplateModel &beatTemplate : TemplateRepository::builtInTemplates()) {
        cards.append(QVariantMap{{QStringLiteral("id"), beatTemplate.id},
                                 {QStringLiteral("title"), beatTemplate.title},
                                 {QStringLiteral("category"), beatTemplate.category},
                                 {QStringLiteral("clipsText"), clipsText(beatTemplate)},
                                 {QStringLiteral("durationText"), durationText(beatTemplate)}});
    }
    return cards;
}

void TemplatesStudioQml::applyTemplate(VideoEditorViewModel *session, const QString &templateId) const
{
    if (!session)
        return;
    for (const TemplateModel &beatTemplate : TemplateRepository::builtInTemplates()) {
        if (beatTemplate.id != templateId)
            continue;
        session->updateProjectWithoutRecording([&](ProjectItem &project) { project.title = beatTemplate.title; });
        session->updateProjectWithoutRecording(
            [&](ProjectItem &project) { project.aspectRatio = beatTemplate.defaultAspect; });
        return;
    }
}

QString TemplatesStudioQml::clipsText(const TemplateModel &beatTemplate)
{
    return QString::number(beatTemplate.clipCountRequired) + QStringLiteral(" Clips");
}

QString TemplatesStudioQml::durationText(const TemplateModel &beatTemplate)
{
    return QString::number(truncatedSeconds(beatTemplate.durationSeconds)) + QLatin1Char('s');
}
