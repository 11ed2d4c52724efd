#pragma once

#include "Models/AspectRatioMode.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The aspect ratios for QML, which sees one as its label: AspectRatioModes.labels in case
// order, and AspectRatioModes.shortLabel("9:16 (Reels/TikTok)") for the editor's menu label.
class AspectRatioModesQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(AspectRatioModes)
    QML_SINGLETON
    Q_PROPERTY(QStringList labels READ labels CONSTANT)

public:
    // The only way to make one: QML builds it here, never with a constructor of its own.
    static AspectRatioModesQml *create(QQmlEngine *, QJSEngine *) { return new AspectRatioModesQml; }

    static QStringList labels()
    {
        QStringList list;
        for (const AspectRatioMode mode : AspectRatioMode::allCases())
            list.append(mode.rawValue());
        return list;
    }

    // The first of the label's space-separated words, "9:16" when it has none.
    Q_INVOKABLE static QString shortLabel(const QString &label)
    {
        const QStringList words = label.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        return words.isEmpty() ? QStringLiteral("9:16") : words.constFirst();
    }

private:
    AspectRatioModesQml() = default;
};
