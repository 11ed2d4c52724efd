#pragma once

#include "Models/EraserMode.h"
#include "Models/PhotoTool.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The photo studio's closed lists for QML, which sees a tool or an eraser mode as its
// title: PhotoStudioLists.tools is [{title, iconName}] in tool-strip order,
// PhotoStudioLists.eraserModes the mode labels in button order.
class PhotoStudioListsQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(PhotoStudioLists)
    QML_SINGLETON
    Q_PROPERTY(QVariantList tools READ tools CONSTANT)
    Q_PROPERTY(QStringList eraserModes READ eraserModes CONSTANT)

public:
    // The only way to make one: QML builds it here, never with a constructor of its own.
    static PhotoStudioListsQml *create(QQmlEngine *, QJSEngine *) { return new PhotoStudioListsQml; }

    static QVariantList tools()
    {
        QVariantList list;
        for (const PhotoTool tool : PhotoTool::allCases())
            list.append(QVariantMap{{QStringLiteral("title"), tool.title()}, {QStringLiteral("iconName"), tool.iconName()}});
        return list;
    }

    static QStringList eraserModes()
    {
        QStringList labels;
        for (const EraserMode mode : EraserMode::allCases())
            labels.append(mode.rawValue());
        return labels;
    }

private:
    PhotoStudioListsQml() = default;
};
