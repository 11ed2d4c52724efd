#pragma once

#include "ViewModels/StudioSheetMode.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The studio sheet ids for QML: `session.activeStudio = StudioSheetMode.stickers`.
// Properties rather than an enumeration, because QML only finds enumeration values whose
// names begin with a capital letter.
class StudioSheetModeQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(StudioSheetMode)
    QML_SINGLETON
    Q_PROPERTY(int autoCaptions READ autoCaptions CONSTANT)
    Q_PROPERTY(int colorGrading READ colorGrading CONSTANT)
    Q_PROPERTY(int templates READ templates CONSTANT)
    Q_PROPERTY(int beautyRetouch READ beautyRetouch CONSTANT)
    Q_PROPERTY(int chromaKey READ chromaKey CONSTANT)
    Q_PROPERTY(int stickers READ stickers CONSTANT)
    Q_PROPERTY(int export READ exportSheet CONSTANT)

public:
    // The only way to make one: QML builds it here, never with a constructor of its own.
    static StudioSheetModeQml *create(QQmlEngine *, QJSEngine *) { return new StudioSheetModeQml; }

    int autoCaptions() const { return StudioSheetMode::autoCaptions; }
    int colorGrading() const { return StudioSheetMode::colorGrading; }
    int templates() const { return StudioSheetMode::templates; }
    int beautyRetouch() const { return StudioSheetMode::beautyRetouch; }
    int chromaKey() const { return StudioSheetMode::chromaKey; }
    int stickers() const { return StudioSheetMode::stickers; }
    int exportSheet() const { return StudioSheetMode::export_; }

private:
    StudioSheetModeQml() = default;
};
