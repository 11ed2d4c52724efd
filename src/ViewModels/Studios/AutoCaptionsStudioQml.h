#pragma once

#include "Models/ProjectItem.h"
#include "ViewModels/VideoEditorViewModel.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// What the auto captions studio works out for its screen, which sees a caption style as
// its label: AutoCaptionsStudio.styleLabels lists them in chip order.
class AutoCaptionsStudioQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(AutoCaptionsStudio)
    QML_SINGLETON
    Q_PROPERTY(QStringList styleLabels READ styleLabels CONSTANT)
    Q_PROPERTY(QString defaultStyleLabel READ defaultStyleLabel CONSTANT)

public:
    static constexpr int waveformBarCount = 30;

    // The only way to make one: QML builds it here, never with a constructor of its own.
    static AutoCaptionsStudioQml *create(QQmlEngine *, QJSEngine *) { return new AutoCaptionsStudioQml; }

    static QStringList styleLabels();
    static QString defaultStyleLabel();

    // The decorative waveform's bar heights: 30 numbers drawn uniformly from 0.2 to 1.0,
    // both ends included.
    Q_INVOKABLE static QVariantList randomWaveform();
    // The project's captions in order, each {id, fullText, timeText}; the time text reads
    // "2s - 4s", whole seconds with the remainder dropped.
    Q_INVOKABLE static QVariantList captionRows(const ProjectItem &project);
    // Replaces the session's captions with the three fixed lines in the style with this
    // label, in one change that is not recorded for undo. An unknown label does nothing.
    Q_INVOKABLE static void generateCaptions(VideoEditorViewModel *session, const QString &styleLabel);

private:
    AutoCaptionsStudioQml() = default;
};
