/*
 * Supplies the built-in template list as a function-local static, so callers share one list by
 * reference and must not expect a fresh copy.
 */
#include "Models/TemplateRepository.h"

const QList<TemplateModel> &TemplateRepository::builtInTemplates()
{
    // In each entry the integer equals the length of the list after it, and that list rises and
    // stays below the preceding number, as 11.0 does under 12.5.
    static const QList<TemplateModel> templates = {
        TemplateModel(QStringLiteral("tpl_speed_beat"), QStringLiteral("Viral Beat Drop"),
                      QStringLiteral("Reels & TikTok"), 12.5, 6, {1.2, 2.8, 4.5, 6.2, 8.9, 11.0},
                      QStringLiteral("img_template_reels"), AspectRatioMode::portrait9x16),
        TemplateModel(QStringLiteral("tpl_cinematic_travel"), QStringLiteral("Golden Hour Film"),
                      QStringLiteral("Cinematic Vlog"), 15.0, 5, {2.5, 5.0, 8.0, 11.5, 14.0},
                      QStringLiteral("img_template_cinematic"), AspectRatioMode::portrait9x16),
        TemplateModel(QStringLiteral("tpl_aesthetic_vlog"), QStringLiteral("Daily Mini Diary"),
                      QStringLiteral("Story & Shorts"), 9.0, 4, {1.5, 3.5, 6.0, 8.5},
                      QStringLiteral("img_template_vlog"), AspectRatioMode::portrait9x16),
    };
    return templates;
}
