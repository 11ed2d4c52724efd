/*
 * Keeps the state of a photo session and tells listeners about real changes only. A write from QML
 * to an image, tool, mode or stroke property first passes through a converting setter, then
 * through the same typed setter that C++ callers use, and that one ends in the shared compare,
 * store and signal helper. The cut-out runs as a coroutine on its own copy of the image and comes
 * back through the current-image setter, so its result is announced like any other edit. The
 * session may be destroyed while that coroutine is suspended, so nothing after the wait may touch
 * a member before the guard is checked.
 */
#include "ViewModels/PhotoEditorViewModel.h"

#include "Services/VisionSegmentationService.h"
#include "Utils/Palette.h"

#include <QPointer>

namespace {

// Matches the exact stored type and tries no conversion. A bare QImage is wrapped in an Image;
// whatever else arrives, undefined included, gives an empty optional, so assigning undefined from
// QML clears the image.
std::optional<Image> imageFromValue(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<Image>())
        return value.value<Image>();
    if (value.metaType() == QMetaType::fromType<QImage>())
        return Image(value.value<QImage>());
    return std::nullopt;
}

QVariant valueFromImage(const std::optional<Image> &image)
{
    return image ? QVariant::fromValue(*image) : QVariant();
}

// The common end of the setters. Writing an equal value is silent, which also stops two-way QML
// bindings from chasing each other: with the tolerance at 35, setting 35 does nothing, while
// setting 40 stores it and emits once. T is deduced from both arguments, so field and value must
// have the same type.
template<typename T, typename Signal>
void assign(PhotoEditorViewModel *model, T &field, const T &value, Signal changed)
{
    if (field == value)
        return;
    // Stored before the signal, because handlers read the new value back through the getter.
    field = value;
    emit (model->*changed)();
}

}

PhotoEditorViewModel::PhotoEditorViewModel(QObject *parent) : PhotoEditorViewModel(std::nullopt, parent) {}

PhotoEditorViewModel::PhotoEditorViewModel(std::optional<Image> image, QObject *parent)
    : PhotoEditorViewModel(std::move(image), VisionSegmentationService::shared(), parent)
{
}

// The current image is initialised from the original member, which works because the header
// declares the original first; members are built in declaration order, not in the order of this
// list. The brush colour is set here since it has no default in the header.
PhotoEditorViewModel::PhotoEditorViewModel(std::optional<Image> image, VisionSegmentationService &service,
                                           QObject *parent)
    : QObject(parent), m_service(&service), m_originalImage(image), m_currentImage(m_originalImage),
      m_currentBrushColor(Palette::quivendaBlue())
{
}

void PhotoEditorViewModel::setOriginalImage(const std::optional<Image> &image)
{
    assign(this, m_originalImage, image, &PhotoEditorViewModel::originalImageChanged);
}

void PhotoEditorViewModel::setCurrentImage(const std::optional<Image> &image)
{
    assign(this, m_currentImage, image, &PhotoEditorViewModel::currentImageChanged);
}

void PhotoEditorViewModel::setActiveTool(PhotoTool tool)
{
    assign(this, m_activeTool, tool, &PhotoEditorViewModel::activeToolChanged);
}

void PhotoEditorViewModel::setIsEraserActive(bool active)
{
    assign(this, m_isEraserActive, active, &PhotoEditorViewModel::isEraserActiveChanged);
}

void PhotoEditorViewModel::setEraserMode(EraserMode mode)
{
    assign(this, m_eraserMode, mode, &PhotoEditorViewModel::eraserModeChanged);
}

void PhotoEditorViewModel::setEraserOffset(double offset)
{
    assign(this, m_eraserOffset, offset, &PhotoEditorViewModel::eraserOffsetChanged);
}

void PhotoEditorViewModel::setEraserTolerance(double tolerance)
{
    assign(this, m_eraserTolerance, tolerance, &PhotoEditorViewModel::eraserToleranceChanged);
}

void PhotoEditorViewModel::setIsBrushStudioActive(bool active)
{
    assign(this, m_isBrushStudioActive, active, &PhotoEditorViewModel::isBrushStudioActiveChanged);
}

void PhotoEditorViewModel::setBrushStrokes(const QList<BrushStroke> &strokes)
{
    assign(this, m_brushStrokes, strokes, &PhotoEditorViewModel::brushStrokesChanged);
}

void PhotoEditorViewModel::setCurrentBrushColor(const QColor &color)
{
    assign(this, m_currentBrushColor, color, &PhotoEditorViewModel::currentBrushColorChanged);
}

void PhotoEditorViewModel::setCurrentBrushSize(double size)
{
    assign(this, m_currentBrushSize, size, &PhotoEditorViewModel::currentBrushSizeChanged);
}

void PhotoEditorViewModel::setSkinSmoothAmount(double amount)
{
    assign(this, m_skinSmoothAmount, amount, &PhotoEditorViewModel::skinSmoothAmountChanged);
}

void PhotoEditorViewModel::setBlemishHealingAmount(double amount)
{
    assign(this, m_blemishHealingAmount, amount, &PhotoEditorViewModel::blemishHealingAmountChanged);
}

void PhotoEditorViewModel::setTeethWhiteningAmount(double amount)
{
    assign(this, m_teethWhiteningAmount, amount, &PhotoEditorViewModel::teethWhiteningAmountChanged);
}

void PhotoEditorViewModel::applyAiCutout()
{
    // Dereferencing an empty optional is undefined, so this check must stay ahead of the call
    // below.
    if (!m_currentImage)
        return;
    // Not awaited: the coroutine runs on by itself and frees itself when it ends.
    cutOut(*m_currentImage);
}

// The image is taken by value so that it lives in the coroutine's frame. A reference to the member
// would change or dangle if the session were edited or closed during the wait.
QCoro::Task<> PhotoEditorViewModel::cutOut(Image image)
{
    // The session may be closed while the cut-out runs; its result is then dropped.
    const QPointer<PhotoEditorViewModel> session(this);
    VisionSegmentationService &service = *m_service;
    // Not a temporary inside the co_await: g++ 12 would destroy the argument twice.
    QCoro::Task<Result<Image>> work = service.removeBackground(std::move(image));
    const Result<Image> result = co_await work;
    // The guard turns null when the session is destroyed, so it is tested first after resuming. A
    // failed result ends here too, leaving the current image and its signal untouched.
    if (!session || !result.hasValue())
        co_return;
    // Lands on a later turn of the event loop than this resumption.
    QMetaObject::invokeMethod(
        session.data(), [session, cutout = result.value()] { session->setCurrentImage(cutout); },
        Qt::QueuedConnection);
}

// Goes through the setters, so only values that really differ are announced. The signals come one
// after another: a handler of the image change still sees the old strokes and smoothing.
void PhotoEditorViewModel::resetToOriginal()
{
    setCurrentImage(m_originalImage);
    setBrushStrokes({});
    setSkinSmoothAmount(0);
}

QVariant PhotoEditorViewModel::originalImageValue() const
{
    return valueFromImage(m_originalImage);
}

void PhotoEditorViewModel::setOriginalImageValue(const QVariant &value)
{
    setOriginalImage(imageFromValue(value));
}

QVariant PhotoEditorViewModel::currentImageValue() const
{
    return valueFromImage(m_currentImage);
}

void PhotoEditorViewModel::setCurrentImageValue(const QVariant &value)
{
    setCurrentImage(imageFromValue(value));
}

void PhotoEditorViewModel::setActiveToolTitle(const QString &title)
{
    // A title that matches no tool leaves the present tool in place and emits nothing.
    if (const auto tool = PhotoTool::fromRawValue(title))
        setActiveTool(*tool);
}

void PhotoEditorViewModel::setEraserModeLabel(const QString &label)
{
    if (const auto mode = EraserMode::fromRawValue(label))
        setEraserMode(*mode);
}

QVariantList PhotoEditorViewModel::brushStrokesValue() const
{
    // Builds a fresh list at each read, with every stroke wrapped in its own variant so that QML
    // can handle it as a value.
    QVariantList list;
    list.reserve(m_brushStrokes.size());
    for (const BrushStroke &stroke : m_brushStrokes)
        list.append(QVariant::fromValue(stroke));
    return list;
}

void PhotoEditorViewModel::setBrushStrokesValue(const QVariantList &strokes)
{
    // The whole converted list is compared with the stored one, so a replacement gives one signal
    // however many strokes differ.
    setBrushStrokes(BrushStroke::listFromValues(strokes));
}
