#pragma once

#include "Models/TemplateModel.h"
#include "ViewModels/VideoEditorViewModel.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// What the templates studio shows and writes: the built-in templates as cards, and
// applying one to the editor's session.
class TemplatesStudioQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(TemplatesStudio)
    QML_SINGLETON
    // One map per built-in template, in the repository's order: id, title, category,
    // clipsText ("6 Clips") and durationText ("12s").
    Q_PROPERTY(QVariantList templates READ templateCards CONSTANT)

public:
    // The only way to make one: QML builds it here, never with a constructor of its own.
    static TemplatesStudioQml *create(QQmlEngine *, QJSEngine *) { return new TemplatesStudioQml; }

    QVariantList templateCards() const;

    // The template's title, then its aspect ratio, as two unrecorded changes of the
    // session's project; nothing else changes. An unknown id changes nothing.
    Q_INVOKABLE void applyTemplate(VideoEditorViewModel *session, const QString &templateId) const;

    static QString clipsText(const TemplateModel &beatTemplate);
    // Whole seconds, truncated toward zero; NaN shows 0 and values beyond 64 bits stick
    // to the limit.
    static QString durationText(const TemplateModel &beatTemplate);

private:
    TemplatesStudioQml() = default;
};
