#pragma once

#include "Utils/UuidText.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QUuid>
#include <QVariantList>
#include <QtQmlIntegration>

// One freehand stroke over the photo canvas, in the canvas overlay's coordinates.
// QML sees it as the value type `brushStroke` with read-only properties (id as upper-case
// UUID text, points as a list of points).
struct BrushStroke
{
    Q_GADGET
    QML_VALUE_TYPE(brushStroke)
    Q_PROPERTY(QString id READ qmlId CONSTANT)
    Q_PROPERTY(QVariantList points READ qmlPoints CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(double lineWidth MEMBER lineWidth CONSTANT)

public:
    QUuid id = QUuid::createUuid();
    QList<QPointF> points;
    QColor color = Qt::white;
    double lineWidth = 8;

    friend bool operator==(const BrushStroke &, const BrushStroke &) = default;

    // A new stroke through a list of points from QML (anything that is not a point counts
    // as the origin).
    static BrushStroke through(const QVariantList &points, const QColor &color, double lineWidth)
    {
        BrushStroke stroke;
        for (const QVariant &point : points)
            stroke.points.append(point.toPointF());
        stroke.color = color;
        stroke.lineWidth = lineWidth;
        return stroke;
    }

    // The brushStroke values of a list from QML; anything else in it is skipped.
    static QList<BrushStroke> listFromValues(const QVariantList &values)
    {
        QList<BrushStroke> strokes;
        for (const QVariant &value : values) {
            if (value.canConvert<BrushStroke>())
                strokes.append(value.value<BrushStroke>());
        }
        return strokes;
    }

private:
    QString qmlId() const { return uuidText(id); }
    QVariantList qmlPoints() const
    {
        QVariantList list;
        list.reserve(points.size());
        for (const QPointF &point : points)
            list.append(point);
        return list;
    }
};
