#pragma once

#include "Models/BrushStroke.h"
#include "Utils/Result.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QRectF>
#include <QSizeF>
#include <QVariantList>
#include <QtQmlIntegration>

// Saves what the photo canvas shows: the built-in picture at its own resolution with the
// session's brush strokes over it, as a PNG in the photo library's pictures folder.
// Lives on the main thread; drawing and writing run on worker threads. The photo
// editor screen owns one and shows its outcome.
class PhotoSaveEngine : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY isSavingChanged)
    // The last saved file; empty until one is saved.
    Q_PROPERTY(QString savedPath READ savedPath NOTIFY savedPathChanged)
    // Why the last save failed, in plain words; empty after a success.
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(QString pictureName READ pictureName CONSTANT)

public:
    static inline const QString canvasPicture = QStringLiteral("img_home_hero_banner");
    static inline const QString photoBaseName = QStringLiteral("Quivenda Photo");

    explicit PhotoSaveEngine(QObject *parent = nullptr);

    bool isSaving() const { return m_isSaving; }
    QString savedPath() const { return m_savedPath; }
    QString errorMessage() const { return m_errorMessage; }
    QString pictureName() const { return canvasPicture; }

    // Where a canvas of that size shows the picture: fitted inside the standard padding.
    Q_INVOKABLE QRectF pictureRect(double canvasWidth, double canvasHeight) const;

    // Draws and writes the photo for strokes made on a canvas of that size; the new
    // file's path, or the photo library's error.
    QCoro::Task<Result<QString>> savePhoto(QList<BrushStroke> strokes, QSizeF canvasSize);

    // For QML: starts savePhoto with a list of brushStroke values and announces the
    // outcome through saveFinished. False, with nothing started, while a save runs.
    Q_INVOKABLE bool startSave(const QVariantList &strokes, double canvasWidth, double canvasHeight);

signals:
    void isSavingChanged();
    void savedPathChanged();
    void errorMessageChanged();
    void saveFinished(bool succeeded);

private:
    QCoro::Task<> runSave(QList<BrushStroke> strokes, QSizeF canvasSize);
    void setIsSaving(bool saving);

    bool m_isSaving = false;
    QString m_savedPath;
    QString m_errorMessage;
};
