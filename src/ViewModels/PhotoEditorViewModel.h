#pragma once

#include "Models/BrushStroke.h"
#include "Models/EraserMode.h"
#include "Models/PhotoTool.h"
#include "Platform/Imaging/Image.h"

#include <QCoroTask>
#include <QColor>
#include <QObject>
#include <QVariant>
#include <QtQmlIntegration>
#include <optional>

class VisionSegmentationService;

// The state of one visit to the photo studio: the photo as handed in and as it now
// stands, the chosen tool, the background eraser's settings, the brush panel, the brush
// strokes and three beauty amounts. Everything lives on the main thread.
//
// QML sees the images as an Image value (bitmap, scale, orientation) or undefined, the
// tool and eraser mode as their titles (unknown titles are ignored), the strokes as a
// list of brushStroke values.
class PhotoEditorViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant originalImage READ originalImageValue WRITE setOriginalImageValue NOTIFY originalImageChanged)
    Q_PROPERTY(QVariant currentImage READ currentImageValue WRITE setCurrentImageValue NOTIFY currentImageChanged)
    Q_PROPERTY(QString activeTool READ activeToolTitle WRITE setActiveToolTitle NOTIFY activeToolChanged)
    Q_PROPERTY(bool isEraserActive READ isEraserActive WRITE setIsEraserActive NOTIFY isEraserActiveChanged)
    Q_PROPERTY(QString eraserMode READ eraserModeLabel WRITE setEraserModeLabel NOTIFY eraserModeChanged)
    Q_PROPERTY(double eraserOffset READ eraserOffset WRITE setEraserOffset NOTIFY eraserOffsetChanged)
    Q_PROPERTY(double eraserTolerance READ eraserTolerance WRITE setEraserTolerance NOTIFY eraserToleranceChanged)
    Q_PROPERTY(bool isBrushStudioActive READ isBrushStudioActive WRITE setIsBrushStudioActive NOTIFY isBrushStudioActiveChanged)
    Q_PROPERTY(QVariantList brushStrokes READ brushStrokesValue WRITE setBrushStrokesValue NOTIFY brushStrokesChanged)
    Q_PROPERTY(QColor currentBrushColor READ currentBrushColor WRITE setCurrentBrushColor NOTIFY currentBrushColorChanged)
    Q_PROPERTY(double currentBrushSize READ currentBrushSize WRITE setCurrentBrushSize NOTIFY currentBrushSizeChanged)
    Q_PROPERTY(double skinSmoothAmount READ skinSmoothAmount WRITE setSkinSmoothAmount NOTIFY skinSmoothAmountChanged)
    Q_PROPERTY(double blemishHealingAmount READ blemishHealingAmount WRITE setBlemishHealingAmount NOTIFY blemishHealingAmountChanged)
    Q_PROPERTY(double teethWhiteningAmount READ teethWhiteningAmount WRITE setTeethWhiteningAmount NOTIFY teethWhiteningAmountChanged)

public:
    // A session without an image, as the photo editor screen makes it.
    explicit PhotoEditorViewModel(QObject *parent = nullptr);
    // Both images are the given one (the same bitmap, not a copy).
    explicit PhotoEditorViewModel(std::optional<Image> image, QObject *parent = nullptr);
    // The same, with the cut-out asked of the given service, which must outlive the
    // session's cut-outs.
    PhotoEditorViewModel(std::optional<Image> image, VisionSegmentationService &service, QObject *parent = nullptr);

    const std::optional<Image> &originalImage() const { return m_originalImage; }
    void setOriginalImage(const std::optional<Image> &image);
    const std::optional<Image> &currentImage() const { return m_currentImage; }
    void setCurrentImage(const std::optional<Image> &image);
    PhotoTool activeTool() const { return m_activeTool; }
    void setActiveTool(PhotoTool tool);
    bool isEraserActive() const { return m_isEraserActive; }
    void setIsEraserActive(bool active);
    EraserMode eraserMode() const { return m_eraserMode; }
    void setEraserMode(EraserMode mode);
    double eraserOffset() const { return m_eraserOffset; }
    void setEraserOffset(double offset);
    double eraserTolerance() const { return m_eraserTolerance; }
    void setEraserTolerance(double tolerance);
    bool isBrushStudioActive() const { return m_isBrushStudioActive; }
    void setIsBrushStudioActive(bool active);
    const QList<BrushStroke> &brushStrokes() const { return m_brushStrokes; }
    void setBrushStrokes(const QList<BrushStroke> &strokes);
    QColor currentBrushColor() const { return m_currentBrushColor; }
    void setCurrentBrushColor(const QColor &color);
    double currentBrushSize() const { return m_currentBrushSize; }
    void setCurrentBrushSize(double size);
    double skinSmoothAmount() const { return m_skinSmoothAmount; }
    void setSkinSmoothAmount(double amount);
    double blemishHealingAmount() const { return m_blemishHealingAmount; }
    void setBlemishHealingAmount(double amount);
    double teethWhiteningAmount() const { return m_teethWhiteningAmount; }
    void setTeethWhiteningAmount(double amount);

    // Starts the cut-out of the current image and returns at once; without a current
    // image it does nothing. A success replaces the current image on a later turn of the
    // event loop; a failure changes nothing. Cut-outs are not serialised: each success
    // lands when it finishes, so the last to finish wins.
    Q_INVOKABLE void applyAiCutout();
    // Puts the handed-in image back, empties the strokes and zeroes the skin smoothing.
    Q_INVOKABLE void resetToOriginal();

signals:
    void originalImageChanged();
    void currentImageChanged();
    void activeToolChanged();
    void isEraserActiveChanged();
    void eraserModeChanged();
    void eraserOffsetChanged();
    void eraserToleranceChanged();
    void isBrushStudioActiveChanged();
    void brushStrokesChanged();
    void currentBrushColorChanged();
    void currentBrushSizeChanged();
    void skinSmoothAmountChanged();
    void blemishHealingAmountChanged();
    void teethWhiteningAmountChanged();

private:
    QCoro::Task<> cutOut(Image image);

    QVariant originalImageValue() const;
    void setOriginalImageValue(const QVariant &value);
    QVariant currentImageValue() const;
    void setCurrentImageValue(const QVariant &value);
    QString activeToolTitle() const { return m_activeTool.rawValue(); }
    void setActiveToolTitle(const QString &title);
    QString eraserModeLabel() const { return m_eraserMode.rawValue(); }
    void setEraserModeLabel(const QString &label);
    QVariantList brushStrokesValue() const;
    void setBrushStrokesValue(const QVariantList &strokes);

    VisionSegmentationService *m_service;

    std::optional<Image> m_originalImage;
    std::optional<Image> m_currentImage;
    PhotoTool m_activeTool = PhotoTool::tools;
    bool m_isEraserActive = false;
    EraserMode m_eraserMode = EraserMode::aiAuto;
    double m_eraserOffset = 0;
    double m_eraserTolerance = 35.0;
    bool m_isBrushStudioActive = false;
    QList<BrushStroke> m_brushStrokes;
    QColor m_currentBrushColor;
    double m_currentBrushSize = 12.0;
    double m_skinSmoothAmount = 0;
    double m_blemishHealingAmount = 0;
    double m_teethWhiteningAmount = 0;
};
