#pragma once

#include "Models/ProjectItem.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// Projects dressed for the screen renderer and the screen tests, which have no studio yet to
// add overlays and captions the way a user would. QML reads it as the singleton
// ScreenFixtures:
//   ScreenFixtures.withOverlaysAndCaptions(project,
//       [{ content, startTime, endTime, posX, posY, fontSize?, textColorHex?, type? }],
//       [{ fullText, startMs, endMs, posY }])
// gives the project with those appended, each with a new id; a missing overlay type is
// "text", missing numbers are 0 (scale and opacity 1).
class ScreenFixtures : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The only way to make one: QML builds it here, never with a constructor of its own.
    static ScreenFixtures *create(QQmlEngine *, QJSEngine *) { return new ScreenFixtures; }

    Q_INVOKABLE static ProjectItem withOverlaysAndCaptions(ProjectItem project, const QVariantList &overlays,
                                                           const QVariantList &captions);

private:
    ScreenFixtures() = default;
};
