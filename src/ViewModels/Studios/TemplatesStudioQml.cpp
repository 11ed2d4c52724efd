#include "ViewModels/Studios/TemplatesStudioQml.h"

#include "Models/TemplateRepository.h"
#include "Utils/TimeFormatter.h"
#include "ViewModels/VideoEditorViewModel.h"

#include <QVariantMap>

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
    return QString::number(TimeFormatter::truncatedToInt64(beatTemplate.durationSeconds)) + QLatin1Char('s');
}
